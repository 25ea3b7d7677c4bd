// The saved inventory: every commodity's raw record, stored as JSON under "in".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/commodity_data_model.h"
#include "engine/platform/json.h"

namespace wg {

struct InventoryDataModel {
  std::vector<CommodityDataModel> items;
};
WG_JSON_RECORD(InventoryDataModel, items)

// Quantities stay within ±this: the negation of each is a quantity too.
inline constexpr int32_t kQuantityLimit = 2'147'483'647;

// Empty when the saved inventory can be used: no commodity listed twice, quantities
// within ±kQuantityLimit, countdown times not negative. Otherwise names the item and member.
[[nodiscard]] std::string CheckInventory(const InventoryDataModel& record);

}  // namespace wg
