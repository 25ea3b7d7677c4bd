// The player's commodities: credit and debit, change events, analytics reports, saving under "in".
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "account/inventory_data_model.h"
#include "core/commodity_model.h"
#include "core/game_config_manager.h"
#include "core/registered_instance.h"
#include "engine/platform/event.h"
#include "engine/platform/key_value_store.h"
#include "services/analytics/analytic_manager.h"

namespace wg {

class InventoryManager : public RegisteredInstance<InventoryManager> {
 public:
  static constexpr const char* kStoreKey = "in";

  // Becomes Instance. The inventory is empty until Init. All four must outlive it; commodities recharge by `clock`.
  InventoryManager(KeyValueStore& store, const GameConfigManager& config, AnalyticManager& analytics,
                   const Clock& clock);
  ~InventoryManager();
  InventoryManager(const InventoryManager&) = delete;
  InventoryManager& operator=(const InventoryManager&) = delete;

  // Called once by the account while it loads.
  void Init(bool isNewPlayer);
  void InitNewPlayerInventory();
  void InitExistPlayerInventory();
  // Stores the inventory under "in"; the account's save writes the store to storage.
  void Save();

  // The quantity after catching up on the recharge; 0 (logged) for a type not held.
  [[nodiscard]] int32_t GetQuantity(CommodityType type);
  // Adds `value` (negative to spend) with no bounds; callers check the balance first.
  // Raises OnCommodityChange and reports an analytics source or sink. Not saved.
  void AdjustCommodity(CommodityType type, int value, std::string_view context, bool waitForCollisionAnim);
  // The live commodity (for countdown views), or null. Stays valid for the manager's life.
  [[nodiscard]] CommodityModel* GetCommodityModel(CommodityType type);

  // (commodity, previous quantity, waitForCollisionAnim): the listener may refresh
  // when a flying reward icon lands rather than at once.
  Event<CommodityModel&, int32_t, bool> OnCommodityChange;

 private:
  void Store(CommodityModel commodity);
  // A new commodity from the configured entry, on this inventory's clock.
  [[nodiscard]] CommodityModel FromConfigured(const CommodityModel& entry) const;

  KeyValueStore& _store;
  const GameConfigManager& _config;
  AnalyticManager& _analytics;
  const Clock& _clock;
  // In insertion order; a later commodity of a type replaces the earlier one in place.
  std::vector<std::unique_ptr<CommodityModel>> _inventory;
  InventoryDataModel _inventoryDataModel;
  std::vector<CommodityDataModel> commodityModels;
};

}  // namespace wg
