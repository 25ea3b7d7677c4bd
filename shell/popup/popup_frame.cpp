// The shell popups' frame.
#include "shell/popup/popup_frame.h"

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"
#include "ui/popup/base_popup_view_model.h"
#include "ui/popup/popup_card.h"
#include "ui/popup/popup_panel.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {

PopupFrame BuildPopupFrame(Node* root, BasePopupViewModel* popup, const std::string& title, Vector2 panelSize) {
  Node* holder = AddPopupCard(root, popup, panelSize);
  PopupFrame frame;
  frame.panel = holder;
  // Centred, and clear of the close button on both sides (its left edge is 150 in from the card's right).
  const float titleWidth = panelSize.x - 2 * 170;
  frame.title =
      Ui::AddLabel(holder, "Title", title, {0, panelSize.y / 2 - 100}, {titleWidth, 110}, 72, Look::kTextOnWhite);
  Ui::FitFontToWidth(*frame.title, titleWidth, 48);
  Ui::AddButton(holder, "CloseButton", "X", {panelSize.x / 2 - 90, panelSize.y / 2 - 90}, {120, 120}, Look::kActionNo,
                [popup] { popup->Close(false); });
  return frame;
}

}  // namespace wg
