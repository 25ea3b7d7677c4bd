// What a flying reward tells the bar it lands on (the energy or coin bar pulses and refreshes).
#pragma once

namespace wg {

class IRewardTarget {
 public:
  virtual ~IRewardTarget() = default;
  virtual void OnCollisionEvent() = 0;
};

}  // namespace wg
