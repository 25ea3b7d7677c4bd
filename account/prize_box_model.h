// A live prize box: opening it draws one weighted entry and a quantity within its bounds.
#pragma once

#include <vector>

#include "account/prize_box_data_model.h"
#include "core/reward_item_model.h"
#include "engine/platform/random.h"

namespace wg {

class PrizeBoxModel {
 public:
  explicit PrizeBoxModel(PrizeBoxDataModel data_) : data(std::move(data_)) {}

  // Exactly one item, drawn from `random`; none for a box with no entries.
  [[nodiscard]] std::vector<RewardItemModel> Open(RandomSource& random) const;

  PrizeBoxDataModel data;
};

}  // namespace wg
