// What a flying reward tells the target it lands on (the energy or coin bar counts up and pulses, a boost button
// shows its new count).
#pragma once

#include "ui/reward/reward_hold.h"

namespace wg {

class IRewardTarget {
 public:
  virtual ~IRewardTarget() = default;
  // An icon has landed (its hold, if any, was released just before).
  virtual void OnCollisionEvent() = 0;
  // Keeps `amount` of a credit already made off the display until the hold goes; none by default.
  [[nodiscard]] virtual RewardHold Hold(int amount) {
    (void)amount;
    return {};
  }
};

}  // namespace wg
