// The shell popups' frame.
#include "shell/popup/popup_frame.h"

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"
#include "ui/popup/base_popup_view_model.h"
#include "ui/popup/popup_card.h"
#include "ui/popup/popup_column.h"
#include "ui/popup/popup_panel.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {

PopupFrame BuildPopupFrame(Node* root, BasePopupViewModel* popup, const std::string& title, Vector2 panelSize) {
  Node* holder = AddPopupCard(root, popup, panelSize);
  // The card in the current theme's panel colour, which its words are chosen to read on.
  if (Node* card = holder->FindChild("Card"))
    if (auto* face = card->GetComponent<Image>()) face->SetColor(Look::Colors().panel);
  PopupFrame frame;
  frame.panel = holder;
  frame.column = &PopupColumn::On(holder, panelSize.x);
  frame.title = AddPopupTitle(holder, *frame.column, title, 72, 48);
  frame.title->SetColor(Look::Colors().textOnPanel);
  // Where it stays in a popup that lays out no column (its rows placed by hand).
  frame.title->GetNode()->SetLocalPosition({0, panelSize.y / 2 - 100});
  AddPopupCloseButton(holder, popup, "CloseButton", panelSize);
  return frame;
}

}  // namespace wg
