// The store under failing disks and locks: only a damaged file is moved aside, failed writes are reported and kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <fstream>
#include <set>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "tests/support/sqlite_fault_vfs.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

using test::SqliteFault;

// Waits of a millisecond keep the busy and read-error cases quick; the number of attempts is what is tested.
constexpr StoreOpenOptions kQuickBusy{1, 3, 3, 1};

// A file that can't be opened reads as an empty string, so comparing two missing files would count
// as equal. Binary mode keeps line-end bytes untranslated, which the byte-for-byte checks rely on.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> FileNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Matches the marker anywhere in the name, so "save.db.corrupt-" with any ending counts, whatever
// the save itself is called.
bool AnyMovedAside(const std::filesystem::path& folder) {
  for (const std::string& name : FileNames(folder)) {
    if (name.find(".corrupt") != std::string::npos) return true;
  }
  return false;
}

// A store file holding one saved level, closed.
void WriteGoodStore(const std::filesystem::path& file) {
  // A failed ASSERT in a void helper leaves only the helper: the calling test records the failure
  // but runs on. The store closes when this function returns, so callers find the save released.
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  store->SetText("pd", R"({"level":42})");
  ASSERT_EQ(store->WriteToStorage(), StoreResult::OK);
}

// Each row provokes one failure during the open, checks the reported reason, then opens the same
// save again without the fault to prove nothing was lost.
TEST(SqliteStoreOpenFailure, AFileThatCannotBeOpenedIsReportedAndLeftAsItIs) {
  struct Case {
    const char* name;
    SqliteFault fault;
    int code;
    // The read-only row works through SetReadOnly instead of an armed fault. Its code is
    // SQLITE_OK, which tells the loop to arm nothing.
    bool readOnly;
    bool existing;
    StoreResult expected;
  };
  const Case cases[] = {
      {"cannot open", SqliteFault::OPEN, SQLITE_CANTOPEN, false, true, StoreResult::CANNOT_OPEN},
      {"permission", SqliteFault::OPEN, SQLITE_PERM, false, true, StoreResult::CANNOT_OPEN},
      {"I/O error on open", SqliteFault::OPEN, SQLITE_IOERR, false, true, StoreResult::IO_ERROR},
      {"read-only file", SqliteFault::OPEN, SQLITE_OK, true, true, StoreResult::READ_ONLY},
      {"locked for longer than the wait", SqliteFault::LOCK, SQLITE_BUSY, false, true, StoreResult::BUSY},
      {"disk full on a first start", SqliteFault::WRITE, SQLITE_FULL, false, false, StoreResult::DISK_FULL},
      {"sync fails on a first start", SqliteFault::SYNC, SQLITE_IOERR_FSYNC, false, false, StoreResult::IO_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const auto file = dir / "save.db";
    // The save is prepared before the fault VFS exists, so only the open under test meets the
    // fault. The first-start rows skip this and begin with an empty folder.
    if (c.existing) WriteGoodStore(file);
    const auto before = FileNames(dir.Path());
    const std::string bytes = c.existing ? ReadBytes(file) : "";
    test::SqliteFaultVfs vfs;
    if (c.code != SQLITE_OK) vfs.Arm(c.fault, c.code);
    vfs.SetReadOnly(c.readOnly);
    LogCapture log;
    StoreOpening opening = SqliteKeyValueStore::OpenStore(file, kQuickBusy);
    EXPECT_FALSE(opening.store);
    EXPECT_EQ(opening.error, c.expected);
    EXPECT_NE(opening.message.find(file.string()), std::string::npos) << opening.message;
    EXPECT_FALSE(log.Contains("moved"));
    // The VFS object lives until the end of the iteration, so its faults have to be off before the
    // save is opened again below.
    vfs.DisarmAll();
    EXPECT_FALSE(AnyMovedAside(dir.Path()));
    if (c.existing) {
      // The bytes are compared before the reopen, because a successful open is free to touch the
      // file.
      EXPECT_EQ(ReadBytes(file), bytes);
      auto again = SqliteKeyValueStore::Open(file);
      ASSERT_TRUE(again);
      EXPECT_EQ(again->GetText("pd"), R"({"level":42})");
    }
  }
}

TEST(SqliteStoreLock, ASecondOpenOfAHeldSaveIsRefusedUntouchedAndTheSaveOpensOnceReleased) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  WriteGoodStore(file);
  {
    auto holder = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(holder);
    holder->SetText("pd", R"({"level":43})");
    ASSERT_EQ(holder->WriteToStorage(), StoreResult::OK);
    // In write-ahead mode a committed change can sit in the "-wal" file and not yet in the main
    // one. Both are recorded while the holder is open, so a refused open that checkpointed or
    // truncated either of them would show.
    const std::string bytes = ReadBytes(file);
    const std::string journal = ReadBytes(file.string() + "-wal");
    LogCapture log;
    StoreOpening second = SqliteKeyValueStore::OpenStore(file, kQuickBusy);
    EXPECT_FALSE(second.store);
    EXPECT_EQ(second.error, StoreResult::ALREADY_OPEN);
    EXPECT_NE(second.message.find("already open"), std::string::npos) << second.message;
    EXPECT_NE(second.message.find(file.string()), std::string::npos) << second.message;
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_EQ(ReadBytes(file.string() + "-wal"), journal);
    // The refused open must leave the lock file in place, since it belongs to the holder, which is
    // still running.
    EXPECT_TRUE(std::filesystem::exists(LockFileFor(file)));
  }
  // The holder was destroyed at the end of the block, which releases the save. Reading level 43
  // and not 42 shows that the holder's own write survived the refused open.
  auto again = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetText("pd"), R"({"level":43})");
}

