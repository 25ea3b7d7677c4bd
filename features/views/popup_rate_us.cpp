// The rate-us popup.
#include "features/views/popup_rate_us.h"

#include <string>

#include "core/localization_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/assets/picture_names.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/popup/popup_button.h"
#include "ui/popup/popup_card.h"
#include "ui/popup/popup_column.h"
#include "ui/popup/popup_panel.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Builds the popup's node tree in code and turns the player's answer into calls on the rate-us
// service. BuildTemplate puts the popup component on the root and stacks title, stars, text and
// three buttons in one column; the buttons' lambdas hold the popup pointer and call its click
// handlers. The handlers, and the back key through the later one, end in Respond, which lets one
// answer through, reports it, opens the store for a rate and closes. Init and Respond reach the
// service through the context pointer set in BuildTemplate and do nothing without it.
constexpr float kWidth = 940;

}  // namespace

std::unique_ptr<Node> PopupRateUs::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->Stretch();
  auto* popup = root->AddComponent<PopupRateUs>();
  popup->context = &context;
  auto text = [&context](const char* key) { return context.Text(key); };
  Node* holder = AddPopupCard(root.get(), popup, {kWidth, 1080});
  PopupColumn& column = PopupColumn::On(holder, kWidth);
  AddPopupTitle(holder, column, text("Text_RateUsTitle"), 72, 48);
  AddPopupCloseButton(holder, popup, "RateUsCloseButton", {kWidth, 1080});
  // Five gold stars say what the popup is about before a word is read; the middle one a little larger.
  Node* stars = holder->AddChild("Stars");
  stars->SetSize({760, 150});
  // Centres run from -300 to 300 in steps of 150, so the larger star 2 sits at 0; the outer stars
  // end at 300 + 62 = 362, inside the row's half width of 380.
  for (int i = 0; i < 5; ++i) {
    const float size = i == 2 ? 150.0f : 124.0f;
    ShowPicture(Ui::AddIcon(stars, "Star" + std::to_string(i), nullptr, {-300.0f + 150.0f * static_cast<float>(i), 0},
                            {size, size}),
                context.GeneralSprite(Pictures::kStar));
  }
  column.Add(stars, 150, 28);
  Label* body = Ui::AddLabel(holder, "Description", text("Text_RateUsDescription"), {0, 0}, {800, 0}, 50,
                             Look::Colors().textOnPanel);
  body->SetWordWrap(true);
  column.AddText(body, 28);
  column.Add(
      Ui::AddPopupButton(holder, "RateButton", text("Text_Rate"), {0, 0}, {640, 150}, Look::Colors().actionPrimary,
                         context.GeneralSprite(Pictures::kStar), [popup] { popup->OnClickRate(); }),
      158, 48);
  column.Add(Ui::AddPopupButton(holder, "LaterButton", text("Text_Later"), {0, 0}, {640, 150},
                                Look::Colors().actionSecondary, nullptr, [popup] { popup->OnClickLater(); }),
             158, 28);
  column.Add(Ui::AddPopupButton(holder, "NoButton", text("Text_NoThanks"), {0, 0}, {640, 130}, Look::Colors().actionNo,
                                nullptr, [popup] { popup->OnClickNo(); }),
             138, 28);
  column.Layout();
  return root;
}

void PopupRateUs::Init(const PopupData&) {
  if (context) context->services.rateUs->OnRateUsShowed();
}

void PopupRateUs::Respond(RateUsStatus status) {
  // One answer per showing: a second tap during the close animation changes nothing.
  if (_answered || IsClosing() || context == nullptr) return;
  // Set before the service and the store are called, so an answer that arrives from inside those
  // calls is already stopped by the guard above.
  _answered = true;
  if (context) context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  context->services.rateUs->OnRespondedRateUsPopup(status);
  if (status == RateUsStatus::CLICK_RATE) {
    // With no current engine the page is not opened, but the answer has been reported and the
    // popup still closes.
    if (Engine* engine = Engine::Current()) engine->OpenURL(context->services.rateUs->storeUrl);
  }
  Close(false);
}

void PopupRateUs::OnClickRate() { Respond(RateUsStatus::CLICK_RATE); }
void PopupRateUs::OnClickLater() { Respond(RateUsStatus::CLICK_LATER); }
void PopupRateUs::OnClickNo() { Respond(RateUsStatus::CLICK_NO); }

}  // namespace wg
