// The base of the two screens: the data the mover handed over, and how a screen shows and hides.
#pragma once

#include <any>
#include <vector>

#include "core/game_types.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace wg {

struct GameContext;
class ScreenManager;
// Element 0 of a game screen's data is its GameType, element 1 (only for a forced mode) a GameMode.
using ScreenData = std::vector<std::any>;

class BaseScreenViewModel : public Component {
 public:
  [[nodiscard]] virtual ScreenType Type() const = 0;
  virtual void Hide() { GetNode()->SetActive(false); }
  virtual void Show(const ScreenData& data) {
    Data = data;
    GetNode()->SetActive(true);
  }

  ScreenData Data;
  GameContext* context = nullptr;          // set by the screen's template factory
  ScreenManager* screenManager = nullptr;  // the mover that shows it, set before each Show
};

}  // namespace wg
