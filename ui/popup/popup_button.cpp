// The popups' action buttons.
#include "ui/popup/popup_button.h"

#include <algorithm>
#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/widgets/face_tint.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg::Ui {
namespace {

// Builds a popup's button from the shared one and keeps its words and picture centred as one
// group. AddPopupButton adds a hidden picture node, and SetButtonIcon then gives it a sprite and
// has the button arranged. The arranging measures everything afresh, so a later swap does not
// build on the last result.
constexpr float kIconSize = 88;
constexpr float kIconGap = 16;

// Words and picture centred together: the picture first, then the words at their own width.
void Arrange(Node* button) {
  Node* text = button->FindChild("Text");
  Node* icon = button->FindChild("Icon");
  if (text == nullptr) return;
  auto* label = text->GetComponent<Label>();
  const bool shown = icon && icon->ActiveSelf();
  const float room = button->Size().x - 48 - (shown ? kIconSize + kIconGap : 0);
  // Back to full size before fitting, so words shrunk beside a picture can grow again once it is
  // hidden.
  label->SetFontSize(58);
  FitFontToWidth(*label, room, 40);
  text->SetSize({room, text->Size().y});
  if (!shown) {
    text->SetLocalPosition({0, 0});
    return;
  }
  const float words = std::min(room, label->PreferredWidth());
  // With a room of 448 and words 300 wide the group is 404 wide: left is -202, the icon's centre
  // -158, the words' centre 52.
  const float left = -(kIconSize + kIconGap + words) / 2;
  icon->SetLocalPosition({left + kIconSize / 2, 0});
  text->SetLocalPosition({left + kIconSize + kIconGap + words / 2, 0});
  text->SetSize({words + 4, text->Size().y});
}

}  // namespace

Node* AddPopupButton(Node* parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
                     Color color, std::shared_ptr<Sprite> icon, std::function<void()> onClick) {
  Node* button = AddButton(parent, name, text, position, size, color, std::move(onClick));
  if (Node* words = button->FindChild("Text")) words->GetComponent<Label>()->SetColor(ReadableTextOn(color));
  Image* picture = AddIcon(button, "Icon", nullptr, {0, 0}, {kIconSize, kIconSize});
  picture->GetNode()->SetActive(false);
  SetButtonIcon(button, std::move(icon));
  return button;
}

void SetButtonIcon(Node* button, std::shared_ptr<Sprite> icon) {
  Node* node = button->FindChild("Icon");
  if (node == nullptr) return;
  // Read before the move below empties the pointer, and set before Arrange, which checks the
  // node's activity.
  node->SetActive(icon != nullptr);
  node->GetComponent<Image>()->SetSprite(std::move(icon));
  Arrange(button);
}

}  // namespace wg::Ui
