// The energy bar ("3 / 5" and the mm:ss to the next unit) and the coin bar (the short form); both follow the
// inventory's change event, keep back what is still flying to them, count up and pulse when a flying reward
// lands, and the energy bar polls for the recharge.
#pragma once

#include <memory>
#include <string>

#include "account/inventory_manager.h"
#include "engine/platform/event.h"
#include "engine/platform/vector.h"
#include "engine/scene/component.h"
#include "ui/reward/reward_target.h"

namespace wg {

class Label;
class Node;

// The number a bar shows: the stored amount less what is still flying to it. It follows the stored amount at
// once, except that what a landing (or a hold let go) adds rolls up over ROLL_SECONDS.
class ShownCount {
 public:
  static constexpr float ROLL_SECONDS = 0.4f;
  ShownCount() : _held(std::make_shared<HeldAmount>()) {}
  [[nodiscard]] RewardHold Hold(int amount);
  // Moves the shown number on by `deltaSeconds` toward `stored` less the held amount.
  void Step(int stored, float deltaSeconds);
  [[nodiscard]] int Shown() const { return _shown; }
  [[nodiscard]] int Held() const { return _held->amount; }
  [[nodiscard]] bool IsRolling() const { return _rolling; }

 private:
  std::shared_ptr<HeldAmount> _held;
  int _lastHeld = 0;
  int _shown = 0;
  bool _started = false;
  bool _rolling = false;
  int _rollFrom = 0;
  float _rollTime = 0;
};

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
  [[nodiscard]] RewardHold Hold(int amount) override;
  // "04:05"
  [[nodiscard]] static std::string CountdownText(int64_t millis);
  [[nodiscard]] int ShownEnergy() const { return _count.Shown(); }

  Label* energyValueText = nullptr;
  Label* timeCooldownText = nullptr;
  Node* timeCooldownGo = nullptr;
  CommodityModel* energyModel = nullptr;
  int32_t tempInt = 0;
  int32_t lastEnergy = 0;

 private:
  void Show(float deltaSeconds);
  ShownCount _count;
  Subscription _change;
};

class GoldBarViewModel : public Component, public IRewardTarget {
 public:
  void Bind(InventoryManager& inventory);
  void OnDestroy() override;
  void Update(float deltaTime) override;
  void Refresh();
  void OnCollisionEvent() override;
  [[nodiscard]] RewardHold Hold(int amount) override;
  [[nodiscard]] int ShownCoins() const { return _count.Shown(); }
  Label* goldText = nullptr;

 private:
  void Show(float deltaSeconds);
  InventoryManager* _inventory = nullptr;
  ShownCount _count;
  Subscription _change;
};

}  // namespace wg
