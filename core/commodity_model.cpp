// Commodity recharge: one unit per whole period up to the maximum, caught up on every read.
#include "core/commodity_model.h"

#include "core/game_config_manager.h"
#include "core/word_search_utils.h"

namespace wg {
namespace {
const CommodityModel* ConfiguredEntry(CommodityType type) {
  const GameConfigManager* config = GameConfigManager::Instance();
  if (!config) return nullptr;
  const auto& entries = config->ConfigDataModel().NEW_PLAYER_INVENTORY();
  auto it = entries.find(type);
  return it == entries.end() ? nullptr : &it->second;
}
}  // namespace

CommodityModel::CommodityModel(const CommodityDataModel& saved)
    : type(static_cast<CommodityType>(saved.type)),
      maxQuantity(saved.maxQuantity),
      isRechargeable(saved.isRechargeable),
      lastRechargeDateMilli(saved.lastRechargeDateMilli),
      rechargeTimeLeftMilli(saved.rechargeTimeLeftMilli),
      rechargeTimeForOneItemMilli(saved.rechargeTimeForOneItemMilli),
      _quantity(saved.quantity) {
  if (const CommodityModel* configured = ConfiguredEntry(type)) {
    maxQuantity = configured->maxQuantity;
    isRechargeable = configured->isRechargeable;
    rechargeTimeForOneItemMilli = configured->rechargeTimeForOneItemMilli;
  }
}

CommodityModel::CommodityModel(CommodityType type_, int32_t quantity_, int32_t maxQuantity_, bool isRechargeable_,
                               int64_t lastRechargeDateMilli_, int64_t rechargeTimeLeftMilli_,
                               int64_t rechargeTimeForOneItemMilli_, bool isStaticData)
    : type(type_),
      maxQuantity(maxQuantity_),
      isRechargeable(isRechargeable_),
      lastRechargeDateMilli(lastRechargeDateMilli_),
      rechargeTimeLeftMilli(rechargeTimeLeftMilli_),
      rechargeTimeForOneItemMilli(rechargeTimeForOneItemMilli_),
      _quantity(quantity_) {
  if (!isStaticData) {
    if (const CommodityModel* configured = ConfiguredEntry(type)) maxQuantity = configured->maxQuantity;
  }
}

int32_t CommodityModel::quantity() {
  RechargeCommodity();
  return _quantity;
}

bool CommodityModel::IsCapped() const { return maxQuantity != -1 && _quantity >= maxQuantity; }

void CommodityModel::RechargeCommodity() {
  if (!isRechargeable || IsCapped()) return;
  const int64_t now = WordSearch::Utils::GetCurrentUtcLong();
  if (lastRechargeDateMilli == 0) {
    lastRechargeDateMilli = now;
    rechargeTimeLeftMilli = rechargeTimeForOneItemMilli;
    return;
  }
  int64_t elapsed = now - lastRechargeDateMilli;
  while (elapsed > 0) {
    if (elapsed < rechargeTimeLeftMilli) {
      rechargeTimeLeftMilli -= elapsed;
      break;
    }
    if (IsCapped()) {
      rechargeTimeLeftMilli = 0;
      break;
    }
    if (rechargeTimeForOneItemMilli <= 0) {
      // A period of zero would grant units without end; treat it as "no recharge".
      break;
    }
    ++_quantity;
    rechargeTimeLeftMilli = rechargeTimeForOneItemMilli;
    elapsed -= rechargeTimeForOneItemMilli;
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
                        rechargeTimeForOneItemMilli, false);
}

}  // namespace wg
