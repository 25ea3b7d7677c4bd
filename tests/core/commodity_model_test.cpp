// Commodity recharge: whole periods per unit, the cap, clocks set back and the configured entries.
#include "core/commodity_model.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/game_config_manager.h"
#include "engine/platform/clock.h"

namespace wg {
namespace {

// Drives commodity models with a clock that stands still until a test moves it, and checks the
// quantity together with the two fields of the countdown, the last recharge time and the time
// left. Reading Quantity() is what brings a model up to date, so the tests read it before they
// look at those fields, and use StoredQuantity() where the catch-up must not happen or must
// already have happened. The later tests cover where limits come from and how a model is copied.
constexpr int64_t kT0 = 1'700'000'000'000;  // a fixed UTC instant
constexpr int64_t kMinute = kMillisPerMinute;
constexpr int64_t kPeriod = 10 * kMinute;

// A rechargeable model with no configured entry, so its maximum is the one passed in. It runs on
// the global clock, which the test must have fixed beforehand.
CommodityModel Energy(int32_t quantity, int32_t max, int64_t last, int64_t left, int64_t period = kPeriod) {
  return CommodityModel(CommodityType::ENERGY, quantity, max, true, last, left, period, true, nullptr,
                        &Clock::Global());
}

// One row of the table: the saved state, the time that passes, and the state after one read.
// elapsed counts from kT0 even where last is something else.
struct RechargeCase {
  const char* name;
  int32_t quantity, max;
  int64_t last, left, period, elapsed;
  int32_t expectQuantity;
  int64_t expectLeft;
  int64_t expectLast;  // kNow stands for "moved to now"
};
// A marker outside the times the rows expect, which are 0, 123 and kT0, so it cannot be mistaken
// for one.
constexpr int64_t kNow = -1;

class RechargeTable : public ::testing::TestWithParam<RechargeCase> {};

TEST_P(RechargeTable, ReadCatchesUp) {
  const RechargeCase& c = GetParam();
  ScopedFixedClock clock(kT0 + c.elapsed);
  CommodityModel energy = Energy(c.quantity, c.max, c.last, c.left, c.period);
  // This read must stay first: it performs the catch-up that changes the two fields checked next.
  EXPECT_EQ(energy.Quantity(), c.expectQuantity);
  EXPECT_EQ(energy.rechargeTimeLeftMilli, c.expectLeft);
  EXPECT_EQ(energy.lastRechargeDateMilli, c.expectLast == kNow ? kT0 + c.elapsed : c.expectLast);
}

// In the row with 61 minutes, six whole periods give 100 + 6 = 106 units, and the 1 minute over
// leaves 10 - 1 = 9 minutes. A maximum of -1 means no cap, so the last row reaches the limit of
// int32_t instead: ten days of 1 ms periods are 864 million units on top of INT32_MAX - 1.
// Reaching a cap clears both countdown fields, while starting at or above it leaves them alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, RechargeTable,
    ::testing::Values(
        // 1 minute left, 15 pass: one unit, and it uses a whole period of the 15.
        RechargeCase{"worked_example", 2, 5, kT0, 1 * kMinute, kPeriod, 15 * kMinute, 3, 5 * kMinute, kNow},
        RechargeCase{"less_than_left", 2, 5, kT0, 7 * kMinute, kPeriod, 3 * kMinute, 2, 4 * kMinute, kNow},
        RechargeCase{"exactly_the_time_left", 2, 5, kT0, 1 * kMinute, kPeriod, 1 * kMinute, 3, kPeriod, kNow},
        // 11 minutes: the first unit takes 10 of them, 1 counts toward the next.
        RechargeCase{"whole_period_per_unit", 2, 9, kT0, 1 * kMinute, kPeriod, 11 * kMinute, 3, 9 * kMinute, kNow},
        RechargeCase{"two_units_to_the_boundary", 2, 9, kT0, 1 * kMinute, kPeriod, 20 * kMinute, 4, kPeriod, kNow},
        RechargeCase{"reaches_the_cap", 3, 5, kT0, 1 * kMinute, kPeriod, 60 * kMinute, 5, 0, 0},
        RechargeCase{"capped_is_untouched", 5, 5, 123, 456, kPeriod, 60 * kMinute, 5, 456, 123},
        RechargeCase{"above_the_cap_is_untouched", 7, 5, kT0, 4 * kMinute, kPeriod, 60 * kMinute, 7, 4 * kMinute, kT0},
        RechargeCase{"first_read_starts_a_countdown", 4, 5, 0, 0, kPeriod, 60 * kMinute, 4, kPeriod, kNow},
        RechargeCase{"clock_set_back_keeps_time_left", 2, 5, kT0, 5 * kMinute, kPeriod, -60 * kMinute, 2, 5 * kMinute,
                     kNow},
        RechargeCase{"no_maximum_grows_without_end", 100, -1, kT0, 1 * kMinute, kPeriod, 61 * kMinute, 106, 9 * kMinute,
                     kNow},
        // A zero period would otherwise grant units for ever.
        RechargeCase{"zero_period_grants_nothing", 2, -1, kT0, 0, 0, 60 * kMinute, 2, 0, kNow},
        RechargeCase{"no_maximum_saturates", INT32_MAX - 1, -1, kT0, 1, 1, 10 * kMillisPerDay, INT32_MAX, 1, kNow}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(CommodityModel, NotRechargeableNeverChanges) {
  ScopedFixedClock clock(kT0 + 60 * kMinute);
  // The quantity is below the maximum and six periods have passed, so only the recharge flag keeps
  // it at 10.
  CommodityModel coins(CommodityType::COIN, 10, 50, false, kT0, kMinute, kPeriod, true, nullptr, &Clock::Global());
  EXPECT_EQ(coins.Quantity(), 10);
  EXPECT_EQ(coins.lastRechargeDateMilli, kT0);
  EXPECT_EQ(coins.rechargeTimeLeftMilli, kMinute);
}

TEST(CommodityModel, SpendingFromTheMaximumStartsAFullPeriodAtTheNextRead) {
  ScopedFixedClock clock(kT0);
  CommodityModel energy = Energy(5, 5, 0, 0);
  // At the maximum no countdown runs, and spending does not start one. The 30 minutes that follow
  // therefore earn nothing, and the next read starts a full period.
  energy.SetQuantity(energy.Quantity() - 1);
  Clock::Global().Advance(30 * kMinute);  // nobody reads meanwhile
  EXPECT_EQ(energy.Quantity(), 4);
  EXPECT_EQ(energy.lastRechargeDateMilli, kT0 + 30 * kMinute);
  EXPECT_EQ(energy.rechargeTimeLeftMilli, kPeriod);
  // Stops one millisecond short, then adds it, to fix that a unit is due exactly when the period
  // ends and not before.
  Clock::Global().Advance(kPeriod - 1);
  EXPECT_EQ(energy.Quantity(), 4);
  Clock::Global().Advance(1);
  EXPECT_EQ(energy.Quantity(), 5);
  EXPECT_EQ(energy.lastRechargeDateMilli, 0);
  EXPECT_EQ(energy.rechargeTimeLeftMilli, 0);
}

TEST(CommodityModel, CreditAboveTheMaximumKeepsTheOldCountdownForLater) {
  ScopedFixedClock clock(kT0);
  CommodityModel energy = Energy(3, 5, kT0, kPeriod);
  energy.SetQuantity(6);
  Clock::Global().Advance(35 * kMinute);
  EXPECT_EQ(energy.Quantity(), 6);
  EXPECT_EQ(energy.lastRechargeDateMilli, kT0);
  // Setting the quantity does not move the countdown, so the 35 minutes since kT0 are still to be
  // credited at the next read.
  energy.SetQuantity(1);
  // Resumes from kT0: units at 10, 20 and 30 minutes, 5 minutes to the next.
  EXPECT_EQ(energy.Quantity(), 4);
  EXPECT_EQ(energy.rechargeTimeLeftMilli, 5 * kMinute);
}

TEST(CommodityModel, CorruptSavedTimeDoesNotOverflow) {
  ScopedFixedClock clock(kT0);
  // The distance from INT64_MIN to the present does not fit in int64_t, and a plain subtraction
  // would be undefined. The saved time counts as very long ago and fills the model to its cap.
  CommodityModel energy = Energy(1, 5, INT64_MIN, kPeriod);
  EXPECT_EQ(energy.Quantity(), 5);
}

// The recharge time of 600000 ms is 10 minutes, the same as kPeriod. One entry gives its type by
// name, the other by number.
constexpr const char* kConfig = R"({
  "NEW_PLAYER_INVENTORY_LIST": [
    {"type": "ENERGY", "quantity": 5, "maxQuantity": 5, "isRechargeable": true, "rechargeTimeForOneItemMilli": 600000},
    {"type": 4, "quantity": 200}
  ]
})";

TEST(CommodityModel, SavedCommodityTakesLimitsFromTheConfiguration) {
  auto config = GameConfigManager::FromJsonText(kConfig);
  CommodityDataModel saved;
  // 0 is the number of ENERGY. The limits saved below all differ from the configured ones, so each
  // expectation shows which source was used.
  saved.type = 0;
  saved.quantity = 2;
  saved.maxQuantity = 99;
  saved.isRechargeable = false;
  saved.rechargeTimeForOneItemMilli = 1;
  saved.lastRechargeDateMilli = kT0;
  saved.rechargeTimeLeftMilli = 3 * kMinute;
  // Points into the data of config, which must therefore stay alive while the pointer is used.
  const CommodityModel* configured = &config->ConfigDataModel().NEW_PLAYER_INVENTORY().at(CommodityType::ENERGY);
  const CommodityModel energy(saved, configured, Clock::Global());
  // No clock is fixed in this test, so Quantity() would add units according to the real time.
  EXPECT_EQ(energy.StoredQuantity(), 2);
  EXPECT_EQ(energy.maxQuantity, 5);
  EXPECT_TRUE(energy.isRechargeable);
  EXPECT_EQ(energy.rechargeTimeForOneItemMilli, 600000);
  EXPECT_EQ(energy.lastRechargeDateMilli, kT0);
  EXPECT_EQ(energy.rechargeTimeLeftMilli, 3 * kMinute);

  // Not static data: the maximum comes from the configuration, the rest from the arguments.
  const CommodityModel built(CommodityType::ENERGY, 1, 42, false, 0, 0, 0, false, configured);
  EXPECT_EQ(built.maxQuantity, 5);
  EXPECT_FALSE(built.isRechargeable);
}

TEST(CommodityModel, CloneRechargesTheSourceFirstAndRoundTripsThroughRawData) {
  auto config = GameConfigManager::FromJsonText(kConfig);
  ScopedFixedClock clock(kT0 + 15 * kMinute);
  CommodityModel source = Energy(2, 5, kT0, kMinute);
  CommodityModel copy = source.Clone();
  // The stored value is checked, since Quantity() would recharge by itself and hide whether
  // Clone() had done so. Fifteen minutes give one unit, 2 + 1 = 3, and leave 5 minutes.
  EXPECT_EQ(source.StoredQuantity(), 3);
  EXPECT_EQ(copy.StoredQuantity(), 3);
  EXPECT_EQ(copy.rechargeTimeLeftMilli, 5 * kMinute);
  EXPECT_EQ(copy.lastRechargeDateMilli, kT0 + 15 * kMinute);

  // A reference and not a copy, so copy has to outlive it.
  const CommodityDataModel& raw = copy.ToRawData();
  EXPECT_EQ(raw.type, 0);
  EXPECT_EQ(raw.quantity, 3);
  EXPECT_EQ(raw.maxQuantity, 5);
  EXPECT_TRUE(raw.isRechargeable);
  EXPECT_EQ(raw.rechargeTimeForOneItemMilli, kPeriod);
  EXPECT_EQ(raw.rechargeTimeLeftMilli, 5 * kMinute);
}

}  // namespace
}  // namespace wg
