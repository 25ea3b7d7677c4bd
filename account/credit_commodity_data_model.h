// A commodity type and amount shown in a reward offer.
#pragma once

#include <cstdint>

#include "core/game_types.h"
#include "engine/platform/json.h"

namespace wg {

struct CreditCommodityDataModel {
  CreditCommodityDataModel() = default;
  CreditCommodityDataModel(CommodityType type_, int32_t quantity_) : type(type_), _quantity(quantity_) {}

  [[nodiscard]] CommodityType Type() const { return type; }
  // The amount held by the constructor, or the `quantity` member when none was held.
  [[nodiscard]] int32_t Quantity() const { return _quantity != 0 ? _quantity : quantity; }

  CommodityType type = CommodityType::COIN;
  int32_t quantity = 0;

 private:
  int32_t _quantity = 0;
};
WG_JSON_RECORD(CreditCommodityDataModel, type, quantity)

}  // namespace wg
