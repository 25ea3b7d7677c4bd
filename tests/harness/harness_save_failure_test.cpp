// The harness in this process over a failing disk: a command whose save failed is answered ok:false with the reason.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "harness/harness_session.h"
#include "tests/support/sqlite_fault_vfs.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

using test::SqliteFault;

// Runs harness sessions inside the test process, so that the fault VFS can make SQLite's writes,
// syncs or locks fail between two commands. The first three tests arm a fault, check that the
// reply is refused with the reason yet still carries the result, disarm, and let a later save
// through. A second session on the same file then shows what reached the disk; the first must be
// gone by then, which is why it lives in an inner block. The last test meets the fault at start-up
// instead.
std::unique_ptr<harness::HarnessSession> StartHarness(const std::filesystem::path& store) {
  harness::HarnessOptions options;
  options.dataFolder = test::ShippedDataDir();
  options.store = store.string();
  options.seed = 11;
  options.utc = "2026-12-23T10:00:00Z";
  std::string error;
  auto session = harness::HarnessSession::Start(options, &error);
  EXPECT_TRUE(session) << error;
  return session;
}

// Finds every listed word of the running level; the reply of the selection that ended it.
Json WinLevel(harness::HarnessSession& session) {
  const Json level = session.Handle({{"cmd", "ws.start"}});
  Json last;
  for (const Json& word : level["words"]) {
    // Each listed word carries its own start cell and direction, so the board need not be
    // searched.
    last = session.Handle({{"cmd", "ws.select"},
                           {"x", word["x"]},
                           {"y", word["y"]},
                           {"direction", word["direction"]},
                           {"length", word["word"].get<std::string>().size()}});
    // Stops here because a further selection would replace the reply that holds the end.
    if (last.contains("end")) break;
  }
  return last;
}

TEST(HarnessSaveFailure, SaveAndLevelEndAnswerNotOkWhileTheDiskRefusesAndTheProgressFollowsLater) {
  struct Case {
    const char* name;
    SqliteFault fault;
    int code;
    std::string reason;
  };
  // A full disk and a read-only file fail the write, the I/O error fails the sync, and the last
  // case fails the lock; each code must come back as its own reason.
  const Case cases[] = {
      {"disk full", SqliteFault::WRITE, SQLITE_FULL, "the disk is full"},
      {"read-only", SqliteFault::WRITE, SQLITE_READONLY, "the save file is read-only"},
      {"I/O error", SqliteFault::SYNC, SQLITE_IOERR_FSYNC, "the disk reported an error"},
      {"locked", SqliteFault::LOCK, SQLITE_BUSY, "the save file is in use by another program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const auto file = dir / "save.db";
    test::SqliteFaultVfs vfs;
    LogCapture log;
    {
      auto session = StartHarness(file);
      ASSERT_TRUE(session);
      Json end = WinLevel(*session);
      ASSERT_TRUE(end["ok"].get<bool>()) << end.dump();
      // The end names the level to play next: winning level 1 gives 2, and the win under the fault
      // gives 3.
      EXPECT_EQ(end["end"]["level"], 2);

      // Armed only after a level was won and answered ok, so start-up and the first win are not
      // touched by the fault.
      vfs.Arm(c.fault, c.code);
      Json save = session->Handle({{"cmd", "save"}});
      EXPECT_FALSE(save["ok"].get<bool>());
      EXPECT_EQ(save["error"], "progress could not be saved: " + c.reason);
      end = WinLevel(*session);
      EXPECT_FALSE(end["ok"].get<bool>()) << end.dump();
      EXPECT_EQ(end["end"]["level"], 3);  // won in memory, but not promised
      EXPECT_EQ(end["error"], "progress could not be saved: " + c.reason);

      vfs.DisarmAll();
      // Nothing is played between the refusals and this save, so the level 3 read at the end can
      // only come from what the session kept in memory.
      save = session->Handle({{"cmd", "save"}});
      EXPECT_TRUE(save["ok"].get<bool>()) << save.dump();
    }
    auto session = StartHarness(file);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->Handle({{"cmd", "account"}})["level"], 3);
  }
}

