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
  PopupFrame frame;
  frame.panel = holder;
  frame.column = &PopupColumn::On(holder, panelSize.x);
  // Centred, and clear of the close button on both sides (its left edge is 146 in from the card's right).
  const float titleWidth = panelSize.x - 2 * 160;
  frame.title =
      Ui::AddLabel(holder, "Title", title, {0, panelSize.y / 2 - 100}, {titleWidth, 110}, 72, Look::kTextOnWhite);
  Ui::FitFontToWidth(*frame.title, titleWidth, 48);
  frame.column->Add(frame.title->GetNode(), 110, 0);
  AddPopupCloseButton(holder, popup, "CloseButton", panelSize);
  return frame;
}

}  // namespace wg
