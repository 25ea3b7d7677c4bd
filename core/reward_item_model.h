// One reward handed to the player: the record every reward flow passes around.
#pragma once

#include <cstdint>
#include <vector>

#include "core/game_types.h"

namespace wg {

class PrizeBoxModel;

struct RewardItemModel {
  RewardItemModel(CommodityType type_, int32_t quantity_, const PrizeBoxModel* prizeBox_ = nullptr)
      : type(type_), quantity(quantity_), prizeBox(prizeBox_) {}

  CommodityType type;
  int32_t quantity;
  // The box it came from (owned by the prize-box manager, which lives for the
  // whole run); null for rewards built directly.
  const PrizeBoxModel* prizeBox;
};

// What the reward events report about a list: its first item, or TOTAL and 0 when it is empty.
struct RewardSummary {
  CommodityType type = CommodityType::TOTAL;
  int32_t quantity = 0;
};
[[nodiscard]] inline RewardSummary FirstReward(const std::vector<RewardItemModel>& rewards) {
  if (rewards.empty()) return {};
  return {rewards.front().type, rewards.front().quantity};
}

}  // namespace wg
