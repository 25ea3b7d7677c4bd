// The frame every shell popup shares: a full-screen root, a white panel that opens and closes, a title and
// a close button in its corner.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/vector.h"

namespace wg {

class BasePopupViewModel;
class Label;
class Node;

struct PopupFrame {
  Node* panel = nullptr;
  Label* title = nullptr;
};

// Adds the panel (with its PopupPanel as the popup's animator) under `root`; the close button calls
// Close(false) on `popup`.
PopupFrame BuildPopupFrame(Node* root, BasePopupViewModel* popup, const std::string& title, Vector2 panelSize);

}  // namespace wg
