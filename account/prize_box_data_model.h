// The definition of a prize box (shipped data): weighted entries with quantity bounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "engine/platform/json.h"

namespace wg {

struct PrizeBoxItemDataModel {
  CommodityType type = CommodityType::COIN;
  int32_t minQuantity = 0;  // inclusive
  int32_t maxQuantity = 0;  // inclusive
  int32_t weight = 0;       // relative chance
};
WG_JSON_RECORD(PrizeBoxItemDataModel, type, minQuantity, maxQuantity, weight)

struct PrizeBoxDataModel {
  std::string id;  // compared exactly, case-sensitive
  std::vector<PrizeBoxItemDataModel> items;
};
WG_JSON_RECORD(PrizeBoxDataModel, id, items)

}  // namespace wg
