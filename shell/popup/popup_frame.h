// The frame every shell popup shares: a full-screen root, a white panel that opens and closes, a title and
// a round close button in its corner.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/vector.h"

namespace wg {

class BasePopupViewModel;
class Label;
class Node;
class PopupColumn;

struct PopupFrame {
  Node* panel = nullptr;
  Label* title = nullptr;
  // The title is its first row; a popup that adds its rows and calls Layout gets a card sized to them,
  // one that places its widgets itself keeps `panelSize`.
  PopupColumn* column = nullptr;
};

// Adds the panel (with its PopupPanel as the popup's animator) under `root`; the close button closes as the
// back key does.
PopupFrame BuildPopupFrame(Node* root, BasePopupViewModel* popup, const std::string& title, Vector2 panelSize);

}  // namespace wg
