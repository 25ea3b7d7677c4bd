// Opening a prize box with the random source its owner hands it.
#include "account/prize_box_model.h"

#include <limits>

#include "core/word_search_utils.h"
#include "engine/platform/random.h"

namespace wg {

std::vector<RewardItemModel> PrizeBoxModel::Open(RandomSource& random) const {
  if (data.items.empty()) return {};
  const PrizeBoxItemDataModel& item = WordSearch::Utils::GetRandomRewardByWeight(data.items, random);
  // Both bounds are included; a reversed pair gives the minimum.
  int quantity = item.minQuantity;
  if (item.maxQuantity > item.minQuantity) {
    const bool canInclude = item.maxQuantity < std::numeric_limits<int>::max();
    quantity = random.Range(item.minQuantity, canInclude ? item.maxQuantity + 1 : item.maxQuantity);
  }
  return {RewardItemModel(item.type, quantity, this)};
}

}  // namespace wg
