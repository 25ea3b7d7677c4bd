// The consent panel.
#include "features/views/consent_dialog_view_model.h"

#include "core/localization_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "services/ads/my_ads_manager.h"
#include "ui/look.h"
#include "ui/popup/popup_button.h"
#include "ui/popup/popup_column.h"
#include "ui/popup/popup_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Builds a consent panel that stays hidden until Show, and passes each button press on to the ads
// manager, which holds the panel through its GDPR pointer. Show raises the panel and stops engine
// time; Hide starts time again and destroys the node, so one built panel serves for one answer.
// OnDestroy takes the pointer back, which keeps the ads manager from calling a panel that is gone.
constexpr float kWidth = 920;

}  // namespace

ConsentDialogViewModel* ConsentDialogViewModel::Build(Node& parent, MyAdsManager& ads,
                                                      const LocalizationManager& texts) {
  Node* root = parent.AddChild("ConsentPanel");
  root->Stretch();
  root->AddComponent<PopupFit>();  // inside the column of a narrow phone too
  auto* view = root->AddComponent<ConsentDialogViewModel>();
  // Set before the buttons exist, because their callbacks read _ads through the view when tapped.
  view->_ads = &ads;
  // The dim takes every touch: the panel can only be answered.
  Node* dim = root->AddChild("Dim");
  dim->Stretch(-400, -400, -400, -400);
  dim->AddComponent<Image>(Look::Colors().dim);
  dim->SetTouchTarget(true);
  auto text = [&texts](const char* key) { return texts.GetLocalizedValue(key); };
  // It must be answered: no close button, and the card as tall as what it says.
  Node* panel = root->AddChild("Panel");
  Ui::AddPanel(panel, "Card", {0, 0}, {kWidth, 1040}, Look::kPopupCornerRadius)->SetTouchTarget(true);
  PopupColumn& column = PopupColumn::On(panel, kWidth);
  column.Add(Ui::AddLabel(panel, "Title", text("Text_ConsentTitle"), {0, 0}, {800, 110}, 80, Look::Colors().textOnPanel)
                 ->GetNode(),
             110, 0);
  Label* body = Ui::AddLabel(panel, "Description", text("Text_ConsentDescription"), {0, 0}, {800, 0}, 48,
                             Look::Colors().textOnPanel);
  body->SetWordWrap(true);
  column.AddText(body, 28);
  view->ShowPP =
      Ui::AddPopupButton(panel, "ShowPP", text("Text_PrivacyPolicy"), {0, 0}, {660, 130}, Look::Colors().actionNeutral,
                         nullptr, [view] { view->_ads->OnUserClickPrivacyPolicy(); });
  column.Add(view->ShowPP, 138, 40);
  // Both answers share one column row. Each is 360 wide and they sit 400 apart, which leaves a gap
  // of 40 between them.
  Node* answers = panel->AddChild("Answers");
  answers->SetSize({780, 150});
  view->Cancle = Ui::AddPopupButton(answers, "Cancle", text("Text_Decline"), {-200, 0}, {360, 150},
                                    Look::Colors().actionNo, nullptr, [view] { view->_ads->OnUserClickCancel(); });
  view->Accept = Ui::AddPopupButton(answers, "Accept", text("Text_Accept"), {200, 0}, {360, 150},
                                    Look::Colors().actionPrimary, nullptr, [view] { view->_ads->OnUserClickAccept(); });
  column.Add(answers, 158, 36);
  // Runs after the last Add, so that every row is counted in the placement.
  column.Layout();
  root->SetActive(false);
  ads.GDPR = view;
  return view;
}

void ConsentDialogViewModel::OnDestroy() {
  // The comparison matters when another panel has been registered since: only this panel's own
  // registration is cleared.
  if (_ads && _ads->GDPR == this) _ads->GDPR = nullptr;
}

void ConsentDialogViewModel::Show() {
  GetNode()->SetActive(true);
  // Moves the panel behind no sibling, so popups added to the same parent after Build don't cover
  // it.
  GetNode()->SetAsLastSibling();
  // Everything time-driven waits for the answer.
  if (Engine* engine = Engine::Current()) engine->SetTimeScale(0);
}

void ConsentDialogViewModel::Hide() {
  // Undoes the freeze made by Show; without it the game would stay stopped after the panel is
  // gone.
  if (Engine* engine = Engine::Current()) engine->SetTimeScale(1);
  GetNode()->SetActive(false);
  GetNode()->Destroy();
}

// Leaves the panel and the stopped time as they are, so an answer is still needed after the page
// was read. Without a current engine nothing opens.
void ConsentDialogViewModel::OpenLink(const std::string& url) {
  if (Engine* engine = Engine::Current()) engine->OpenURL(url);
}

}  // namespace wg
