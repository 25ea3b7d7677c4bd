// The theme the shell's views are built in (the player's choice, else the system's scheme), and the switch that
// builds them again in another one while the services, the account and the store stay as they are.
#pragma once

#include <functional>
#include <vector>

#include "account/player_settings_model.h"
#include "engine/scene/component.h"
#include "engine/scene/node_ref.h"
#include "ui/look.h"

namespace wg {

struct GameContext;

// The system's colour scheme (the browser's prefers-color-scheme); null where there is none to ask.
using SystemThemeQuery = std::function<Look::Theme()>;

// The player's choice, else the system's scheme.
[[nodiscard]] Look::Theme EffectiveTheme(ThemeChoice chosen, Look::Theme system);

// Lives on the shell's content node for the whole main scene; the views under it are rebuilt, it is not.
class ShellTheme : public Component {
 public:
  // `rebuild` builds the shell's views under the content node again (the old ones are gone by then).
  ShellTheme(GameContext& context, SystemThemeQuery system, std::function<void()> rebuild);

  // The theme the views should show now.
  [[nodiscard]] Look::Theme Wanted() const;
  // Makes the wanted theme the current one, with the engine's clear colour, and the player's high contrast and
  // text size with it.
  void Apply() const;
  // Saves the player's choice. When it changes what shows, the views are built again in this frame's update
  // and the settings popup opens again on its page, without its opening sound or animation.
  void Choose(ThemeChoice choice);
  // Saves the player's high contrast, and builds the views again in it as a change of theme does.
  void ChooseHighContrast(bool high);
  // The parts the shell built outside the content node (on the scene root), destroyed with its views.
  void KeepOutsideParts(const std::vector<Node*>& parts);

  void Update(float deltaTime) override;

  // How often, in frames, the system's scheme is asked while the player has not chosen.
  static constexpr int kSystemPollFrames = 30;

 private:
  // Home with nothing over it: a rebuild there loses nothing the player is looking at.
  [[nodiscard]] bool AtRestOnHome() const;
  void Rebuild(bool reopenSettings);

  GameContext& _context;
  SystemThemeQuery _system;
  std::function<void()> _rebuild;
  std::vector<NodeRef> _outsideParts;
  bool _rebuildPending = false;
  bool _reopenAccessibility = false;  // the settings open again on their accessibility page
  int _framesToPoll = kSystemPollFrames;
};

}  // namespace wg