TEST(SqliteStoreOpenFailure, ABusyStoreIsWaitedForABoundedNumberOfAttempts) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  WriteGoodStore(file);
  test::SqliteFaultVfs vfs;
  // Busy through the first attempt's waits, free before the attempts run out.
  vfs.Arm(SqliteFault::LOCK, SQLITE_BUSY, 3);
  StoreOpening opening = SqliteKeyValueStore::OpenStore(file, kQuickBusy);
  ASSERT_TRUE(opening.store) << opening.message;
  EXPECT_EQ(opening.store->GetText("pd"), R"({"level":42})");
  // All three armed failures were used up, so the open really met the busy lock and got past it by
  // waiting.
  EXPECT_EQ(vfs.Failures(SqliteFault::LOCK), 3);

  // Busy for ever: the attempts are bounded and the answer is BUSY.
  opening.store.reset();
  // Without a count the lock keeps failing until it is disarmed. The first store is released just
  // before this: were it still held, the answer would be ALREADY_OPEN instead of BUSY.
  vfs.Arm(SqliteFault::LOCK, SQLITE_BUSY);
  LogCapture log;
  opening = SqliteKeyValueStore::OpenStore(file, kQuickBusy);
  EXPECT_FALSE(opening.store);
  EXPECT_EQ(opening.error, StoreResult::BUSY);
}

TEST(SqliteStoreOpenFailure, AnotherConnectionHoldingTheFileIsBusyNotCorrupt) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  WriteGoodStore(file);
  // A plain SQLite connection stands in for another program. It knows nothing of the store's lock
  // file, so the conflict shows up as a database lock and the answer is BUSY, not ALREADY_OPEN.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // In exclusive locking mode SQLite keeps its file lock after COMMIT. The file therefore stays
  // locked with no transaction open, until the connection is closed below.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "INSERT OR REPLACE INTO kv VALUES ('x', 1, NULL, 1); COMMIT;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    LogCapture log;
    StoreOpening opening = SqliteKeyValueStore::OpenStore(file, kQuickBusy);
    EXPECT_FALSE(opening.store);
    EXPECT_EQ(opening.error, StoreResult::BUSY);
    EXPECT_FALSE(AnyMovedAside(dir.Path()));
  }
  sqlite3_close(other);
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetText("pd"), R"({"level":42})");
}

// A store of many pages, all in the file itself (closing the last connection folds the journal in), so that
// the integrity check reads a page at a time from it.
void WriteLargeStore(const std::filesystem::path& file) {
  // The 200 values of 600 characters come to 120,000 bytes, enough to spread over many database
  // pages.
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  store->SetText("pd", R"({"level":10})");
  for (int i = 0; i < 200; ++i)
    store->SetText("k" + std::to_string(i), std::string(600, static_cast<char>('a' + i % 26)));
  ASSERT_EQ(store->WriteToStorage(), StoreResult::OK);
}

