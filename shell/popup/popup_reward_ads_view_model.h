// The energy offer: watch a rewarded advertisement for energy. The handshake grants once, the reward flies to
// the energy bar and the popup closes; a failure or a close without reward is a toast and the offer stays.
#pragma once

#include <memory>
#include <optional>

#include "core/reward_item_model.h"
#include "game/rewarded_ad_offer.h"
#include "ui/popup/base_popup_view_model.h"

namespace wg {

struct GameContext;

class Image;
class Label;
class Node;

class PopupRewardAdsViewModel : public BasePopupViewModel {
 public:
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);
  [[nodiscard]] PopupType GetPopupType() const override { return PopupType::POPUP_REWARD_ADS; }
  // Element 0: the RewardItemModel offered.
  void Init(const PopupData& data) override;
  [[nodiscard]] bool CanUseBackButton() const override { return true; }

  void OnClickWatch();
  [[nodiscard]] LevelEndRewardAdsState RewardAdsState() const {
    return _handshake ? _handshake->State() : LevelEndRewardAdsState::NO_ADS;
  }

  Image* commodityImage = nullptr;
  Label* commodityText = nullptr;
  RewardItemModel rewardItemModel{CommodityType::ENERGY, 0};

 private:
  void Grant();
  RewardedAdOffer* _handshake = nullptr;  // on this node, gone with it
};

// "1,234": the thousands separated, as the offer shows its amount.
[[nodiscard]] std::string WithThousandsSeparators(int64_t value);

}  // namespace wg
