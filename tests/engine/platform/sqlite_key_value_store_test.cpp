// The real store: durability across reopen, all-or-nothing writes under a killed process, corrupt files.
#include "engine/platform/sqlite_key_value_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "engine/platform/log.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Exercises the store mostly against real files in temporary folders. Set and Delete calls show in
// reads at once but reach the file only through WriteToStorage or WriteToStorageUnflushed. The
// durability cases therefore make changes, let the store go, either in this process or in a forked
// child that RunAndKill kills, and then open the same file again to compare. The last cases open
// garbage and a path where no file can be created.
TEST(SqliteKeyValueStore, ValuesSurviveClosingAndReopening) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  {
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(store);
    store->SetText("pd", "{\"Level\":7}");
    store->SetInteger("nextShowInterTime", 1234567890123LL);
    store->SetText("gone", "x");
    // Written once before the delete, so that the second write has to remove a key already in the
    // file rather than drop a pending change.
    ASSERT_EQ(store->WriteToStorage(), StoreResult::OK);
    store->Delete("gone");
    store->SetText("unicode", "caf\xc3\xa9 \xe2\x98\x95");
    ASSERT_EQ(store->WriteToStorage(), StoreResult::OK);
  }
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetText("pd"), "{\"Level\":7}");
  EXPECT_EQ(store->GetInteger("nextShowInterTime"), 1234567890123LL);
  EXPECT_FALSE(store->Has("gone"));
  EXPECT_EQ(store->GetText("unicode"), "caf\xc3\xa9 \xe2\x98\x95");
  // A key holds one kind of value: reading the other kind gives nothing.
  EXPECT_FALSE(store->GetInteger("pd"));
  EXPECT_FALSE(store->GetText("nextShowInterTime"));
}

TEST(SqliteKeyValueStore, ChangesAreVisibleBeforeTheyAreWritten) {
  // SQLite's name for a database held in memory; this case never calls WriteToStorage, so its
  // reads see changes still unwritten.
  auto store = SqliteKeyValueStore::Open(":memory:");
  ASSERT_TRUE(store);
  store->SetText("a", "1");
  EXPECT_EQ(store->GetText("a"), "1");
  store->Delete("a");
  EXPECT_FALSE(store->Has("a"));
  store->SetInteger("a", 5);
  EXPECT_EQ(store->GetIntegerOr("a", 0), 5);
  EXPECT_EQ(store->GetTextOr("missing", "fallback"), "fallback");
}

// Runs `body` in a forked child that is killed with SIGKILL once it reports readiness.
void RunAndKill(const std::function<void()>& body) {
  // The child sends one byte through this pipe when body has returned, so the kill can't land
  // halfway through it.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    body();
    const char ready = 'r';
    (void)!write(pipeFds[1], &ready, 1);
    // Keeps the child alive until the signal; without it the child could exit by itself and
    // WIFSIGNALED would be false.
    pause();
    _exit(0);
  }
  // The parent must drop its own copy of the write end: if the child exits early, read then
  // returns 0 and the assertion fails instead of waiting forever.
  close(pipeFds[1]);
  char ready = 0;
  ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
  close(pipeFds[0]);
  kill(child, SIGKILL);
  int status = 0;
  // Collects the child, so that no zombie remains and its way of ending can be checked.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(SqliteKeyValueStore, AProcessKilledBeforeTheWriteLeavesTheStoreAsItWas) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  {
    auto store = SqliteKeyValueStore::Open(file);
    store->SetText("pd", "before");
    store->SetInteger("count", 1);
    ASSERT_EQ(store->WriteToStorage(), StoreResult::OK);
  }
  // Overwrites, adds and deletes without any write call, so the reopened file must still hold
  // "before" and 1, and no "new".
  RunAndKill([&] {
    auto store = SqliteKeyValueStore::Open(file);
    store->SetText("pd", "after");
    store->SetInteger("count", 2);
    store->SetText("new", "value");
    store->Delete("count");
  });
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetText("pd"), "before");
  EXPECT_EQ(store->GetInteger("count"), 1);
  EXPECT_FALSE(store->Has("new"));
}

TEST(SqliteKeyValueStore, AProcessKilledAfterTheWriteKeepsEveryChange) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  RunAndKill([&] {
    auto store = SqliteKeyValueStore::Open(file);
    store->SetText("pd", "after");
    store->SetInteger("count", 2);
    for (int i = 0; i < 200; ++i) store->SetText("k" + std::to_string(i), std::string(100, 'x'));
    // A test assertion failing in the child would stay in the child's memory. Exiting before the
    // ready byte makes the parent's read fail instead.
    if (store->WriteToStorage() != StoreResult::OK) _exit(3);
  });
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetText("pd"), "after");
  EXPECT_EQ(store->GetInteger("count"), 2);
  EXPECT_EQ(store->GetText("k199"), std::string(100, 'x'));
}

TEST(SqliteKeyValueStore, AProcessKilledAfterAnUnflushedWriteKeepsEveryChange) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  RunAndKill([&] {
    auto store = SqliteKeyValueStore::Open(file);
    // Written with the flushing call first, so finding "after" later proves that the unflushed
    // write arrived. Data already handed to the operating system outlives a killed process.
    store->SetText("pd", "before");
    if (store->WriteToStorage() != StoreResult::OK) _exit(3);
    store->SetText("pd", "after");
    store->SetText("ngp", std::string(20000, 'b'));
    if (store->WriteToStorageUnflushed() != StoreResult::OK) _exit(4);
  });
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetText("pd"), "after");
  EXPECT_EQ(store->GetText("ngp"), std::string(20000, 'b'));
}

TEST(SqliteKeyValueStore, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreStarts) {
  // The second sample starts with the 16-byte header of a real SQLite file, zero byte included, so
  // a check of the header alone would accept it.
  for (const std::string& garbage :
       {std::string("this is not a database at all, just text"),
        std::string("SQLite format 3") + std::string(1, '\0') + std::string(4000, '\x7f')}) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    {
      std::ofstream out(file, std::ios::binary);
      out << garbage;
    }
    // Has to exist before Open, whose error message it counts.
    LogCapture log;
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->MovedAsideTo());
    EXPECT_TRUE(std::filesystem::exists(*store->MovedAsideTo()));
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(store->Has("pd"));
    store->SetText("pd", "fresh");
    EXPECT_EQ(store->WriteToStorage(), StoreResult::OK);
    // The bad file is kept byte for byte for whoever wants to look at it.
    std::ifstream kept(*store->MovedAsideTo(), std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, garbage);
  }
}

TEST(SqliteKeyValueStore, AStoreThatCannotBeCreatedReportsNull) {
  LogCapture log;
  // The parent folder is missing, so there is nothing to move aside and nowhere to start afresh:
  // Open gives null and logs an error.
  auto store = SqliteKeyValueStore::Open("/nonexistent-folder/for/sure/save.db");
  EXPECT_FALSE(store);
  EXPECT_GE(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace wg