// A disk that fails reads is not a damaged file: wherever the error falls (the header, the schema, a page the
// integrity check wants, the rows), the file stays where it is, byte for byte, and the open says why.
TEST(SqliteStoreReadFailure, AReadErrorAtOpenNeverMovesAHealthySaveAside) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  WriteLargeStore(file);
  const std::string bytes = ReadBytes(file);
  // SQLITE_IOERR_CORRUPTFS has "corrupt" in its name, but its primary code is SQLITE_IOERR. It
  // must be handled like a plain read error and must not lead to the file being moved.
  for (const int code : {SQLITE_IOERR_READ, SQLITE_IOERR_CORRUPTFS}) {
    // Skips of 0, 3, 6 and so on up to 39 place the first failing read at 14 different depths of
    // the open, for each of the two codes.
    for (int skip = 0; skip < 40; skip += 3) {
      SCOPED_TRACE("code " + std::to_string(code) + ", reads before the error " + std::to_string(skip));
      // The log outlives the inner block, so it also catches lines written while the store and the
      // VFS are torn down.
      LogCapture log;
      {
        test::SqliteFaultVfs vfs;
        // Failing from that read on, in every attempt: the open must give up, not move the file.
        vfs.ArmAfter(SqliteFault::READ, code, skip, test::SqliteFaultVfs::kAlways);
        // Declared after the VFS, so it is destroyed first: a store that did open is closed while
        // the VFS it was opened through still exists.
        StoreOpening opening = SqliteKeyValueStore::OpenStore(file, kQuickBusy);
        // The continue leaves the whole iteration, so the checks after the block are skipped as
        // well.
        if (vfs.Failures(SqliteFault::READ) == 0) continue;  // every read this open needed came before the error
        EXPECT_FALSE(opening.store);
        EXPECT_EQ(opening.error, StoreResult::IO_ERROR) << opening.message;
        EXPECT_NE(opening.message.find(file.string()), std::string::npos) << opening.message;
        // The retry warning shows that the open made another attempt before it gave up.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "trying again"));
      }
      EXPECT_FALSE(log.Contains("moved"));
      EXPECT_FALSE(AnyMovedAside(dir.Path()));
      EXPECT_EQ(ReadBytes(file), bytes);
    }
  }
  // The same file went through the whole sweep, so this last open would reveal damage left by any
  // of the rounds.
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetText("pd"), R"({"level":10})");
  EXPECT_FALSE(store->MovedAsideTo());
}

TEST(SqliteStoreReadFailure, OneReadErrorDuringTheIntegrityCheckIsTriedAgainAndTheSaveOpens) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  WriteLargeStore(file);
  for (int skip = 2; skip < 12; ++skip) {
    SCOPED_TRACE("reads before the error " + std::to_string(skip));
    test::SqliteFaultVfs vfs;
    // Exactly one read fails. With a skip of 2 the first two reads succeed, the third fails and
    // the later ones work again, so a second attempt can finish.
    vfs.ArmAfter(SqliteFault::READ, SQLITE_IOERR_CORRUPTFS, skip, 1);
    LogCapture log;
    StoreOpening opening = SqliteKeyValueStore::OpenStore(file, kQuickBusy);
    ASSERT_TRUE(opening.store) << opening.message;
    EXPECT_EQ(opening.store->GetText("pd"), R"({"level":10})");
    EXPECT_FALSE(opening.store->MovedAsideTo());
    // No note may be left either, since it would report a move that never happened.
    EXPECT_FALSE(opening.store->Has(kMovedAsideNoteKey));
    EXPECT_FALSE(AnyMovedAside(dir.Path()));
  }
}

TEST(SqliteStoreCorruption, AMovedAsideFileIsNotedInTheFreshStoreUntilTheNoteIsDeleted) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  // A SQLite database begins with a fixed header string, which this text lacks, so the file is
  // rejected as not being a database. The temporary stream closes at the end of the statement, so
  // the bytes are on file before the open.
  std::ofstream(file, std::ios::binary) << "not a database" << std::string(300, '#');
  {
    LogCapture log;
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->MovedAsideTo());
    // The note holds the bare file name, while MovedAsideTo gives the full path.
    EXPECT_EQ(store->GetText(kMovedAsideNoteKey), store->MovedAsideTo()->filename().string());
    // The note is an ordinary entry of the store: it has to be written before a later open can
    // find it.
    ASSERT_EQ(store->WriteToStorage(), StoreResult::OK);
  }
  auto again = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(again);
  // MovedAsideTo speaks only of the open that did the moving. This one found a good file, so it is
  // empty, while the note is still there.
  EXPECT_FALSE(again->MovedAsideTo());
  ASSERT_TRUE(again->GetText(kMovedAsideNoteKey));
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // The rest of the name is left open.
  EXPECT_EQ(again->GetText(kMovedAsideNoteKey)->rfind("save.db.corrupt-", 0), 0u);
}

