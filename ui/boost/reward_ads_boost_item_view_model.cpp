// The coins-for-an-advertisement button.
#include "ui/boost/reward_ads_boost_item_view_model.h"

#include "account/account_manager.h"
#include "account/inventory_manager.h"
#include "core/game_config_manager.h"
#include "core/localization_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "services/ads/my_ads_manager.h"
#include "services/analytics/analytic_manager.h"
#include "ui/assets/my_template_manager.h"
#include "ui/boost/boost_view_model.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "ui/reward/reward_ads_handshake.h"
#include "ui/widgets/ui_builders.h"

namespace wg {

// Attaches the derived component first: the base Build then finds it instead of adding a plain
// item, and its virtual calls reach this class. The inventory is therefore not followed, and a
// press goes to the OnClick below.
RewardAdsBoostItemViewModel* RewardAdsBoostItemViewModel::Build(Node* node, GameType gameType, BoostViewModel* panel,
                                                                GameContext* context) {
  auto* item = node->AddComponent<RewardAdsBoostItemViewModel>();
  // The base builds the same face (found through this component); the coin is its icon.
  BoostItemViewModel::Build(node, CommodityType::COIN, gameType, panel, context);
  Ui::AddLabel(node, "AdsLabel", "AD", {-kWidth / 2 + 34, kHeight / 2 - 26}, {70, 36}, 36,
               Look::Colors().secondaryOnPanel);
  return item;
}

// The offer lives on this node, so only the pointer is dropped here, not the object.
void RewardAdsBoostItemViewModel::OnDestroy() {
  _handshake = nullptr;
  BoostItemViewModel::OnDestroy();
}

LevelEndRewardAdsState RewardAdsBoostItemViewModel::RewardAdsState() const {
  return _handshake ? _handshake->State() : LevelEndRewardAdsState::NO_ADS;
}

// Ignores the lock argument, since this button has no locked state. The label shows the reward
// with a plus, so 25 coins read "+25", and "+0" without a context. UpdateCostUI is empty in this
// class, which keeps the base from replacing that text with a price or showing the coins held as a
// count.
void RewardAdsBoostItemViewModel::UpdateUI(bool) {
  isLocked = false;
  lockIcon->GetNode()->SetActive(false);
  boostQuantityGo->SetActive(false);
  goldCostView->SetActive(true);
  backgroundImage->SetColor(UnlockedFaceColor());
  const int32_t coins = context ? context->services.config->ConfigDataModel().REWARD_ADS_COIN : 0;
  goldText->SetText("+" + std::to_string(coins));
}

// Replaces the base press entirely: no level session is asked and nothing is paid.
void RewardAdsBoostItemViewModel::OnClick() {
  if (context == nullptr) return;
  GameServices& services = context->services;
  // The reward is stored in a member because Grant runs later and must fly the amount this press
  // offered.
  rewardItemModel = RewardItemModel(CommodityType::COIN, services.config->ConfigDataModel().REWARD_ADS_COIN);
  // Made on the first press and reused afterwards. Its callback captures this item.
  if (_handshake == nullptr) {
    _handshake = &RewardAdsHandshake::Make(GetNode(), *context, AdsPlacement::REWARD_COIN, RewardSource::COIN_ADS,
                                           {[this] { Grant(); }, {}});
  }
  // One advertisement per press: a second one starts again from its showing and pays again.
  _handshake->Restart();
  // A configured amount of 0 or less is passed as an empty list, not as a reward of nothing.
  _handshake->SetRewards(rewardItemModel.quantity > 0 ? std::vector<RewardItemModel>{rewardItemModel}
                                                      : std::vector<RewardItemModel>{});
  RewardAdsHandshake::StartWatch(*context, *_handshake, nullptr);
  services.analytics->TrackWatchRewardAdsOfferForCoin(services.account->WordStackLevel() - 1, rewardItemModel.type,
                                                      rewardItemModel.quantity);
}

void RewardAdsBoostItemViewModel::Grant() {
  // Credited by the offer: the coins fly to their bar.
  if (context == nullptr) return;
  // Only the animation is done here, so without a navigator, a reward layer or a usable template
  // the method ends quietly and the credit stands.
  INavigator* navigator = context->navigator;
  if (navigator && navigator->RewardLayer()) {
    Node* icon = TransformExtension::InstantiateElement(
        navigator->RewardLayer(), MyTemplateManager::LoadTemplate(CommodityRewardViewModel::kTemplate, *context));
    if (auto* reward = icon ? icon->GetComponent<CommodityRewardViewModel>() : nullptr) {
      // The flight starts at this button, so the position is set before FlyToTarget.
      icon->SetLayoutPosition(GetNode()->LayoutPosition());
      reward->Init(rewardItemModel, 1, false, 0.2f);
      // Credited just now: the bar shows it when the icon lands.
      Node* bar = navigator->GetCurrencyTarget(rewardItemModel.type);
      // The hold covers the same amount on the same bar the icon flies to, and is attached before
      // the flight starts so that it is in place for the whole way.
      reward->AddHold(HoldAt(bar, rewardItemModel.quantity));
      reward->FlyToTarget(bar, 0.5f);
    }
  }
}

}  // namespace wg
