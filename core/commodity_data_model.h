// The raw form of a commodity: the saved inventory item and the configured new-player entry.
#pragma once

#include <cstdint>

#include "core/game_types.h"
#include "engine/platform/json.h"

namespace wg {

struct CommodityDataModel {
  int32_t type = 0;
  int32_t quantity = 0;
  int32_t maxQuantity = -1;
  bool isRechargeable = false;
  int64_t lastRechargeDateMilli = 0;
  int64_t rechargeTimeLeftMilli = 0;
  int64_t rechargeTimeForOneItemMilli = 0;
};

// `type` is stored as a number; the configuration may also name it.
inline void to_json(Json& j, const CommodityDataModel& m) {
  j = Json{{"type", m.type},
           {"quantity", m.quantity},
           {"maxQuantity", m.maxQuantity},
           {"isRechargeable", m.isRechargeable},
           {"lastRechargeDateMilli", m.lastRechargeDateMilli},
           {"rechargeTimeLeftMilli", m.rechargeTimeLeftMilli},
           {"rechargeTimeForOneItemMilli", m.rechargeTimeForOneItemMilli}};
}
inline void from_json(const Json& j, CommodityDataModel& m) {
  if (!j.is_object()) return;
  if (auto it = j.find("type"); it != j.end()) {
    if (auto type = EnumFromJson<CommodityType>(*it)) m.type = static_cast<int32_t>(*type);
  }
  json_detail::ReadMember(j, "quantity", m.quantity);
  json_detail::ReadMember(j, "maxQuantity", m.maxQuantity);
  json_detail::ReadMember(j, "isRechargeable", m.isRechargeable);
  json_detail::ReadMember(j, "lastRechargeDateMilli", m.lastRechargeDateMilli);
  json_detail::ReadMember(j, "rechargeTimeLeftMilli", m.rechargeTimeLeftMilli);
  json_detail::ReadMember(j, "rechargeTimeForOneItemMilli", m.rechargeTimeForOneItemMilli);
}

}  // namespace wg
