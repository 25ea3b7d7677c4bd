// Small builders for the shell's and the popups' nodes: labels, icons, panels and buttons in the shared look.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/vector.h"
#include "engine/scene/color.h"

namespace wg {

class Button;
class Image;
class Label;
class Node;
struct Sprite;

namespace Ui {

// A label of `size` at `position` (layout units from the parent's centre).
Label* AddLabel(Node* parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
                float fontSize, Color color);
// An icon kept in proportion (the caller takes the sprite from its context's atlas); without one only the node.
Image* AddIcon(Node* parent, const std::string& name, std::shared_ptr<Sprite> sprite, Vector2 position, Vector2 size);
// A white rounded panel with a soft shadow under it.
// The darker rim under an action's face, in the current theme.
[[nodiscard]] Color RimOf(Color face);
Node* AddPanel(Node* parent, const std::string& name, Vector2 position, Vector2 size, float cornerRadius);
// A rounded button in `color` with a label; it presses to 0.95 and back, and calls `onClick`.
Node* AddButton(Node* parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
                Color color, std::function<void()> onClick);
// The green fill of a progress bar over `track`, as large as the track and empty; SetFillAmount shows progress.
Image* AddBarFill(Node* track, const std::string& name);
// The press feedback every button shares (scale to 0.95 and back).
void PressFeedback(Node* button);
// The refusal feedback: a small shake, or with reduced motion a moment of dimming.
void ShakeFeedback(Node* node, bool reduceMotion);

}  // namespace Ui
}  // namespace wg