TEST(SqliteStoreCorruption, DamagedFilesMovedAsideAtTheSameMomentKeepTheirOwnNames) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  ScopedFixedClock clock(1798020000000);  // every move happens at one clock reading
  std::vector<std::string> contents;
  std::set<std::filesystem::path> targets;
  for (int i = 0; i < 3; ++i) {
    // Every copy has its own number in the text, so an overwritten copy would be missing from the
    // set compared at the end.
    contents.push_back("not a database, copy " + std::to_string(i) + std::string(200, 'x'));
    std::ofstream(file, std::ios::binary) << contents.back();
    LogCapture log;
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->MovedAsideTo());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to " + store->MovedAsideTo()->string()));
    targets.insert(*store->MovedAsideTo());
    // The fresh store is closed before its files are removed. The "-wal" and "-shm" companions go
    // too, so the next round starts with nothing but its own damaged file; removing one that does
    // not exist is no error.
    store.reset();
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
  }
  // With the clock standing still, names built from the time alone would be equal, and a later
  // move could replace an earlier copy.
  ASSERT_EQ(targets.size(), 3u);
  // Each copy is still there byte for byte.
  std::set<std::string> kept;
  for (const auto& target : targets) kept.insert(ReadBytes(target));
  EXPECT_EQ(kept, std::set<std::string>(contents.begin(), contents.end()));
}

TEST(SqliteStoreCorruption, AFailedIntegrityCheckMovesTheFileAside) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  {
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(store);
    // The 400 values of 300 characters make 120,000 bytes, well past the range overwritten below,
    // so the damage lands inside the file and does not extend it.
    for (int i = 0; i < 400; ++i)
      store->SetText("k" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
    ASSERT_EQ(store->WriteToStorage(), StoreResult::OK);
  }
  // Checkpoint the journal into the file, then scribble over the middle of the table's pages.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Leaving write-ahead mode matters as much as the checkpoint: intact pages in a leftover
    // journal could otherwise be read in place of the damaged ones.
    ASSERT_EQ(
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  {
    // Opening for both reading and writing keeps the existing content; output alone would empty
    // the file.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // Writing starts at byte 12,388 and covers 16,384 bytes, up to 28,772. With 4096-byte pages
    // that runs from page 4 into page 8. The header on page 1 stays intact, so the file still
    // looks like a database.
    out.seekp(4096 * 3 + 100);
    out << std::string(std::size_t{4096} * 4, '\x55');
  }
  LogCapture log;
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->MovedAsideTo());
  // The store that was opened is a fresh one: the old entries went away with the moved file.
  EXPECT_FALSE(store->Has("k1"));
  EXPECT_TRUE(std::filesystem::exists(*store->MovedAsideTo()));
}

// The name has 243 characters. Adding ".corrupt-" makes 252, which leaves three for the rest under
// the usual limit of 255, so the rename fails.
TEST(SqliteStoreCorruption, ADamagedFileThatCannotBeMovedIsLeftAndNoMoveIsClaimed) {
  test::TempDir dir;
  // The name is as long as a folder allows less the time stamp, so the new name cannot be made.
  const auto file = dir / (std::string(240, 's') + ".db");
  const std::string garbage = "this is not a database" + std::string(100, '!');
  std::ofstream(file, std::ios::binary) << garbage;
  LogCapture log;
  StoreOpening opening = SqliteKeyValueStore::OpenStore(file);
  EXPECT_FALSE(opening.store);
  EXPECT_EQ(opening.error, StoreResult::CORRUPT);
  EXPECT_NE(opening.message.find("could not be moved aside"), std::string::npos) << opening.message;
  EXPECT_FALSE(log.Contains("moved it to"));
  EXPECT_EQ(ReadBytes(file), garbage);
}

