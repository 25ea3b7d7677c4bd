// How views move the player around without knowing the screens: the shell implements it, views and feature
// popups are handed it and never include the shell.
#pragma once

#include <string>
#include <vector>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "features/rules/popup_opener.h"
#include "ui/popup/base_popup_view_model.h"

namespace wg {

class Node;

class INavigator : public IPopupOpener {
 public:
  ~INavigator() override = default;
  // Raised after every move to a screen, with the screen's type (the top bar listens).
  Event<ScreenType> OnScreenChanged;
  void OpenPopup(PopupType type) override { OpenPopup(type, {}); }
  // Opens a popup of that type with its data; a type already open stays as it is (with a warning).
  virtual void OpenPopup(PopupType type, const PopupData& data) = 0;
  [[nodiscard]] virtual bool HasOpeningPopup() const = 0;
  // Leaves the current screen for another; the game screen starts the account's level of its game type.
  virtual void MoveToScreen(ScreenType screen, GameType gameType) = 0;
  // Shows a toast of that type with the type's own title; `text` replaces its own description when not empty.
  virtual void ShowToast(NotificationToastType type, const std::string& text) = 0;
  // Shows a toast with a finished title and description; a toast of that type on screen drops it.
  virtual void ShowToastNotification(NotificationToastType type, const std::string& title,
                                     const std::string& description) = 0;
  // Where flying rewards of that commodity land (the top bar's energy or coin bar); null when none.
  [[nodiscard]] virtual Node* GetCurrencyTarget(CommodityType type) = 0;
  // Where flying rewards are drawn, above the screens and popups.
  [[nodiscard]] virtual Node* RewardLayer() = 0;
  // The bonus words found in the level on screen; null away from a level or in a game type without them.
  [[nodiscard]] virtual const std::vector<std::string>* CurrentBonusWords() const { return nullptr; }
};

}  // namespace wg
