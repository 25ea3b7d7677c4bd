// The popups' card and close button.
#include "ui/popup/popup_card.h"

#include <tuple>
#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"
#include "ui/popup/base_popup_view_model.h"
#include "ui/popup/popup_column.h"
#include "ui/popup/popup_fit.h"
#include "ui/popup/popup_panel.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Builds the common parts of a popup: a root fitted to the canvas, the animated panel, its card,
// and the close button, title and picture on it. AddPopupCard comes first, as it makes the panel
// the others are given and sets the popup's animator. The node names matter, since PopupFit looks
// up "Panel" and PopupColumn looks up "Card".
constexpr float kCloseHitArea = 132;
constexpr float kCloseDiameter = 100;

}  // namespace

Node* AddPopupCard(Node* root, BasePopupViewModel* popup, Vector2 size) {
  root->Stretch();
  root->AddComponent<PopupFit>();
  Node* holder = root->AddChild("Panel");
  holder->SetSize(size);
  // Starts transparent, so nothing shows before the opening; PopupPanel's Awake takes this group
  // rather than adding one.
  holder->AddComponent<CanvasGroup>(0.0f);
  popup->animator = holder->AddComponent<PopupPanel>();
  Node* card = Ui::AddPanel(holder, "Card", {0, 0}, size, Look::kPopupCornerRadius);
  card->SetTouchTarget(true);  // taps on the card stay on the card
  return holder;
}

Node* AddPopupCloseButton(Node* panel, BasePopupViewModel* popup, const std::string& name, Vector2 size) {
  Node* button = panel->AddChild(name);
  button->SetSize({kCloseHitArea, kCloseHitArea});
  // On a card of 900 by 1200 the centre lands at (370, 520), which leaves the hit area 14 inside
  // both edges and the smaller disc 30 inside.
  button->SetLocalPosition({size.x / 2 - kCloseHitArea / 2 - 14, size.y / 2 - kCloseHitArea / 2 - 14});
  const Color face = Look::Colors().actionNo;
  // The rim is added before the face and sits 6 lower, so only a thin edge of it shows below.
  for (auto [part, color, drop] : {std::tuple{"Rim", Ui::RimOf(face), -6.0f}, std::tuple{"Face", face, 0.0f}}) {
    Node* disc = button->AddChild(part);
    disc->SetSize({kCloseDiameter, kCloseDiameter});
    disc->SetLocalPosition({0, drop});
    disc->AddComponent<Image>(color)->SetShape(ImageShape::Ellipse);
  }
  // The X: two white bars across the disc (drawn, so it needs no font glyph and reads at any size).
  for (float angle : {45.0f, -45.0f}) {
    Node* bar = button->AddChild(angle > 0 ? "Stroke1" : "Stroke2");
    bar->SetSize({56, 14});
    bar->SetLocalRotation(angle);
    bar->AddComponent<Image>(Colors::White)->SetShape(ImageShape::Pill);
  }
  button->AddComponent<Button>()->AddListener([button, popup] {
    // Feedback goes first, because the popup's handler can destroy this button along with the
    // popup.
    Ui::PressFeedback(button);
    popup->OnCloseButtonPressed();
  });
  // A column has to be on the panel by now to move the button at each layout; otherwise it stays
  // where it was put.
  if (auto* column = panel->GetComponent<PopupColumn>()) column->closeButton = button;
  return button;
}

Label* AddPopupTitle(Node* panel, PopupColumn& column, const std::string& text, float fontSize,
                     float smallestFontSize) {
  // The close button's left edge is 146 in from the card's right.
  const float width = column.Width() - 2 * 160;
  Label* title = Ui::AddLabel(panel, "Title", text, {0, 0}, {width, 110}, fontSize, Look::Colors().textOnPanel);
  Ui::FitFontToWidth(*title, width, smallestFontSize);
  column.Add(title->GetNode(), 110, 0);
  return title;
}

Image* AddPopupPicture(Node* parent, const std::string& name, std::shared_ptr<Sprite> sprite, Vector2 position,
                       float diameter) {
  Node* holder = parent->AddChild(name);
  holder->SetSize({diameter, diameter});
  holder->SetLocalPosition(position);
  Node* halo = holder->AddChild("Halo");
  halo->SetSize({diameter, diameter});
  // Under a popup's picture, so it stands out from the card.
  halo->AddComponent<Image>(Look::Colors().panelInset)->SetShape(ImageShape::Ellipse);
  Image* picture = Ui::AddIcon(holder, "Picture", nullptr, {0, 0}, Vector2{diameter, diameter} * 0.78f);
  ShowPicture(picture, std::move(sprite));
  return picture;
}

void ShowPicture(Image* image, std::shared_ptr<Sprite> sprite) {
  // Tested before the sprite is moved away on the next line.
  image->GetNode()->SetActive(sprite != nullptr);
  image->SetSprite(std::move(sprite));
}

}  // namespace wg