TEST(SqliteStoreWriteFailure, AFailedWriteIsReportedKeptPendingAndWrittenByTheNextOne) {
  struct Case {
    const char* name;
    SqliteFault fault;
    int code;
    StoreResult expected;
  };
  const Case cases[] = {
      {"disk full", SqliteFault::WRITE, SQLITE_FULL, StoreResult::DISK_FULL},
      {"write error", SqliteFault::WRITE, SQLITE_IOERR_WRITE, StoreResult::IO_ERROR},
      {"read-only", SqliteFault::WRITE, SQLITE_READONLY, StoreResult::READ_ONLY},
      {"sync error", SqliteFault::SYNC, SQLITE_IOERR_FSYNC, StoreResult::IO_ERROR},
      {"locked by another program", SqliteFault::LOCK, SQLITE_BUSY, StoreResult::BUSY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const auto file = dir / "save.db";
    // SQLite ties a connection to its VFS when it is opened, so the VFS has to exist before the
    // store does.
    test::SqliteFaultVfs vfs;
    {
      StoreOpening opening = SqliteKeyValueStore::OpenStore(file, kQuickBusy);
      ASSERT_TRUE(opening.store) << opening.message;
      SqliteKeyValueStore& store = *opening.store;
      store.SetText("pd", "level 1");
      ASSERT_EQ(store.WriteToStorage(), StoreResult::OK);

      store.SetText("pd", "level 2");
      // A second key makes the failed write carry two changes, and both have to arrive once the
      // fault is gone.
      store.SetInteger("upws", 1);
      vfs.Arm(c.fault, c.code);
      LogCapture log;
      EXPECT_EQ(store.WriteToStorage(), c.expected);
      // The fault was really met, so the result does not come from some other failure. Retries may
      // hit it more than once, hence no exact count.
      EXPECT_GE(vfs.Failures(c.fault), 1);
      // Nothing pretends: no rollback complaint, and the game still sees what it set.
      EXPECT_FALSE(log.Contains("ROLLBACK"));
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
      EXPECT_TRUE(store.HasPendingChanges());
      EXPECT_EQ(store.GetText("pd"), "level 2");
      EXPECT_EQ(store.WriteToStorage(), c.expected);  // still failing, still kept

      vfs.DisarmAll();
      // Nothing is set again before this write: the values come from the changes kept pending
      // through both failures.
      EXPECT_EQ(store.WriteToStorage(), StoreResult::OK);
      EXPECT_FALSE(store.HasPendingChanges());
    }
    auto again = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetText("pd"), "level 2");
    EXPECT_EQ(again->GetInteger("upws"), 1);
  }
}

// The warning names what went wrong, read before anything else could reset it; neither a full disk nor a disk
// error is called read-only.
TEST(SqliteStoreWriteFailure, TheWarningNamesTheRealCauseOfAFailedWrite) {
  struct Case {
    const char* name;
    SqliteFault fault;
    int code;
    // The operating system's error number to report along with the SQLite code; the rows with 0
    // rely on the SQLite code alone.
    int systemError;
    StoreResult expected;
    const char* said;
  };
  const Case cases[] = {
      {"SQLite's full disk", SqliteFault::WRITE, SQLITE_FULL, 0, StoreResult::DISK_FULL, "the disk is full"},
      {"a write failing with EIO", SqliteFault::WRITE, SQLITE_IOERR_WRITE, EIO, StoreResult::IO_ERROR,
       "the disk reported an error"},
      {"a sync failing", SqliteFault::SYNC, SQLITE_IOERR_FSYNC, 0, StoreResult::IO_ERROR, "the disk reported an error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    test::SqliteFaultVfs vfs;
    StoreOpening opening = SqliteKeyValueStore::OpenStore(dir / "save.db", kQuickBusy);
    ASSERT_TRUE(opening.store) << opening.message;
    // Both statements exist, so the one that did not fail is reset after the one that did.
    opening.store->SetText("gone", "x");
    ASSERT_EQ(opening.store->WriteToStorage(), StoreResult::OK);
    opening.store->Delete("gone");
    opening.store->SetText("pd", "level 2");
    vfs.SetSystemError(c.systemError);
    vfs.Arm(c.fault, c.code);
    LogCapture log;
    EXPECT_EQ(opening.store->WriteToStorage(), c.expected);
    vfs.DisarmAll();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("failed: ") + c.said)) << log.Lines().at(0).text;
    // "not an error" is SQLite's text for SQLITE_OK. It would turn up here if the message were
    // read after a later call had already cleared the failure.
    EXPECT_FALSE(log.Contains("not an error"));
    EXPECT_FALSE(log.Contains("read-only"));
  }
}

