// The popups' card.
#include "ui/popup/popup_card.h"

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"
#include "ui/popup/base_popup_view_model.h"
#include "ui/popup/popup_panel.h"
#include "ui/widgets/ui_builders.h"

namespace wg {

Node* AddPopupCard(Node* root, BasePopupViewModel* popup, Vector2 size) {
  root->Stretch();
  Node* holder = root->AddChild("Panel");
  holder->SetSize(size);
  holder->AddComponent<CanvasGroup>(0.0f);
  popup->animator = holder->AddComponent<PopupPanel>();
  Node* card = Ui::AddPanel(holder, "Card", {0, 0}, size, Look::kPopupCornerRadius);
  card->SetTouchTarget(true);  // taps on the card stay on the card
  return holder;
}

}  // namespace wg
