// A restart: new managers over the same SQLite file find everything the last save wrote.
#include <gtest/gtest.h>

#include "engine/platform/sqlite_key_value_store.h"
#include "tests/account/economy_fixture.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

using C = CommodityType;

TEST(AccountRestart, NewManagersOnTheSameFileRestoreTheSave) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  ScopedFixedClock clock(test::kDay0);
  {
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(store);
    test::Economy economy(*store);
    AccountManager& account = economy.Start();
    for (int i = 0; i < 8; ++i)
      account.LevelUp(GameMode::NORMAL);  // with the stack level: chapter 1 paid, 5 into chapter 2
    account.WordStackLevelUp();
    account.MoveToLevel(12);
    account.ClaimDailyGift();
    for (int i = 0; i < 3; ++i) (void)account.UpdateBonusWordCount(1);
    account.ToggleSound();
    account.SetLetterSize(LetterSize::LARGE);
    economy.inventory.AdjustCommodity(C::ENERGY, -2, "play_level", false);
    (void)economy.inventory.GetQuantity(C::ENERGY);  // starts the countdown
    economy.inventory.AdjustCommodity(C::COIN, -150, "use_clear", false);
    account.OnApplicationQuit();
    // Changes after the last save are lost with the process, as on a real kill.
    account.ToggleMusic();
  }
  Clock::Global().Advance(test::kEnergyPeriod + 1);
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  test::Economy economy(*store);
  AccountManager& account = economy.Start();
  EXPECT_EQ(account.Level(), 12);
  EXPECT_EQ(account.WordStackLevel(), 2);
  EXPECT_EQ(account.LevelRewardTotal(), 2);
  EXPECT_EQ(account.LevelRewardProgress(), 5);
  EXPECT_EQ(account.BonusWordCount(), 3);
  EXPECT_EQ(account.LastClaimDailyGift(), test::kDay0);
  EXPECT_EQ(account.NumbDailyGiftClaimed(), 1);
  EXPECT_FALSE(account.CanClaimDailyGift());
  EXPECT_FALSE(account.EnableSound());
  EXPECT_TRUE(account.EnableMusic());
  EXPECT_EQ(account.LetterSize(), 1);
  // 200 + 100 from the chapter - 150 spent; the clear box gave 2 clears.
  EXPECT_EQ(economy.inventory.GetQuantity(C::COIN), 150);
  EXPECT_EQ(economy.inventory.GetQuantity(C::BOOST_CLEAR), 4);
  EXPECT_EQ(economy.inventory.GetQuantity(C::ENERGY), 4);  // one unit recharged while closed
}

}  // namespace
}  // namespace wg
