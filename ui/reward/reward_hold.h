// What a bar keeps back while a reward flies to it: the amount is credited and saved at once, but the bar shows
// it only when the icon lands, so no bar shows a prize before the player sees it won.
#pragma once

#include <memory>

namespace wg {

class Node;

// The sum a bar keeps back: every hold of that bar adds to it while it lasts.
struct HeldAmount {
  int amount = 0;
};

// One flight's share of a bar's held amount. It goes when the icon lands, or with whatever owns it (a popup
// closed mid-flight): either way the bar catches up, so nothing is lost. Safe to outlive its bar.
class RewardHold {
 public:
  RewardHold() = default;
  RewardHold(std::weak_ptr<HeldAmount> held, int amount);
  RewardHold(RewardHold&& other) noexcept;
  RewardHold& operator=(RewardHold&& other) noexcept;
  RewardHold(const RewardHold&) = delete;
  RewardHold& operator=(const RewardHold&) = delete;
  ~RewardHold() { Release(); }

  // The bar may show the amount now.
  void Release();
  [[nodiscard]] int Amount() const { return _amount; }

 private:
  std::weak_ptr<HeldAmount> _held;
  int _amount = 0;
};

// A hold of `amount` on the reward target of `target` (the energy or coin bar); an empty hold for a target that
// keeps nothing back (a boost button refreshes when the icon lands) or for none.
[[nodiscard]] RewardHold HoldAt(Node* target, int amount);

}  // namespace wg
