// The shell's theme and its switch.
#include "shell/shell_theme.h"

#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/popup_setting_view_model.h"
#include "shell/screens/screen_manager.h"
#include "ui/game_context.h"
#include "ui/tutorial/tutorial_notices.h"

namespace wg {

// Decides which theme the shell shows and rebuilds its views when that changes. The player's
// choice wins over the system's theme, and light is the last resort. Choose and ChooseHighContrast
// store the setting and only raise a flag; the next Update does the rebuild, while an undecided
// player's system theme is polled every so many frames. Rebuild applies the new look, destroys the
// old views, calls the given builder and boots the new screen manager at once.
Look::Theme EffectiveTheme(ThemeChoice chosen, Look::Theme system) {
  if (chosen == ThemeChoice::LIGHT) return Look::Theme::Light;
  if (chosen == ThemeChoice::DARK) return Look::Theme::Dark;
  return system;
}

ShellTheme::ShellTheme(GameContext& context, SystemThemeQuery system, std::function<void()> rebuild)
    : _context(context), _system(std::move(system)), _rebuild(std::move(rebuild)) {}

Look::Theme ShellTheme::Wanted() const {
  const PlayerSettings* settings = _context.services.settings.get();
  const Look::Theme system = _system ? _system() : Look::Theme::Light;
  return EffectiveTheme(settings ? settings->ChosenTheme() : ThemeChoice::NOT_CHOSEN, system);
}

void ShellTheme::Apply() const {
  Look::SetTheme(Wanted());
  if (const PlayerSettings* settings = _context.services.settings.get()) {
    Look::SetHighContrast(settings->HighContrast());
    Label::SetTextScale(settings->TextScale());
  }
  // Comes after the theme and contrast are set, because the clear colour is read from the look
  // they produce.
  if (Engine* engine = Engine::Current()) engine->SetClearColor(Look::Colors().backdropBottom);
}

void ShellTheme::Choose(ThemeChoice choice) {
  if (PlayerSettings* settings = _context.services.settings.get()) (void)settings->SetTheme(choice);
  // Compares what is shown, not what was chosen: picking dark while the system's dark theme is
  // already on screen needs no rebuild. The work waits for Update because Rebuild destroys the
  // views, and the call may come from one of them.
  if (Wanted() != Look::CurrentTheme()) _rebuildPending = true;
}

void ShellTheme::ChooseHighContrast(bool high) {
  if (PlayerSettings* settings = _context.services.settings.get()) (void)settings->SetHighContrast(high);
  if (high != Look::HighContrast()) _rebuildPending = _reopenAccessibility = true;
}

void ShellTheme::KeepOutsideParts(const std::vector<Node*>& parts) {
  _outsideParts.clear();
  // Null parts are accepted, since Rebuild tests each reference before destroying its node.
  for (Node* part : parts) _outsideParts.emplace_back(part);
}

bool ShellTheme::AtRestOnHome() const {
  const auto* screens = dynamic_cast<const ScreenManager*>(_context.navigator);
  if (screens == nullptr || !screens->Booted() || screens->CurrentScreenType() != ScreenType::SCREEN_HOME) return false;
  if (screens->HasOpeningPopup()) return false;
  return _context.tutorial == nullptr || !_context.tutorial->HasActiveTutorial();
}

void ShellTheme::Update(float) {
  // Before the views under this node are updated: the new ones are visited in this same frame.
  if (_rebuildPending) {
    // A player's own choice is not held back by AtRestOnHome, unlike a system change, which must
    // not close a popup or interrupt a level.
    _rebuildPending = false;
    Rebuild(true);
    return;
  }
  const PlayerSettings* settings = _context.services.settings.get();
  if (!_system || (settings && settings->ChosenTheme() != ThemeChoice::NOT_CHOSEN)) return;
  if (--_framesToPoll > 0) return;
  _framesToPoll = kSystemPollFrames;
  // If the player is busy, nothing is lost: the themes still differ at the next poll, so the
  // switch is tried again then.
  if (Wanted() != Look::CurrentTheme() && AtRestOnHome()) Rebuild(false);
}

void ShellTheme::Rebuild(bool reopenSettings) {
  Apply();
  GetNode()->DestroyChildren();
  // These nodes hang outside this node, so DestroyChildren does not reach them. The list is
  // emptied before the builder runs because the builder fills it with the new parts.
  for (const NodeRef& part : _outsideParts) {
    if (Node* node = part.Get()) node->Destroy();
  }
  _outsideParts.clear();
  _rebuild();
  // Read only after the builder has run, as it replaces the context's navigator with the new
  // manager.
  auto* screens = dynamic_cast<ScreenManager*>(_context.navigator);
  if (screens == nullptr) return;
  // The player is where they were: home, in the new colours, with nothing started again.
  screens->BootAgain();
  if (reopenSettings && screens->popupManager) {
    screens->popupManager->OpenPopup(PopupType::POPUP_SETTING, {}, PopupManager::Opening::Quiet);
    // On the page the choice was made on.
    auto* settings =
        dynamic_cast<PopupSettingViewmodel*>(screens->popupManager->GetOpeningPopup(PopupType::POPUP_SETTING));
    if (settings && _reopenAccessibility) settings->ShowAccessibility(true);
  }
  _reopenAccessibility = false;
}

}  // namespace wg
