// A popup's action button: the shared button with a label that reads on its fill and, where it helps, a
// picture before the words (the advertisement on watch, the reward on collect).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/vector.h"
#include "engine/scene/color.h"

namespace wg {

class Node;
struct Sprite;

namespace Ui {

// As AddButton, with the look's dark or white label (whichever reaches 4.5 : 1 on `color`) and `icon`, when
// there is one, left of the words.
Node* AddPopupButton(Node* parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
                     Color color, std::shared_ptr<Sprite> icon, std::function<void()> onClick);
// Swaps the picture of a button made by AddPopupButton (none hides it).
void SetButtonIcon(Node* button, std::shared_ptr<Sprite> icon);

}  // namespace Ui
}  // namespace wg
