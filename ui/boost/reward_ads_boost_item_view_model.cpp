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
#include "ui/widgets/ui_builders.h"

namespace wg {

RewardAdsBoostItemViewModel* RewardAdsBoostItemViewModel::Build(Node* node, GameType gameType, BoostViewModel* panel,
                                                                GameContext* context) {
  auto* item = node->AddComponent<RewardAdsBoostItemViewModel>();
  // The base builds the same face (found through this component); the coin is its icon.
  BoostItemViewModel::Build(node, CommodityType::COIN, gameType, panel, context);
  Ui::AddLabel(node, "AdsLabel", "AD", {-kWidth / 2 + 34, kHeight / 2 - 26}, {70, 44}, 36, Look::kActionSecondary);
  return item;
}

void RewardAdsBoostItemViewModel::OnEnable() {
  if (_handshake) _handshake->Listen(true);
}

void RewardAdsBoostItemViewModel::OnDisable() {
  if (_handshake) _handshake->Listen(false);
}

void RewardAdsBoostItemViewModel::OnDestroy() {
  _handshake.reset();
  BoostItemViewModel::OnDestroy();
}

LevelEndRewardAdsState RewardAdsBoostItemViewModel::RewardAdsState() const {
  return _handshake ? _handshake->State() : LevelEndRewardAdsState::NO_ADS;
}

void RewardAdsBoostItemViewModel::UpdateUI(bool) {
  isLocked = false;
  lockIcon->GetNode()->SetActive(false);
  boostQuantityGo->SetActive(false);
  goldCostView->SetActive(true);
  backgroundImage->SetColor(BACKGROUND_UNLOCK_COLOR);
  const int32_t coins = context ? context->services.config->ConfigDataModel().REWARD_ADS_COIN : 0;
  goldText->SetText("+" + std::to_string(coins));
}

void RewardAdsBoostItemViewModel::OnClick() {
  if (context == nullptr) return;
  GameServices& services = context->services;
  rewardItemModel = RewardItemModel(CommodityType::COIN, services.config->ConfigDataModel().REWARD_ADS_COIN);
  context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  INavigator* navigator = context->navigator;
  const std::string title = services.localization->GetLocalizedValue("TexAdsFail");
  RewardAdsHandshake::Handlers handlers;
  handlers.grant = [this] { Grant(); };
  handlers.adError = [navigator, title](const std::string& description) {
    if (navigator) navigator->ShowToastNotification(NotificationToastType::SHOW_ADS_ERROR, title, description);
  };
  BoostViewModel* panel = boostViewModel;
  handlers.hideLoading = [panel] {
    if (panel) panel->ShowLoading(false);
  };
  _handshake = std::make_unique<RewardAdsHandshake>(*services.ads, GetNode(), AdsPlacement::REWARD_COIN,
                                                    services.localization->GetLocalizedValue("TexAdsCancel"), handlers);
  _handshake->Listen(IsActiveAndEnabled());
  if (panel) panel->ShowLoading(true);
  services.ads->ShowRewardAds(AdsPlacement::REWARD_COIN);
  services.analytics->TrackWatchRewardAdsOfferForCoin(services.account->WordStackLevel() - 1, rewardItemModel.type,
                                                      rewardItemModel.quantity);
}

void RewardAdsBoostItemViewModel::Grant() {
  if (context == nullptr) return;
  if (rewardItemModel.quantity > 0)
    context->services.inventory->AdjustCommodity(rewardItemModel.type, rewardItemModel.quantity, "ads_coin", false);
  INavigator* navigator = context->navigator;
  if (navigator && navigator->RewardLayer()) {
    Node* icon = TransformExtension::InstantiateElement(
        navigator->RewardLayer(), MyTemplateManager::LoadTemplate(CommodityRewardViewModel::kTemplate, *context));
    if (auto* reward = icon ? icon->GetComponent<CommodityRewardViewModel>() : nullptr) {
      icon->SetLayoutPosition(GetNode()->LayoutPosition());
      reward->Init(rewardItemModel, 1, false, 0.2f);
      // Credited just now: the bar shows it when the icon lands.
      Node* bar = navigator->GetCurrencyTarget(rewardItemModel.type);
      reward->AddHold(HoldAt(bar, rewardItemModel.quantity));
      reward->FlyToTarget(bar, 0.5f);
    }
  }
}

}  // namespace wg
