// How views move the player around without knowing the screens: the shell implements it, views and feature
// popups are handed it and never include the shell.
#pragma once

#include <string>

#include "core/game_types.h"
#include "features/rules/popup_opener.h"

namespace wg {

class INavigator : public IPopupOpener {
 public:
  ~INavigator() override = default;
  // Leaves the current screen for another (the game screen starts the account's level of its game type).
  virtual void MoveToScreen(ScreenType screen, GameType gameType) = 0;
  // Shows a toast of that type; `text` replaces the type's own message when not empty.
  virtual void ShowToast(NotificationToastType type, const std::string& text) = 0;
};

}  // namespace wg
