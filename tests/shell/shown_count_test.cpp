// The number a bar shows while rewards fly to it: held amounts stay off it, a released hold rolls in over the
// roll time, spending and plain credits show at once, and a hold outliving its bar is harmless.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "shell/top_bar/currency_bars.h"

namespace wg::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(ShownCountTest, AHeldCreditStaysOffUntilReleasedAndThenRollsUpToTheStoredAmount) {
  ShownCount count;
  count.Step(443, 0);
  EXPECT_EQ(count.Shown(), 443);
  // Credited and held in one go (no frame between): the bar never shows the prize.
  count.Step(643, 0);
  RewardHold hold = count.Hold(200);
  count.Step(643, 0);
  EXPECT_EQ(count.Shown(), 443);
  for (int i = 0; i < 120; ++i) count.Step(643, kFrame);
  EXPECT_EQ(count.Shown(), 443);
  // Spending while held shows at once, less what is still held.
  count.Step(593, kFrame);
  EXPECT_EQ(count.Shown(), 393);
  hold.Release();
  count.Step(593, 0);
  EXPECT_TRUE(count.IsRolling());
  EXPECT_EQ(count.Shown(), 393);
  int last = count.Shown();
  bool between = false;
  for (float t = 0; t < ShownCount::ROLL_SECONDS + 2 * kFrame; t += kFrame) {
    count.Step(593, kFrame);
    EXPECT_GE(count.Shown(), last);
    between = between || (count.Shown() > 393 && count.Shown() < 593);
    last = count.Shown();
  }
  EXPECT_TRUE(between);
  EXPECT_EQ(count.Shown(), 593);
  EXPECT_FALSE(count.IsRolling());
}

TEST(ShownCountTest, APlainCreditJumpsAndAHoldDroppedWithItsOwnerCatchesUp) {
  ShownCount count;
  count.Step(10, 0);
  count.Step(60, kFrame);  // a credit nothing flies for
  EXPECT_EQ(count.Shown(), 60);
  EXPECT_FALSE(count.IsRolling());
  {
    std::optional<RewardHold> owner;  // a popup closed mid-flight
    count.Step(110, 0);
    owner = count.Hold(50);
    count.Step(110, 0);
    EXPECT_EQ(count.Shown(), 60);
    EXPECT_EQ(count.Held(), 50);
  }
  EXPECT_EQ(count.Held(), 0);
  for (int i = 0; i < 60; ++i) count.Step(110, kFrame);
  EXPECT_EQ(count.Shown(), 110);
  // Holds moved from one owner to another release once; an empty one holds nothing.
  RewardHold first = count.Hold(5);
  RewardHold second = std::move(first);
  EXPECT_EQ(first.Amount(), 0);  // NOLINT(bugprone-use-after-move): the moved-from hold is the case
  EXPECT_EQ(count.Held(), 5);
  second = RewardHold{};
  EXPECT_EQ(count.Held(), 0);
  EXPECT_EQ(count.Hold(0).Amount(), 0);
}

TEST(ShownCountTest, AHoldOutlivingItsBarIsHarmless) {
  RewardHold hold;
  {
    ShownCount count;
    hold = count.Hold(30);
  }
  hold.Release();
  EXPECT_EQ(hold.Amount(), 0);
}

}  // namespace
}  // namespace wg::test
