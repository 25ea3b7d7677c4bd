// Holds on what a bar shows.
#include "ui/reward/reward_hold.h"

#include <utility>

#include "engine/scene/node.h"
#include "ui/reward/reward_target.h"

namespace wg {

// Carries one share of a bar's held sum and subtracts it once, however often the share changes
// owner. The constructor adds nothing to the sum. A moved-from hold is emptied, so its destructor
// subtracts nothing.
RewardHold::RewardHold(std::weak_ptr<HeldAmount> held, int amount) : _held(std::move(held)), _amount(amount) {}

RewardHold::RewardHold(RewardHold&& other) noexcept : _held(std::move(other._held)), _amount(other._amount) {
  other._held.reset();
  other._amount = 0;
}

RewardHold& RewardHold::operator=(RewardHold&& other) noexcept {
  if (this == &other) return *this;
  // The old share is given back first; overwriting it would leave its amount held for good.
  Release();
  _held = std::move(other._held);
  _amount = other._amount;
  other._held.reset();
  other._amount = 0;
  return *this;
}

void RewardHold::Release() {
  // With 8 held and a share of 5, 3 remain.
  if (const std::shared_ptr<HeldAmount> held = _held.lock()) held->amount -= _amount;
  _held.reset();
  _amount = 0;
}

RewardHold HoldAt(Node* target, int amount) {
  if (target == nullptr || target->IsDestroyed() || amount <= 0) return {};
  for (const auto& component : target->Components()) {
    if (auto* listener = dynamic_cast<IRewardTarget*>(component.get())) return listener->Hold(amount);
  }
  return {};
}

}  // namespace wg
