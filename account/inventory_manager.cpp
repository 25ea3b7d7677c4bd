// Inventory loading, saving, credit and debit.
#include "account/inventory_manager.h"

#include <algorithm>
#include <limits>

#include "engine/platform/log.h"
#include "engine/platform/saved_record.h"

namespace wg {
namespace {
// The commodities every inventory holds, in the order a new player's are created.
constexpr CommodityType kNewPlayerOrder[] = {CommodityType::ENERGY, CommodityType::BOOST_HINT,
                                             CommodityType::BOOST_CLEAR, CommodityType::BOOST_SHUFFLE,
                                             CommodityType::COIN};
}  // namespace

// Holds one live commodity per type, filled by Init either from the configured new-player entries
// or from the saved record with gaps filled from the configuration. Balance changes then go
// through AdjustCommodity, which updates the commodity, tells the listeners and reports to
// analytics, in that order. Save turns the live commodities back into raw records in the key-value
// store but does not write that store to storage.
InventoryManager::InventoryManager(KeyValueStore& store, const GameConfigManager& config, AnalyticManager& analytics,
                                   const Clock& clock)
    : _store(store), _config(config), _analytics(analytics), _clock(clock) {
  RegisterInstance();
}

InventoryManager::~InventoryManager() { UnregisterInstance(); }

void InventoryManager::Init(bool isNewPlayer) {
  if (isNewPlayer) {
    InitNewPlayerInventory();
  } else {
    InitExistPlayerInventory();
  }
}

// An existing commodity is overwritten in place, so pointers handed out by GetCommodityModel stay
// valid and a type never appears twice.
void InventoryManager::Store(CommodityModel commodity) {
  if (CommodityModel* existing = GetCommodityModel(commodity.type)) {
    *existing = commodity;
  } else {
    _inventory.push_back(std::make_unique<CommodityModel>(commodity));
  }
}

// Works on a copy, so the shared configured entry is never altered by play.
CommodityModel InventoryManager::FromConfigured(const CommodityModel& entry) const {
  CommodityModel copy = entry;
  copy.UseClock(_clock);
  return copy.Clone();
}

void InventoryManager::InitNewPlayerInventory() {
  const auto& entries = _config.ConfigDataModel().NEW_PLAYER_INVENTORY();
  for (CommodityType type : kNewPlayerOrder) {
    auto it = entries.find(type);
    if (it == entries.end()) {
      Log::Error("InventoryManager: no new-player entry for " + EnumName(type));
      // A type skipped here is simply not held: GetQuantity then reports 0 and AdjustCommodity
      // ignores it.
      continue;
    }
    Store(FromConfigured(it->second));
  }
}

void InventoryManager::InitExistPlayerInventory() {
  const auto& entries = _config.ConfigDataModel().NEW_PLAYER_INVENTORY();
  // Starts from an empty list, so when nothing usable is read, the last loop supplies every
  // configured commodity.
  _inventoryDataModel = InventoryDataModel();
  // A corrupt inventory is kept aside by the reader; the player starts from the configured one.
  (void)ReadSavedRecordInto(_store, kStoreKey, _inventoryDataModel, CheckInventory);
  for (const CommodityDataModel& item : _inventoryDataModel.items) {
    const auto type = static_cast<CommodityType>(item.type);
    // The type is a raw number from the saved text and may match no configured entry; this check
    // keeps at() below from throwing. A skipped item also disappears from the record at the next
    // Save, which lists only live commodities.
    if (!entries.contains(type)) {
      Log::Warning("InventoryManager: saved item of type " + std::to_string(item.type) +
                   " has no configured entry; skipped");
      continue;
    }
    Store(CommodityModel(item, &entries.at(type), _clock));
  }
  // Adds configured commodities that the saved record lacks, for example a type introduced after
  // it was written. Types already loaded are passed over, so saved balances are not reset.
  for (int t = 0; t < static_cast<int>(CommodityType::TOTAL); ++t) {
    const auto type = static_cast<CommodityType>(t);
    if (GetCommodityModel(type)) continue;
    auto it = entries.find(type);
    if (it != entries.end()) Store(FromConfigured(it->second));
  }
}

void InventoryManager::Save() {
  // Rebuilt from scratch each time; without the clear, every save would append the whole inventory
  // again.
  commodityModels.clear();
  for (const auto& commodity : _inventory) commodityModels.push_back(commodity->ToRawData());
  _inventoryDataModel.items = commodityModels;
  Json json;
  to_json(json, _inventoryDataModel);
  StoreSavedRecord(_store, kStoreKey, json, "InventoryManave=Save== ");
}

int32_t InventoryManager::GetQuantity(CommodityType type) {
  if (CommodityModel* commodity = GetCommodityModel(type)) return commodity->Quantity();
  Log::Error("InventoryManager GetQuantity error: " + EnumName(type) + " not exist!");
  return 0;
}

void InventoryManager::AdjustCommodity(CommodityType type, int value, std::string_view context,
                                       bool waitForCollisionAnim) {
  CommodityModel* commodity = GetCommodityModel(type);
  if (!commodity) return;
  // Read before the change so that listeners receive the old balance next to the updated
  // commodity.
  const int32_t previous = commodity->Quantity();
  // Unbounded by design, but saturated at ±kQuantityLimit rather than wrapped (INT32_MIN has no negation).
  const int64_t sum = static_cast<int64_t>(previous) + value;
  // The sum is taken in 64 bits so it cannot overflow before the clamp: 2,147,483,640 plus 100
  // becomes 2,147,483,647.
  const auto balance = static_cast<int32_t>(std::clamp<int64_t>(sum, -kQuantityLimit, kQuantityLimit));
  commodity->SetQuantity(balance);
  OnCommodityChange.Invoke(*commodity, previous, waitForCollisionAnim);
  // Analytics gets the requested amount next to the resulting balance, so the two can differ when
  // the balance was clamped. A value of 0 takes the sink branch with 0 spent.
  if (value > 0) {
    _analytics.TrackResourceSource(type, value, balance, context);
  } else {
    // INT32_MIN has no negation: the amount spent is reported saturated as well.
    const auto spent = static_cast<int>(std::min<int64_t>(-static_cast<int64_t>(value), kQuantityLimit));
    _analytics.TrackResourceSink(type, spent, balance, context);
  }
}

CommodityModel* InventoryManager::GetCommodityModel(CommodityType type) {
  for (const auto& commodity : _inventory) {
    // The commodity is owned through a unique_ptr, so the returned address survives growth of the
    // vector.
    if (commodity->type == type) return commodity.get();
  }
  return nullptr;
}

}  // namespace wg
