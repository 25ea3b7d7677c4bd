// The ranges a saved inventory must keep.
#include "account/inventory_data_model.h"

#include <set>

#include "engine/platform/clock.h"

namespace wg {

std::string CheckInventory(const InventoryDataModel& record) {
  std::set<int32_t> types;
  for (std::size_t i = 0; i < record.items.size(); ++i) {
    const CommodityDataModel& item = record.items[i];
    const std::string name = "member \"items[" + std::to_string(i) + "]";
    // Two entries of one commodity: which of them is the player's is anyone's guess.
    if (!types.insert(item.type).second)
      return name + ".type\" lists commodity " + std::to_string(item.type) + " twice";
    if (item.quantity < -kQuantityLimit) return name + ".quantity\" holds " + std::to_string(item.quantity);
    // Negative when an older build wrote it under a clock before 1970: read, not thrown away.
    if (!IsReadableSavedTime(item.lastRechargeDateMilli)) {
      return name + ".lastRechargeDateMilli\" holds " + std::to_string(item.lastRechargeDateMilli);
    }
    if (item.rechargeTimeLeftMilli < 0) {
      return name + ".rechargeTimeLeftMilli\" holds " + std::to_string(item.rechargeTimeLeftMilli);
    }
  }
  return "";
}

}  // namespace wg
