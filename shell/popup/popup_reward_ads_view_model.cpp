// The energy offer popup.
#include "shell/popup/popup_reward_ads_view_model.h"

#include <algorithm>
#include <string>

#include "core/localization_manager.h"
#include "core/word_search_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/popup/popup_frame.h"
#include "ui/assets/my_template_manager.h"
#include "ui/assets/picture_names.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/popup/popup_button.h"
#include "ui/popup/popup_card.h"
#include "ui/popup/popup_column.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "ui/reward/reward_ads_handshake.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Offers a reward for watching an advertisement and sends it flying to its bar once granted. Init
// takes the reward from the popup data, centres its picture and amount, and sets up the handshake
// that runs the video; OnClickWatch starts it, and the handshake's granted callback leads to
// Grant, which plays the flight and closes the popup. The handshake is made only when there is a
// context, so a handshake that is not null also vouches for the context.
constexpr float kWidth = 900;

}  // namespace

// Works from the right end in steps of three, so a comma put in does not shift the places still to
// come. 1234567 has seven digits: a comma goes in at 4, giving 1234,567, then at 1, giving
// 1,234,567, and the next place, -2, ends the loop. 123 starts at 0 and gets none. The minus sign
// is kept out of the counting and put back at the end.
std::string WithThousandsSeparators(int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

std::unique_ptr<Node> PopupRewardAdsViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>("PopupRewardAdsTemplate");
  auto* popup = root->AddComponent<PopupRewardAdsViewModel>();
  popup->context = &context;
  auto text = [&context](const char* key) { return context.Text(key); };
  PopupFrame frame = BuildPopupFrame(root.get(), popup, text("Text_FreeEnergyTitle"), {kWidth, 900});
  // What the video gives, large: the energy on its disc and the amount beside it.
  Node* display = frame.panel->AddChild("CommodityDisplay");
  display->SetSize({620, 240});
  // The places given to the picture and the amount are only starting values; Init moves both once
  // the amount is known.
  popup->commodityImage = AddPopupPicture(display, "Reward", context.GeneralSprite(Pictures::kEnergy), {-110, 0}, 240);
  popup->commodityText = Ui::AddLabel(display, "Amount", "", {150, 0}, {300, 130}, 96, Look::Colors().textOnPanel);
  frame.column->Add(display, 240, 24);
  Label* body = Ui::AddLabel(frame.panel, "Description", text("Text_FreeEnergyDescription"), {0, 0}, {760, 0}, 50,
                             Look::Colors().textOnPanel);
  body->SetWordWrap(true);
  frame.column->AddText(body);
  Node* watch = Ui::AddPopupButton(frame.panel, "WatchButton", text("Text_Watch"), {0, 0}, {600, 150},
                                   Look::Colors().actionSecondary, context.GeneralSprite(Pictures::kAdvertisement),
                                   [popup] { popup->OnClickWatch(); });
  frame.column->Add(watch, 158, 48);
  frame.column->Layout();
  return root;
}

void PopupRewardAdsViewModel::Init(const PopupData& data) {
  if (!data.empty()) {
    // Data of another type, or none, leaves the reward as it was, by default energy with a
    // quantity of 0.
    if (const auto* reward = std::any_cast<RewardItemModel>(data.data())) rewardItemModel = *reward;
  }
  commodityText->SetText("+" + WithThousandsSeparators(rewardItemModel.quantity));
  // The picture and its amount centred together, whatever the amount's width.
  Ui::FitFontToWidth(*commodityText, 300, 56);
  // Capped at the 300 the letters were just fitted to, so the pair never gets wider than 240 + 32
  // + 300 = 572, inside the 620 of the display.
  const float amount = std::min(300.0f, commodityText->PreferredWidth());
  // The left edge of picture, gap and amount taken as one block. For an amount 200 wide the block
  // is 472 and starts at -236: the picture is centred at -116 and ends at 4, the amount starts 32
  // further on at 36, is centred at 136 and ends at 236.
  const float left = -(240 + 32 + amount) / 2;
  // The picture's parent is moved, not the image itself, so what is drawn around the image goes
  // with it.
  commodityImage->GetNode()->Parent()->SetLocalPosition({left + 120, 0});
  commodityText->GetNode()->SetSize({amount + 8, 130});
  commodityText->GetNode()->SetLocalPosition({left + 240 + 32 + amount / 2, 0});
  // The texts are in place by now; without a context there is no handshake, and the watch button
  // does nothing.
  if (context == nullptr) return;
  commodityImage->SetSprite(context->GeneralSprite(WordSearch::Utils::GetCommoditySpriteName(rewardItemModel.type)));
  RewardAdsHandshake::View view;
  // Captures this popup, which sits on the same node that the handshake is made on.
  view.granted = [this] { Grant(); };
  _handshake = &RewardAdsHandshake::Make(GetNode(), *context, AdsPlacement::REWARD_ENERGY, RewardSource::ENERGY_ADS,
                                         std::move(view));
  _handshake->SetRewards({rewardItemModel});
  GameServices& services = context->services;
  services.analytics->TrackShowRewardAdsOfferForNoEnergy(services.account->Level() - 1, rewardItemModel.type,
                                                         rewardItemModel.quantity);
}

void PopupRewardAdsViewModel::OnClickWatch() {
  // A press during the closing animation must not start a video for an offer that is going away.
  if (_handshake == nullptr || IsClosing()) return;
  RewardAdsHandshake::StartWatch(*context, *_handshake, nullptr);
  GameServices& services = context->services;
  services.analytics->TrackShowRewardAdsWatchedForNoEnergy(services.account->Level() - 1, rewardItemModel.type,
                                                           rewardItemModel.quantity);
}

// Only the show and the closing happen here; crediting the reward again would pay it twice.
void PopupRewardAdsViewModel::Grant() {
  // Credited by the offer: the energy flies to its bar.
  if (context == nullptr) return;
  INavigator* navigator = context->navigator;
  // Without a reward layer, or when the icon cannot be made, the flight is left out and the popup
  // still closes.
  if (navigator && navigator->RewardLayer()) {
    Node* icon = TransformExtension::InstantiateElement(
        navigator->RewardLayer(), MyTemplateManager::LoadTemplate(CommodityRewardViewModel::kTemplate, *context));
    if (auto* reward = icon ? icon->GetComponent<CommodityRewardViewModel>() : nullptr) {
      // Starts the icon where the offer shows its picture, so the picture itself seems to fly off.
      icon->SetLayoutPosition(commodityImage->GetNode()->LayoutPosition());
      reward->Init(rewardItemModel, 1, false, 1);
      // Credited just now: the bar shows it when the icon lands.
      Node* bar = navigator->GetCurrencyTarget(rewardItemModel.type);
      // The hold is handed over before the flight starts, so that it is in place by the time the
      // icon lands.
      reward->AddHold(HoldAt(bar, rewardItemModel.quantity));
      reward->FlyToTarget(bar, 1);
    }
  }
  Close(false);
}

}  // namespace wg
