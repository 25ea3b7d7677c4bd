// How rule code asks for a popup; the popup manager implements it.
#pragma once

#include "core/game_types.h"

namespace wg {

class IPopupOpener {
 public:
  virtual ~IPopupOpener() = default;
  virtual void OpenPopup(PopupType type) = 0;
};

}  // namespace wg
