// The energy bar ("3 / 5" and the mm:ss to the next unit) and the coin bar (the short form); both follow the
// inventory's change event, pulse when a flying reward lands, and the energy bar polls for the recharge.
#pragma once

#include <string>

#include "account/inventory_manager.h"
#include "engine/platform/event.h"
#include "engine/platform/vector.h"
#include "engine/scene/component.h"
#include "ui/reward/reward_target.h"

namespace wg {

class Label;
class Node;

class EnergyBarViewModel : public Component, public IRewardTarget {
 public:
  static constexpr Vector2 ENERGY_POS_WITH_TIMER{0, 18};
  static constexpr Vector2 ENERGY_POS_NO_TIMER{0, 0};
  // Subscribes and refreshes once the inventory is handed over.
  void Bind(InventoryManager& inventory);
  void OnDestroy() override;
  void Update(float deltaTime) override;
  void Refresh();
  void OnCollisionEvent() override;
  // "04:05"
  [[nodiscard]] static std::string CountdownText(int64_t millis);

  Label* energyValueText = nullptr;
  Label* timeCooldownText = nullptr;
  Node* timeCooldownGo = nullptr;
  CommodityModel* energyModel = nullptr;
  int32_t tempInt = 0;
  int32_t lastEnergy = 0;

 private:
  Subscription _change;
};

class GoldBarViewModel : public Component, public IRewardTarget {
 public:
  void Bind(InventoryManager& inventory);
  void OnDestroy() override;
  void Refresh();
  void OnCollisionEvent() override;
  Label* goldText = nullptr;

 private:
  InventoryManager* _inventory = nullptr;
  Subscription _change;
};

}  // namespace wg
