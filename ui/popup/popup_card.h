// The card every popup opens on: the animated panel and the white rounded card that keeps its taps, and the
// round close button in its corner.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/vector.h"

namespace wg {

class BasePopupViewModel;
class Image;
class Label;
class Node;
class PopupColumn;
struct Sprite;

// Stretches `root` (fitted to the canvas's column by a PopupFit), hangs a panel of `size` under it that opens and
// closes for `popup` (its animator), and a card filling it; returns the panel, where the popup's widgets go.
Node* AddPopupCard(Node* root, BasePopupViewModel* popup, Vector2 size);
// A round X in the top right corner of the card of `size` (its hit area a little larger than the look's
// smallest touch target); it calls the popup's OnCloseButtonPressed, which closes as the back key does.
// A panel with a PopupColumn keeps it in the corner as the card grows or shrinks.
Node* AddPopupCloseButton(Node* panel, BasePopupViewModel* popup, const std::string& name, Vector2 size);
// The card's title as the first row of its column: centred and clear of the close button on both sides, its
// font stepped down (to `smallestFontSize`) when the text is too wide.
Label* AddPopupTitle(Node* panel, PopupColumn& column, const std::string& text, float fontSize = 72,
                     float smallestFontSize = 44);
// The picture that says what a popup is about: `sprite` on a soft disc of `diameter`, the picture itself
// named "Picture" (returned); the disc stays when the picture is missing.
// Sets the picture of `image`, hidden while there is none (no white square where a picture is missing).
void ShowPicture(Image* image, std::shared_ptr<Sprite> sprite);
Image* AddPopupPicture(Node* parent, const std::string& name, std::shared_ptr<Sprite> sprite, Vector2 position,
                       float diameter);

}  // namespace wg
