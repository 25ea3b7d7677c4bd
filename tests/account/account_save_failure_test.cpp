// Saves that do not reach the disk: reported, told once per run of failures, kept in memory and written later.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/log.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "tests/account/economy_fixture.h"
#include "tests/support/sqlite_fault_vfs.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

using test::SqliteFault;

int CountLines(const LogCapture& log, const std::string& fragment) {
  int count = 0;
  for (const LogLine& line : log.Lines()) count += line.text.find(fragment) != std::string::npos ? 1 : 0;
  return count;
}

TEST(AccountSaveFailure, FailedSavesAreToldOnceKeptInMemoryAndWrittenByTheNextGoodSave) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  ScopedFixedClock clock(test::kDay0);
  test::SqliteFaultVfs vfs;
  {
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(store);
    test::Economy economy(*store);
    AccountManager& account = economy.Start();
    std::vector<StoreResult> told;
    auto listener = account.OnSaveFailed.Subscribe([&](StoreResult result) { told.push_back(result); });

    account.LevelUp(GameMode::NORMAL);
    EXPECT_EQ(account.LastSaveResult(), StoreResult::OK);

    vfs.Arm(SqliteFault::WRITE, SQLITE_FULL);
    LogCapture log;
    for (int i = 0; i < 3; ++i) account.LevelUp(GameMode::NORMAL);  // the fourth level pays the chapter
    EXPECT_EQ(account.LastSaveResult(), StoreResult::DISK_FULL);
    EXPECT_EQ(account.Save(), StoreResult::DISK_FULL);
    EXPECT_EQ(told, std::vector<StoreResult>{StoreResult::DISK_FULL});
    EXPECT_EQ(CountLines(log, "Progress could not be saved: the disk is full"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress could not be saved"));
    EXPECT_EQ(account.Level(), 5);  // play goes on in memory
    EXPECT_EQ(economy.inventory.GetQuantity(CommodityType::COIN), 300);

    vfs.DisarmAll();
    EXPECT_EQ(account.Save(), StoreResult::OK);
    // A new run of failures is told again.
    vfs.Arm(SqliteFault::SYNC, SQLITE_IOERR_FSYNC);
    EXPECT_EQ(account.MoveToLevel(9), StoreResult::IO_ERROR);
    EXPECT_EQ(told, (std::vector<StoreResult>{StoreResult::DISK_FULL, StoreResult::IO_ERROR}));
    vfs.DisarmAll();
  }  // the process ends with the developer move unsaved
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  test::Economy economy(*store);
  AccountManager& account = economy.Start();
  EXPECT_EQ(account.Level(), 5);
  EXPECT_EQ(account.LevelRewardTotal(), 2);
  EXPECT_EQ(economy.inventory.GetQuantity(CommodityType::COIN), 300);
}

}  // namespace
}  // namespace wg
