// Applying the configuration file onto the defaults.
#include "core/config_data_model.h"

#include "core/commodity_model.h"

namespace wg {

// Layers a JSON object over the defaults a record was constructed with, then answers lookups on
// the result. Apply writes the fields and discards the cached new-player map; NEW_PLAYER_INVENTORY
// rebuilds that map from the list when next asked, while BoostCost reads the price map directly.
// Code that changes NEW_PLAYER_INVENTORY_LIST by hand once the map exists will still be served the
// old one. The special members are defined here because destroying the map needs the full
// CommodityModel type, which the header only declares.
ConfigDataModel::ConfigDataModel() = default;
ConfigDataModel::~ConfigDataModel() = default;

ConfigDataModel::ConfigDataModel(const ConfigDataModel& other) = default;
ConfigDataModel& ConfigDataModel::operator=(const ConfigDataModel& other) = default;

NewPlayerInventoryCache::NewPlayerInventoryCache() = default;
NewPlayerInventoryCache::~NewPlayerInventoryCache() = default;
// Taking nothing from the source lets ConfigDataModel default its own copying although a
// unique_ptr cannot be copied.
NewPlayerInventoryCache::NewPlayerInventoryCache(const NewPlayerInventoryCache&) {}
NewPlayerInventoryCache& NewPlayerInventoryCache::operator=(const NewPlayerInventoryCache&) {
  // The old map was built from a list that the enclosing assignment replaces, so keeping it would
  // serve stale entries.
  map.reset();
  return *this;
}

void ConfigDataModel::Apply(const Json& j) {
  if (!j.is_object()) return;
  using json_detail::ReadMember;
// The member's own name becomes the JSON key, so renaming a member also changes the key it is read
// from.
#define WG_CONFIG_FIELD(name) ReadMember(j, #name, name);
  WG_CONFIG_FIELD(MAX_POINT_PER_LEVEL)
  WG_CONFIG_FIELD(EPISODE_REWARD_PRIZEBOX_ID)
  WG_CONFIG_FIELD(BUTTERFLY_REWARD_PRIZEBOX_ID)
  WG_CONFIG_FIELD(DAILY_GIFT_PRIZEBOX_ID)
  WG_CONFIG_FIELD(LEVEL_REWARD_CONSTANT)
  WG_CONFIG_FIELD(BUTTERFLY_REWARD_PERCENTAGE)
  WG_CONFIG_FIELD(REWARD_ADS_ENERGY)
  WG_CONFIG_FIELD(REWARD_ADS_ENERGY_CAP_PER_DAY)
  WG_CONFIG_FIELD(REWARD_ADS_DOUBLE_DOUBLELEVELEND_CAP_PER_DAY)
  WG_CONFIG_FIELD(BANNER_ADS_UNLOCK_LEVEL)
  WG_CONFIG_FIELD(REWARD_ADS_COIN)
  WG_CONFIG_FIELD(UNLOCK_BOOST_HINT)
  WG_CONFIG_FIELD(UNLOCK_BOOST_CLEAR)
  WG_CONFIG_FIELD(NEW_PLAYER_INVENTORY_LIST)
  WG_CONFIG_FIELD(ADS_PROVIDERS)
  WG_CONFIG_FIELD(RATE_US_DAY_TO_SHOW)
  WG_CONFIG_FIELD(RATE_US_REAPPEAR_INTERVAL)
  WG_CONFIG_FIELD(RATE_US_ENABLE)
  WG_CONFIG_FIELD(TIME_LEVEL_TIME_EACH_WORD)
  WG_CONFIG_FIELD(TIME_WORD_FIRST_WORD_TIME)
  WG_CONFIG_FIELD(TIME_WORD_EXTRA_TIME)
  WG_CONFIG_FIELD(UNLOCK_DAILY_GIFT_LEVEL)
  WG_CONFIG_FIELD(DAILY_QUEST_CONFIG)
  WG_CONFIG_FIELD(ENABLE_NEW_ANDROID_RATE)
  WG_CONFIG_FIELD(FIRST_CHAPTER_LEVEL_LENGTH)
  WG_CONFIG_FIELD(CHAPTER_REWARD_LENGTH)
  WG_CONFIG_FIELD(TIME_CHALLENGE_CONFIG)
#undef WG_CONFIG_FIELD
  // Entries present replace those of the same commodity; the rest keep their defaults.
  if (auto costs = j.find("BOOST_COST_GOLD"); costs != j.end() && costs->is_object()) {
    for (const auto& [name, value] : costs->items()) {
      auto type = EnumFromName<CommodityType>(name);
      // A key may also be the commodity's number: "1" means BOOST_HINT. The empty check is needed
      // because find_first_not_of returns npos for an empty string too, and std::stoi throws on
      // it.
      if (!type && !name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
        type = static_cast<CommodityType>(std::stoi(name));
      }
      // An unknown key, or a value such as 99.5 or "100", leaves the existing price alone.
      if (type && value.is_number_integer()) BOOST_COST_GOLD[*type] = value.get<int32_t>();
    }
  }
  // Fields present replace those of the default record.
  ReadMember(j, "BONUS_WORD_CONFIG", BONUS_WORD_CONFIG);
  // References handed out earlier by NEW_PLAYER_INVENTORY dangle from here on.
  _newPlayerInventory.map.reset();
}

const std::map<CommodityType, CommodityModel>& ConfigDataModel::NEW_PLAYER_INVENTORY() const {
  auto& inventory = _newPlayerInventory.map;
  // Null means not built yet; an absent list yields an empty map, which counts as built.
  if (!inventory) {
    inventory = std::make_unique<std::map<CommodityType, CommodityModel>>();
    if (NEW_PLAYER_INVENTORY_LIST) {
      for (const CommodityDataModel& entry : *NEW_PLAYER_INVENTORY_LIST) {
        const auto type = static_cast<CommodityType>(entry.type);
        inventory->insert_or_assign(type, CommodityModel(type, entry.quantity, entry.maxQuantity, entry.isRechargeable,
                                                         entry.lastRechargeDateMilli, entry.rechargeTimeLeftMilli,
                                                         entry.rechargeTimeForOneItemMilli, true));
      }
    }
  }
  return *inventory;
}

int32_t ConfigDataModel::BoostCost(CommodityType type) const {
  auto it = BOOST_COST_GOLD.find(type);
  return it == BOOST_COST_GOLD.end() ? 0 : it->second;
}

}  // namespace wg
