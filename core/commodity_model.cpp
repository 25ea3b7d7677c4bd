// Commodity recharge: one unit per whole period up to the maximum, caught up on every read.
#include "core/commodity_model.h"

#include <algorithm>
#include <cstdint>

#include "core/word_search_utils.h"

namespace wg {

CommodityModel::CommodityModel(const CommodityDataModel& saved, const CommodityModel* configured, const Clock& clock)
    : type(static_cast<CommodityType>(saved.type)),
      maxQuantity(saved.maxQuantity),
      isRechargeable(saved.isRechargeable),
      lastRechargeDateMilli(saved.lastRechargeDateMilli),
      rechargeTimeLeftMilli(saved.rechargeTimeLeftMilli),
      rechargeTimeForOneItemMilli(saved.rechargeTimeForOneItemMilli),
      _quantity(saved.quantity),
      _clock(&clock) {
  if (configured) {
    maxQuantity = configured->maxQuantity;
    isRechargeable = configured->isRechargeable;
    rechargeTimeForOneItemMilli = configured->rechargeTimeForOneItemMilli;
  }
}

CommodityModel::CommodityModel(CommodityType type_, int32_t quantity_, int32_t maxQuantity_, bool isRechargeable_,
                               int64_t lastRechargeDateMilli_, int64_t rechargeTimeLeftMilli_,
                               int64_t rechargeTimeForOneItemMilli_, bool isStaticData,
                               const CommodityModel* configured, const Clock* clock)
    : type(type_),
      maxQuantity(maxQuantity_),
      isRechargeable(isRechargeable_),
      lastRechargeDateMilli(lastRechargeDateMilli_),
      rechargeTimeLeftMilli(rechargeTimeLeftMilli_),
      rechargeTimeForOneItemMilli(rechargeTimeForOneItemMilli_),
      _quantity(quantity_),
      _clock(clock) {
  if (!isStaticData && configured) maxQuantity = configured->maxQuantity;
}

int32_t CommodityModel::Quantity() {
  RechargeCommodity();
  return _quantity;
}

bool CommodityModel::IsCapped() const { return maxQuantity != -1 && _quantity >= maxQuantity; }

void CommodityModel::RechargeCommodity() {
  if (!isRechargeable || IsCapped() || !_clock) return;
  const int64_t now = WordSearch::Utils::GetCurrentUtcLong(*_clock);
  if (lastRechargeDateMilli == 0) {
    lastRechargeDateMilli = now;
    rechargeTimeLeftMilli = rechargeTimeForOneItemMilli;
    return;
  }
  // A saved time far off (a corrupt record) must not overflow the subtraction.
  int64_t elapsed = 0;
  if (__builtin_sub_overflow(now, lastRechargeDateMilli, &elapsed)) elapsed = now < 0 ? 0 : INT64_MAX;
  if (elapsed > 0) {
    if (elapsed < rechargeTimeLeftMilli) {
      rechargeTimeLeftMilli -= elapsed;
    } else if (rechargeTimeForOneItemMilli > 0) {
      // The unit in progress arrives, and every unit uses up a whole period of the
      // elapsed time (not the time that was left), so what remains after the first
      // unit pays one more unit per whole period. Counted, not looped, so a long
      // absence with no maximum costs nothing.
      const int64_t period = rechargeTimeForOneItemMilli;
      const int64_t rest = elapsed - period;
      const int64_t units = 1 + (rest > 0 ? rest / period : 0);
      const int64_t remainder = rest > 0 ? rest % period : 0;
      const int64_t limit = maxQuantity == -1 ? INT32_MAX : maxQuantity;
      const int64_t room = std::max<int64_t>(0, limit - _quantity);
      if (units >= room && maxQuantity != -1) {
        // Capped on the way: step 6 clears the countdown.
        _quantity = static_cast<int32_t>(_quantity + room);
      } else {
        _quantity = static_cast<int32_t>(_quantity + std::min(units, room));
        rechargeTimeLeftMilli = remainder > 0 ? period - remainder : period;
      }
    }
    // A period of zero or less would grant units without end; it recharges nothing.
  }
  if (IsCapped()) {
    lastRechargeDateMilli = 0;
    rechargeTimeLeftMilli = 0;
  } else {
    lastRechargeDateMilli = now;
  }
}

const CommodityDataModel& CommodityModel::ToRawData() {
  _commodityDataModel.type = static_cast<int32_t>(type);
  _commodityDataModel.quantity = _quantity;
  _commodityDataModel.maxQuantity = maxQuantity;
  _commodityDataModel.isRechargeable = isRechargeable;
  _commodityDataModel.lastRechargeDateMilli = lastRechargeDateMilli;
  _commodityDataModel.rechargeTimeLeftMilli = rechargeTimeLeftMilli;
  _commodityDataModel.rechargeTimeForOneItemMilli = rechargeTimeForOneItemMilli;
  return _commodityDataModel;
}

CommodityModel CommodityModel::Clone() {
  RechargeCommodity();
  return CommodityModel(type, _quantity, maxQuantity, isRechargeable, lastRechargeDateMilli, rechargeTimeLeftMilli,
                        rechargeTimeForOneItemMilli, true, nullptr, _clock);
}

}  // namespace wg
