// The rate-us popup.
#include "features/views/popup_rate_us.h"

#include <string>

#include "core/localization_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/popup/popup_card.h"
#include "ui/popup/popup_panel.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

constexpr Vector2 kPanelSize{940, 1080};

}  // namespace

std::unique_ptr<Node> PopupRateUs::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->Stretch();
  auto* popup = root->AddComponent<PopupRateUs>();
  popup->context = &context;
  auto text = [&context](const char* key) { return context.Text(key); };
  Node* holder = AddPopupCard(root.get(), popup, kPanelSize);
  Label* title = Ui::AddLabel(holder, "Title", text("Text_RateUsTitle"), {0, 430}, {820, 110}, 72, Look::kTextOnWhite);
  Ui::FitFontToWidth(*title, 820, 48);
  // Five gold stars say what the popup is about before a word is read.
  for (int i = 0; i < 5; ++i) {
    Ui::AddIcon(holder, "Star" + std::to_string(i), context.GeneralSprite("popup_btn_89"),
                {-280.0f + 140.0f * static_cast<float>(i), 290}, {120, 120});
  }
  Label* body =
      Ui::AddLabel(holder, "Description", text("Text_RateUsDescription"), {0, 120}, {800, 180}, 48, Look::kTextOnWhite);
  body->SetWordWrap(true);
  Ui::AddButton(holder, "RateButton", text("Text_Rate"), {0, -75}, {620, 150}, Look::kActionPrimary,
                [popup] { popup->OnClickRate(); });
  Ui::AddButton(holder, "LaterButton", text("Text_Later"), {0, -255}, {620, 150}, Look::kActionSecondary,
                [popup] { popup->OnClickLater(); });
  Ui::AddButton(holder, "NoButton", text("Text_NoThanks"), {0, -430}, {620, 130}, Look::kActionNo,
                [popup] { popup->OnClickNo(); });
  return root;
}

void PopupRateUs::Init(const PopupData&) {
  if (context) context->services.rateUs->OnRateUsShowed();
}

void PopupRateUs::Respond(RateUsStatus status) {
  // One answer per showing: a second tap during the close animation changes nothing.
  if (_answered || IsClosing() || context == nullptr) return;
  _answered = true;
  if (context) context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  context->services.rateUs->OnRespondedRateUsPopup(status);
  if (status == RateUsStatus::CLICK_RATE) {
    if (Engine* engine = Engine::Current()) engine->OpenURL(context->services.rateUs->storeUrl);
  }
  Close(false);
}

void PopupRateUs::OnClickRate() { Respond(RateUsStatus::CLICK_RATE); }
void PopupRateUs::OnClickLater() { Respond(RateUsStatus::CLICK_LATER); }
void PopupRateUs::OnClickNo() { Respond(RateUsStatus::CLICK_NO); }

}  // namespace wg