// A found word saves at once: when that save fails the reply says so, the word stays found in memory, and
// it reaches the disk with the next move that saves.
TEST(HarnessSaveFailure, AFoundWordWhoseSaveFailsIsNotPromisedAndGoesWithTheNextMove) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  test::SqliteFaultVfs vfs;
  LogCapture log;
  std::vector<std::string> found;
  {
    auto session = StartHarness(file);
    ASSERT_TRUE(session);
    const Json level = session->Handle({{"cmd", "ws.start"}});
    ASSERT_TRUE(level["ok"].get<bool>()) << level.dump();
    // Two words are found below and at least one must remain, or the level would end and there
    // would be nothing to resume.
    ASSERT_GE(level["words"].size(), 3u);
    const auto select = [&](const Json& word) {
      return session->Handle({{"cmd", "ws.select"},
                              {"x", word["x"]},
                              {"y", word["y"]},
                              {"direction", word["direction"]},
                              {"length", word["word"].get<std::string>().size()}});
    };
    vfs.Arm(SqliteFault::WRITE, SQLITE_FULL);
    const Json refused = select(level["words"][0]);
    EXPECT_FALSE(refused["ok"].get<bool>()) << refused.dump();
    EXPECT_EQ(refused["error"], "progress could not be saved: the disk is full");
    // The selection still counts: ok speaks for the disk, result for the move.
    EXPECT_EQ(refused["result"], "CORRECT_WORD");
    vfs.DisarmAll();
    // The first word is not sent again, so only this save can take it to the file.
    const Json saved = select(level["words"][1]);
    EXPECT_TRUE(saved["ok"].get<bool>()) << saved.dump();
    found = {level["words"][0]["word"].get<std::string>(), level["words"][1]["word"].get<std::string>()};
  }
  // No save on the way out: the second word's write carried the first.
  auto session = StartHarness(file);
  ASSERT_TRUE(session);
  const Json again = session->Handle({{"cmd", "ws.start"}});
  EXPECT_TRUE(again["resumed"].get<bool>());
  for (const Json& word : again["words"]) {
    // Checked both ways: the two selected words must be marked as found, and the others must not
    // be.
    const bool wasFound = std::find(found.begin(), found.end(), word["word"].get<std::string>()) != found.end();
    EXPECT_EQ(word["found"].get<bool>(), wasFound) << word.dump();
  }
}

// An advertisement's reward is saved the moment it is paid: a failed save is told like any other, the coins
// stay in memory, and the next save that succeeds takes them to the disk.
TEST(HarnessSaveFailure, AnAdvertisementsRewardWhoseSaveFailsIsToldAndGoesWithTheNextSave) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  test::SqliteFaultVfs vfs;
  LogCapture log;
  int coins = 0;
  {
    auto session = StartHarness(file);
    ASSERT_TRUE(session);
    coins = session->Handle({{"cmd", "account"}})["inventory"]["COIN"].get<int>();
    vfs.Arm(SqliteFault::WRITE, SQLITE_FULL);
    const Json paid = session->Handle({{"cmd", "ads.watch"}, {"placement", "REWARD_COIN"}, {"outcome", "completed"}});
    EXPECT_FALSE(paid["ok"].get<bool>()) << paid.dump();
    EXPECT_EQ(paid["error"], "progress could not be saved: the disk is full");
    EXPECT_TRUE(paid["paid"].get<bool>());
    // The amount is taken from the reply, so the expected balance follows the configured reward.
    coins += paid["rewards"][0]["quantity"].get<int>();
    EXPECT_EQ(paid["inventory"]["COIN"], coins);
    vfs.DisarmAll();
    EXPECT_TRUE(session->Handle({{"cmd", "save"}})["ok"].get<bool>());
  }
  auto session = StartHarness(file);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->Handle({{"cmd", "account"}})["inventory"]["COIN"], coins);
}

TEST(HarnessSaveFailure, AStoreThatCannotBeOpenedStopsStartUpAndIsLeftAsItIs) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  {
    // A good save is written and its store closed before the fault is set, so there is a file to
    // refuse and a level, 17, to find unchanged at the end.
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(store);
    store->SetText("pd", R"({"level":17})");
    ASSERT_EQ(store->WriteToStorage(), StoreResult::OK);
  }
  test::SqliteFaultVfs vfs;
  // Set before the session exists, so that opening the store meets the read-only file, not a later
  // save.
  vfs.SetReadOnly(true);
  LogCapture log;
  harness::HarnessOptions options;
  options.dataFolder = test::ShippedDataDir();
  options.store = file.string();
  std::string error;
  EXPECT_FALSE(harness::HarnessSession::Start(options, &error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  vfs.DisarmAll();
  auto session = StartHarness(file);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->Handle({{"cmd", "account"}})["level"], 17);
}

}  // namespace
}  // namespace wg
