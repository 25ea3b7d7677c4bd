// The shared node builders.
#include "ui/widgets/ui_builders.h"

#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"
#include "ui/widgets/face_tint.h"
#include "ui/widgets/text_fit.h"

namespace wg::Ui {

Label* AddLabel(Node* parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
                float fontSize, Color color) {
  Node* node = parent->AddChild(name);
  node->SetSize(size);
  node->SetLocalPosition(position);
  return node->AddComponent<Label>(text, fontSize, color);
}

Image* AddIcon(Node* parent, const std::string& name, std::shared_ptr<Sprite> sprite, Vector2 position, Vector2 size) {
  Node* node = parent->AddChild(name);
  node->SetSize(size);
  node->SetLocalPosition(position);
  auto* image = node->AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->SetPreserveAspect(true);
  return image;
}

Color RimOf(Color face) {
  // A tenth darker still on the dark theme, so the rim stays visible against a dark card.
  const float shade = Look::CurrentTheme() == Look::Theme::Dark ? 0.675f : 0.75f;
  // Scales the three colour channels alike and keeps alpha: a channel of 0.8 becomes 0.6 on the
  // light theme and 0.54 on the dark one.
  return {face.r * shade, face.g * shade, face.b * shade, face.a};
}

Node* AddPanel(Node* parent, const std::string& name, Vector2 position, Vector2 size, float cornerRadius) {
  // The shadow is a sibling added before the panel, not its child. Only the panel is returned, so
  // moving, resizing or hiding that node later leaves the shadow as it was.
  Node* shadow = parent->AddChild(name + "Shadow");
  shadow->SetSize(size);
  shadow->SetLocalPosition(position + Vector2{0, -Look::kShadowOffset});
  shadow->AddComponent<Image>(Look::Colors().shadow)->SetShape(ImageShape::RoundedRectangle, cornerRadius);
  Node* panel = parent->AddChild(name);
  panel->SetSize(size);
  panel->SetLocalPosition(position);
  panel->AddComponent<Image>(Look::Colors().panel)->SetShape(ImageShape::RoundedRectangle, cornerRadius);
  return panel;
}

Node* AddButton(Node* parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
                Color color, std::function<void()> onClick) {
  Node* button = parent->AddChild(name);
  button->SetSize(size);
  button->SetLocalPosition(position);
  // A darker rim under the face, as the look asks of action buttons.
  Node* rim = button->AddChild("Rim");
  rim->SetSize(size);
  rim->SetLocalPosition({0, -8});
  // Rim and face must share this radius and size, or the rim would show unevenly at the corners. A
  // button 100 high gets a radius of 40.
  rim->AddComponent<Image>(RimOf(color))->SetShape(ImageShape::RoundedRectangle, size.y / 2.5f);
  Node* face = button->AddChild("Face");
  face->SetSize(size);
  face->AddComponent<Image>(color)->SetShape(ImageShape::RoundedRectangle, size.y / 2.5f);
  if (!text.empty()) {
    // 56 to 64 on a button; a long text steps down to fit rather than run past the button's edge. Dark words on
    // the light fills (green, orange), white on the others.
    Label* label = AddLabel(button, "Text", text, {0, 0}, size - Vector2{24, 8}, 58, ReadableTextOn(color));
    // The 24 matches the inset of the label's box, so the two must change together. On a button
    // 400 wide the text has 376 units; the size goes 58, 56, 54 and so on, and stops at 40 even if
    // the text is still wider.
    FitFontToWidth(*label, size.x - 24, 40);
  }
  auto* tap = button->AddComponent<Button>();
  // The feedback starts before `click` runs, since the callback may remove the button. An empty
  // `onClick` is allowed: the button then only animates.
  tap->AddListener([button, click = std::move(onClick)] {
    PressFeedback(button);
    if (click) click();
  });
  return button;
}

Image* AddBarFill(Node* track, const std::string& name) {
  Node* node = track->AddChild(name);
  // The track's size is copied once, so the track must have its final size before this call.
  node->SetSize(track->Size());
  auto* fill = node->AddComponent<Image>(Look::Colors().actionPrimary);
  fill->SetShape(ImageShape::Pill);
  fill->SetFillMethod(FillMethod::Horizontal);
  fill->SetFillAmount(0);
  return fill;
}

void PressFeedback(Node* button) {
  if (button == nullptr || button->IsDestroyed()) return;
  // Starts from full size, so a press that comes while the button is still shrunk does not begin
  // at a partial scale.
  button->SetLocalScale(1.0f);
  Animate::Sequence(button)
      .Append(Animate::ScaleTo(button, Look::kButtonPressScale, Look::kButtonPressSeconds))
      .Append(Animate::ScaleTo(button, 1.0f, Look::kButtonPressSeconds));
}

void ShakeFeedback(Node* node, bool reduceMotion) {
  if (node == nullptr || node->IsDestroyed()) return;
  if (reduceMotion) {
    // Nothing moves: the refused control dims for a moment and comes back.
    auto* group = node->GetComponent<CanvasGroup>();
    // The group stays on the node afterwards and is found again by the next refusal.
    if (group == nullptr) group = node->AddComponent<CanvasGroup>();
    const float alpha = group->Alpha();
    Animate::Sequence(node)
        .Append(Animate::Fade(group, alpha * 0.45f, 0.12f))
        .Append(Animate::Fade(group, alpha, 0.18f));
    return;
  }
  // Each target is an offset from this one starting point, and the last move returns to it. The
  // outer moves cover 6 units in 0.05 s and the middle ones 12 in 0.1 s, so the speed is even; the
  // total of 0.3 s equals that of the dimming.
  const Vector2 at = node->LocalPosition();
  Animate::Sequence(node)
      .Append(Animate::MoveLocal(node, at + Vector2{6, 0}, 0.05f))
      .Append(Animate::MoveLocal(node, at - Vector2{6, 0}, 0.1f))
      .Append(Animate::MoveLocal(node, at + Vector2{6, 0}, 0.1f))
      .Append(Animate::MoveLocal(node, at, 0.05f));
}

}  // namespace wg::Ui
