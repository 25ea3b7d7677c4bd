// The panel's last button: coins for watching a rewarded advertisement, through the shared handshake, with
// the loading overlay while the advertisement is asked for and the coins flying to the top bar once granted.
#pragma once

#include "core/reward_item_model.h"
#include "game/rewarded_ad_offer.h"
#include "ui/boost/boost_item_view_model.h"

namespace wg {

class RewardAdsBoostItemViewModel : public BoostItemViewModel {
 public:
  static RewardAdsBoostItemViewModel* Build(Node* node, GameType gameType, BoostViewModel* panel, GameContext* context);

  void OnDestroy() override;
  void UpdateUI(bool isUnlocked) override;
  void UpdateCostUI() override {}
  void OnClick() override;
  [[nodiscard]] bool FollowsInventory() const override { return false; }

  // The state of the advertisement asked for last (NO_ADS before the first).
  [[nodiscard]] LevelEndRewardAdsState RewardAdsState() const;

  RewardItemModel rewardItemModel{CommodityType::COIN, 0};

 private:
  void Grant();
  RewardedAdOffer* _handshake = nullptr;  // on this node, gone with it
};

}  // namespace wg
