// One live commodity of the inventory, with its lazy recharge over time.
#pragma once

#include <cstdint>

#include "core/commodity_data_model.h"
#include "core/game_types.h"
#include "engine/platform/clock.h"

namespace wg {

class CommodityModel {
 public:
  // Rebuilds a saved commodity; its maximum, rechargeability and period come
  // from `configured`, the new-player entry of its type (when there is one). It recharges by `clock`.
  CommodityModel(const CommodityDataModel& saved, const CommodityModel* configured, const Clock& clock);
  // Every member from its argument; the maximum is taken from `configured`
  // unless `isStaticData` (the configuration's own entries are static). Without a clock it never recharges,
  // as the configuration's entries, which know no time.
  CommodityModel(CommodityType type, int32_t quantity, int32_t maxQuantity, bool isRechargeable,
                 int64_t lastRechargeDateMilli, int64_t rechargeTimeLeftMilli, int64_t rechargeTimeForOneItemMilli,
                 bool isStaticData, const CommodityModel* configured = nullptr, const Clock* clock = nullptr);
  // The clock a copy of a configured entry recharges by.
  void UseClock(const Clock& clock) { _clock = &clock; }

  // Reading the quantity first catches up on the recharge.
  [[nodiscard]] int32_t Quantity();
  void SetQuantity(int32_t value) { _quantity = value; }
  // The stored quantity, without a recharge.
  [[nodiscard]] int32_t StoredQuantity() const { return _quantity; }

  void RechargeCommodity();
  [[nodiscard]] bool IsCapped() const;
  const CommodityDataModel& ToRawData();
  // Recharges the source first, then copies it with its maximum and its clock.
  [[nodiscard]] CommodityModel Clone();

  CommodityType type = CommodityType::ENERGY;
  int32_t maxQuantity = -1;
  bool isRechargeable = false;
  int64_t lastRechargeDateMilli = 0;
  int64_t rechargeTimeLeftMilli = 0;
  int64_t rechargeTimeForOneItemMilli = 0;

 private:
  int32_t _quantity = 0;
  CommodityDataModel _commodityDataModel;
  const Clock* _clock = nullptr;
};

}  // namespace wg
