// The saved inventory: every commodity's raw record, stored as JSON under "in".
#pragma once

#include <vector>

#include "core/commodity_data_model.h"
#include "engine/platform/json.h"

namespace wg {

struct InventoryDataModel {
  std::vector<CommodityDataModel> items;
};
WG_JSON_RECORD(InventoryDataModel, items)

}  // namespace wg