TEST(SqliteStoreOpenFailure, AFullDiskOrADiskErrorOnOpenIsNamedAndNotCalledReadOnly) {
  struct Case {
    const char* name;
    int systemError;
    StoreResult expected;
  };
  const Case cases[] = {
      {"ENOSPC", ENOSPC, StoreResult::DISK_FULL},
      {"EIO", EIO, StoreResult::IO_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const auto file = dir / "save.db";
    test::SqliteFaultVfs vfs;
    vfs.SetSystemError(c.systemError);
    // Both rows fail with the same SQLITE_CANTOPEN, so only the system error can tell them apart.
    // Without one, the same code is reported as CANNOT_OPEN in the first test of this file.
    vfs.Arm(SqliteFault::OPEN, SQLITE_CANTOPEN);
    LogCapture log;
    StoreOpening opening = SqliteKeyValueStore::OpenStore(file, kQuickBusy);
    EXPECT_FALSE(opening.store);
    EXPECT_EQ(opening.error, c.expected) << opening.message;
    EXPECT_EQ(opening.message.find("read-only"), std::string::npos) << opening.message;
  }
}

// An unflushed write waits for no flush, so a disk that fails its flushes does not fail it; the next plain
// write flushes again (and fails on that disk), and once the disk mends everything is there.
TEST(SqliteStoreWriteFailure, AnUnflushedWriteAsksNoFlushAndThePlainWriteAfterItDoes) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  test::SqliteFaultVfs vfs;
  {
    StoreOpening opening = SqliteKeyValueStore::OpenStore(file, kQuickBusy);
    ASSERT_TRUE(opening.store) << opening.message;
    SqliteKeyValueStore& store = *opening.store;
    store.SetText("pd", "level 1");
    ASSERT_EQ(store.WriteToStorage(), StoreResult::OK);

    vfs.Arm(SqliteFault::SYNC, SQLITE_IOERR_FSYNC);
    store.SetText("ngp", "a word found");
    EXPECT_EQ(store.WriteToStorageUnflushed(), StoreResult::OK);
    // The fault is armed but was never hit: the write succeeded because it asked for no flush, not
    // because a failed one was ignored.
    EXPECT_EQ(vfs.Failures(SqliteFault::SYNC), 0);
    EXPECT_FALSE(store.HasPendingChanges());

    store.SetText("pd", "level 2");
    LogCapture log;
    // The same armed fault now makes the write fail, which shows that the plain write does flush.
    EXPECT_EQ(store.WriteToStorage(), StoreResult::IO_ERROR);
    EXPECT_GE(vfs.Failures(SqliteFault::SYNC), 1);
    EXPECT_TRUE(store.HasPendingChanges());

    vfs.DisarmAll();
    EXPECT_EQ(store.WriteToStorage(), StoreResult::OK);
  }
  auto again = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetText("pd"), "level 2");
  EXPECT_EQ(again->GetText("ngp"), "a word found");
}

TEST(SqliteStoreWriteFailure, AFailedWriteLeavesTheLastGoodSaveOnDisk) {
  test::TempDir dir;
  const auto file = dir / "save.db";
  test::SqliteFaultVfs vfs;
  {
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(store);
    store->SetText("pd", "level 1");
    ASSERT_EQ(store->WriteToStorage(), StoreResult::OK);
    store->SetText("pd", "level 2");
    vfs.Arm(SqliteFault::SYNC, SQLITE_IOERR_FSYNC);
    LogCapture log;
    EXPECT_EQ(store->WriteToStorage(), StoreResult::IO_ERROR);
    vfs.DisarmAll();
  }  // closed without another write, as a player quitting on a full disk
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_TRUE(store);
  // Level 1 shows two things: the failed transaction left no trace in the file, and closing the
  // store did not quietly write the pending level 2.
  EXPECT_EQ(store->GetText("pd"), "level 1");
  EXPECT_FALSE(store->MovedAsideTo());
}

}  // namespace
}  // namespace wg
