// The base of every popup: its type, its data, the open and close animations of its panel, and the close
// notice that keeps the popup manager's stack right.
#pragma once

#include <any>
#include <vector>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "engine/scene/component.h"

namespace wg {

class PopupPanel;
struct GameContext;

// What OpenPopup hands a popup: loosely typed, read by position.
using PopupData = std::vector<std::any>;

class BasePopupViewModel : public Component {
 public:
  // Raised by this popup as its close begins; the popup manager that opened it keeps its stack with it.
  Event<PopupType> OnClosePopup;

  [[nodiscard]] virtual PopupType GetPopupType() const = 0;
  virtual void Init(const PopupData& data) = 0;
  [[nodiscard]] virtual bool CanUseBackButton() const = 0;
  virtual void OnBackButtonPressed() { Close(false); }
  // The round X in the card's corner: as the back key, unless the popup says otherwise (one the back key may
  // not close still offers its own way out).
  virtual void OnCloseButtonPressed() { OnBackButtonPressed(); }

  // The popup manager calls it once the popup is built and initialised: the panel opens.
  void OpenAnimation();
  // Plays the click, leaves the stack at once, then animates away (or goes at once) and is destroyed.
  void Close(bool ignoreAnim);
  virtual void OnCloseAnimFinished();
  virtual void OnOpenAnimFinished() {}
  // The close has begun (the popup is already out of the stack).
  virtual void OnClosing() {}
  [[nodiscard]] bool IsClosing() const { return _closing; }

  void OnDestroy() override;

  // What the popup uses, set by its template's factory (and again by the popup manager before Init).
  GameContext* context = nullptr;
  // The animated panel; a popup without one opens and closes at once.
  PopupPanel* animator = nullptr;

 private:
  Subscription _opened;
  Subscription _closed;
  bool _closing = false;
};

}  // namespace wg
