// The developer key D (with --developer-keys): the clock a day forward on any screen, said with a toast, and
// the home screen asks for the daily gift again, so that a new day's wheel can be tried at once.
#pragma once

#include "engine/scene/component.h"

namespace wg {

struct GameContext;
class ScreenManager;

class DeveloperClockKey : public Component {
 public:
  static constexpr char kKey = 'd';
  DeveloperClockKey(GameContext& context, ScreenManager& screens) : _context(context), _screens(screens) {}
  void Update(float deltaTime) override;
  // What the key does: one day forward, the toast, and the home screen's gift check.
  void MoveClockOneDay();

 private:
  void Tell(const std::string& text);
  GameContext& _context;
  ScreenManager& _screens;
};

}  // namespace wg
