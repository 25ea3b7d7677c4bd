// The consent panel.
#include "features/views/consent_dialog_view_model.h"

#include "core/localization_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "services/ads/my_ads_manager.h"
#include "ui/look.h"
#include "ui/widgets/ui_builders.h"

namespace wg {

ConsentDialogViewModel* ConsentDialogViewModel::Build(Node& parent, MyAdsManager& ads,
                                                      const LocalizationManager& texts) {
  Node* root = parent.AddChild("ConsentPanel");
  root->Stretch();
  auto* view = root->AddComponent<ConsentDialogViewModel>();
  view->_ads = &ads;
  // The dim takes every touch: the panel can only be answered.
  Node* dim = root->AddChild("Dim");
  dim->Stretch(-400, -400, -400, -400);
  dim->AddComponent<Image>(Look::kDim);
  dim->SetTouchTarget(true);
  auto text = [&texts](const char* key) { return texts.GetLocalizedValue(key); };
  Node* panel = Ui::AddPanel(root, "Card", {0, 0}, {920, 1040}, Look::kPopupCornerRadius);
  panel->SetTouchTarget(true);
  Ui::AddLabel(panel, "Title", text("Text_ConsentTitle"), {0, 400}, {800, 110}, 80, Look::kTextOnWhite);
  Label* body =
      Ui::AddLabel(panel, "Description", text("Text_ConsentDescription"), {0, 130}, {800, 380}, 46, Look::kTextOnWhite);
  body->SetWordWrap(true);
  view->ShowPP = Ui::AddButton(panel, "ShowPP", text("Text_PrivacyPolicy"), {0, -150}, {660, 130}, Look::kActionNeutral,
                               [view] { view->_ads->OnUserClickPrivacyPolicy(); });
  view->Cancle = Ui::AddButton(panel, "Cancle", text("Text_Decline"), {-210, -360}, {360, 150}, Look::kActionNo,
                               [view] { view->_ads->OnUserClickCancel(); });
  view->Accept = Ui::AddButton(panel, "Accept", text("Text_Accept"), {210, -360}, {360, 150}, Look::kActionPrimary,
                               [view] { view->_ads->OnUserClickAccept(); });
  root->SetActive(false);
  ads.GDPR = view;
  return view;
}

void ConsentDialogViewModel::OnDestroy() {
  if (_ads && _ads->GDPR == this) _ads->GDPR = nullptr;
}

void ConsentDialogViewModel::Show() {
  GetNode()->SetActive(true);
  GetNode()->SetAsLastSibling();
  // Everything time-driven waits for the answer.
  if (Engine* engine = Engine::Current()) engine->SetTimeScale(0);
}

void ConsentDialogViewModel::Hide() {
  if (Engine* engine = Engine::Current()) engine->SetTimeScale(1);
  GetNode()->SetActive(false);
  GetNode()->Destroy();
}

void ConsentDialogViewModel::OpenLink(const std::string& url) {
  if (Engine* engine = Engine::Current()) engine->OpenURL(url);
}

}  // namespace wg
