// SQLite key-value store. Every value is also kept in memory; reads never touch the file.
#include "engine/platform/sqlite_key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"

namespace wg {
namespace {
constexpr int kTextKind = 0;
constexpr int kIntegerKind = 1;
using Rows = std::map<std::string, std::variant<std::string, int64_t>, std::less<>>;

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  int code = SQLITE_OK;
  Statement(sqlite3* db, const char* sql) { code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

// One open attempt's outcome: the store's reading of it and SQLite's own words.
struct Attempt {
  StoreResult result = StoreResult::OK;
  std::string detail;
};

// The system's error behind a failed file call names the cause better than SQLite's code: a full disk can come
// back as a failed sync or a failed growth of the journal's index.
StoreResult FromSystemError(int systemError, StoreResult fallback) {
  switch (systemError) {
    case ENOSPC:
    case EDQUOT:
      return StoreResult::DISK_FULL;
    case EIO:
      return StoreResult::IO_ERROR;
    default:
      return fallback;
  }
}

Attempt Failed(sqlite3* db, int code) {
  StoreResult result = StoreResultFromSqlite(code);
  std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const int primary = code & 0xff;
  if (db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL)) {
    if (const int systemError = sqlite3_system_errno(db); systemError != 0) {
      result = FromSystemError(systemError, result);
      detail += std::string(": ") + std::strerror(systemError);
    }
  }
  return {result, detail};
}

// SQLite opens a file it cannot write for reading only, whatever the reason; asking the system again names it.
Attempt WhyReadOnly(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return {StoreResult::READ_ONLY, "opened read-only"};
  }
  const int systemError = errno;
  return {FromSystemError(systemError, StoreResult::READ_ONLY),
          std::string("opened read-only: ") + std::strerror(systemError)};
}

// quick_check reports a page it could not read as a row ("unable to get the page. error code=266"): that is the
// disk failing, not the file damaged. The code of such a row, or 0.
int ReadFailureInCheck(const std::string& row) {
  const std::string marker = "error code=";
  const std::size_t at = row.find(marker);
  if (at == std::string::npos) return 0;
  const int code = std::atoi(row.c_str() + at + marker.size());
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? 0 : code;
}

// Opens the file and reads every row; the database handle only when everything went well.
Attempt OpenAndLoad(const std::filesystem::path& path, const StoreOpenOptions& options, sqlite3** outDb, Rows& rows) {
  sqlite3* db = nullptr;
  const int openCode =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  Attempt attempt;
  if (openCode != SQLITE_OK) {
    attempt = Failed(db, openCode);
    sqlite3_close(db);
    return attempt;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, options.busyTimeoutMillis);
  const bool memory = path == ":memory:";
  // A file the process may only read would take every save and keep none.
  if (sqlite3_db_readonly(db, "main") == 1) {
    sqlite3_close(db);
    return memory ? Attempt{StoreResult::READ_ONLY, "opened read-only"} : WhyReadOnly(path);
  }
  for (const char* sql : {memory ? "PRAGMA journal_mode=MEMORY" : "PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                          "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                          "text_value TEXT, int_value INTEGER)"}) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      attempt = Failed(db, code);
      sqlite3_close(db);
      return attempt;
    }
  }
  {
    Statement check(db, "PRAGMA quick_check");
    int code = check.code;
    if (code == SQLITE_OK) code = sqlite3_step(check.stmt);
    std::string damage;
    for (; code == SQLITE_ROW; code = sqlite3_step(check.stmt)) {
      const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
      const std::string row = verdict ? verdict : "no answer";
      if (row == "ok") continue;
      // One unreadable page is enough to stop: the file is left as it is, whatever else the rows say.
      if (const int readFailure = ReadFailureInCheck(row)) {
        attempt = {StoreResultFromSqlite(readFailure), "read error during the integrity check: " + row};
        if (attempt.result == StoreResult::OK || attempt.result == StoreResult::CORRUPT)
          attempt.result = StoreResult::IO_ERROR;
        break;
      }
      if (damage.empty()) damage = row;
    }
    if (attempt.result == StoreResult::OK) {
      if (code != SQLITE_DONE && code != SQLITE_ROW) {
        attempt = Failed(db, code);
      } else if (!damage.empty()) {
        attempt = {StoreResult::CORRUPT, "integrity check: " + damage};
      }
    }
  }
  if (attempt.result == StoreResult::OK) {
    Statement select(db, "SELECT key, kind, text_value, int_value FROM kv");
    int code = select.code;
    while (code == SQLITE_OK || code == SQLITE_ROW) {
      code = sqlite3_step(select.stmt);
      if (code != SQLITE_ROW) break;
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
      if (!key) continue;
      if (sqlite3_column_int(select.stmt, 1) == kIntegerKind) {
        rows.insert_or_assign(key, static_cast<int64_t>(sqlite3_column_int64(select.stmt, 3)));
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2));
        const int bytes = sqlite3_column_bytes(select.stmt, 2);
        rows.insert_or_assign(key, std::string(text ? text : "", static_cast<std::size_t>(bytes)));
      }
    }
    if (code != SQLITE_DONE) attempt = Failed(db, code);
  }
  if (attempt.result != StoreResult::OK) {
    sqlite3_close(db);
    rows.clear();
    return attempt;
  }
  *outDb = db;
  return attempt;
}

bool AnyExists(const std::string& base) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    if (std::filesystem::exists(base + suffix, ignored)) return true;
  }
  return false;
}

// Moves the damaged file (and its side files) to a name that no file has yet; nullopt, with the reason, on failure.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string* reason) {
  std::string stamp = FormatIsoUtc(Clock::Global().UtcMillis());
  for (char& c : stamp) {
    if (c == ':') c = '-';
  }
  const std::string base = path.string() + ".corrupt-" + stamp;
  std::string target = base;
  // Two damaged files within the same clock reading must not share a name.
  for (int n = 2; AnyExists(target); ++n) target = base + "-" + std::to_string(n);
  std::error_code error;
  std::filesystem::rename(path, target, error);
  if (error) {
    *reason = error.message();
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::filesystem::path side = path.string() + suffix;
    std::error_code ignored;
    if (!std::filesystem::exists(side, ignored)) continue;
    // A journal left beside the fresh file would be read into it: the move must be whole.
    std::filesystem::rename(side, target + suffix, error);
    if (error) {
      *reason = "moved " + path.string() + " to " + target + " but not " + side.string() + ": " + error.message();
      return std::nullopt;
    }
  }
  return std::filesystem::path(target);
}

// Rolls back quietly: SQLite may already have rolled the transaction back after a failed write.
void RollBackIfOpen(sqlite3* db) {
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// For one write: in WAL mode a commit without the flush survives the program's death, and the next flushed
// commit carries it to the disk with its own.
class UnflushedCommits {
 public:
  UnflushedCommits(sqlite3* db, bool unflushed) : _db(unflushed ? db : nullptr) {
    if (_db) (void)sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  }
  ~UnflushedCommits() {
    if (_db) (void)sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  }
  UnflushedCommits(const UnflushedCommits&) = delete;
  UnflushedCommits& operator=(const UnflushedCommits&) = delete;

 private:
  sqlite3* _db;
};
}  // namespace

StoreResult StoreResultFromSqlite(int code) {
  switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return StoreResult::OK;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StoreResult::BUSY;
    case SQLITE_FULL:
      return StoreResult::DISK_FULL;
    case SQLITE_READONLY:
      return StoreResult::READ_ONLY;
    case SQLITE_IOERR:
      return StoreResult::IO_ERROR;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return StoreResult::CANNOT_OPEN;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return StoreResult::CORRUPT;
    default:
      return StoreResult::WRITE_FAILED;
  }
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::filesystem::path path) : _db(db), _path(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_remove);
  sqlite3_close(_db);
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& path) {
  return OpenStore(path).store;
}

StoreOpening SqliteKeyValueStore::OpenStore(const std::filesystem::path& path, const StoreOpenOptions& options) {
  const auto fail = [&](StoreResult result, const std::string& message) {
    Log::Error("Key-value store: " + message);
    return StoreOpening{nullptr, result, message};
  };
  const bool memory = path == ":memory:";
  std::string lockProblem;
  StoreLock lock;
  if (!memory) {
    lock = StoreLock::Take(LockFileFor(path), &lockProblem);
    if (!lock.Held()) {
      if (lockProblem.empty()) {
        // Not logged: the caller tells the player, in one line or a window, and nothing here went wrong.
        return StoreOpening{nullptr, StoreResult::ALREADY_OPEN,
                            "cannot use the save file " + path.string() +
                                ": the game is already open with it in another window or process"};
      }
      return fail(StoreResult::CANNOT_OPEN, "cannot use the save file " + path.string() + ": " +
                                                std::string(StoreResultReason(StoreResult::CANNOT_OPEN)) + " (" +
                                                lockProblem + ")");
    }
  }
  Rows rows;
  sqlite3* db = nullptr;
  Attempt attempt;
  int busyLeft = std::max(1, options.busyAttempts);
  int readLeft = std::max(1, options.readAttempts);
  for (;;) {
    attempt = OpenAndLoad(path, options, &db, rows);
    if (attempt.result == StoreResult::BUSY && --busyLeft > 0) {
      Log::Warning("Key-value store: " + path.string() + " is busy (" + attempt.detail + "); trying again");
      continue;
    }
    // A read that failed once may well succeed again; the file is never judged by it.
    if (attempt.result == StoreResult::IO_ERROR && --readLeft > 0) {
      Log::Warning("Key-value store: " + path.string() + " could not be read (" + attempt.detail + "); trying again");
      sqlite3_sleep(options.readRetryMillis);
      continue;
    }
    break;
  }
  std::optional<std::filesystem::path> movedTo;
  if (attempt.result == StoreResult::CORRUPT) {
    std::error_code ignored;
    if (memory || !std::filesystem::exists(path, ignored)) {
      return fail(attempt.result, path.string() + " is damaged (" + attempt.detail + ")");
    }
    std::string reason;
    movedTo = MoveAside(path, &reason);
    if (!movedTo) {
      return fail(StoreResult::CORRUPT, path.string() + " is damaged (" + attempt.detail +
                                            ") and could not be moved aside (" + reason + "); it is left as it is");
    }
    Log::Error("Key-value store: " + path.string() + " is damaged (" + attempt.detail + "); moved it to " +
               movedTo->string() + " and started a fresh store");
    attempt = OpenAndLoad(path, options, &db, rows);
  }
  if (attempt.result != StoreResult::OK) {
    return fail(attempt.result, "cannot use the save file " + path.string() + ": " +
                                    std::string(StoreResultReason(attempt.result)) + " (" + attempt.detail + ")");
  }
  std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db, path));
  store->_committed = std::move(rows);
  store->_movedAsideTo = movedTo;
  store->_lock = std::move(lock);
  // Kept in the fresh store until the player has been told, so a quit before the telling tells it next time.
  if (movedTo) store->SetText(kMovedAsideNoteKey, movedTo->filename().string());
  return {std::move(store), StoreResult::OK, ""};
}

const SqliteKeyValueStore::Value* SqliteKeyValueStore::Find(std::string_view key) const {
  if (auto it = _pending.find(key); it != _pending.end()) return it->second ? &*it->second : nullptr;
  if (auto it = _committed.find(key); it != _committed.end()) return &it->second;
  return nullptr;
}

bool SqliteKeyValueStore::Has(std::string_view key) const { return Find(key) != nullptr; }

std::optional<std::string> SqliteKeyValueStore::GetText(std::string_view key) const {
  const Value* value = Find(key);
  if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
  return std::get<std::string>(*value);
}

std::optional<int64_t> SqliteKeyValueStore::GetInteger(std::string_view key) const {
  const Value* value = Find(key);
  if (!value || !std::holds_alternative<int64_t>(*value)) return std::nullopt;
  return std::get<int64_t>(*value);
}

void SqliteKeyValueStore::SetText(std::string_view key, std::string_view value) {
  _pending.insert_or_assign(std::string(key), Value(std::string(value)));
}

void SqliteKeyValueStore::SetInteger(std::string_view key, int64_t value) {
  _pending.insert_or_assign(std::string(key), Value(value));
}

void SqliteKeyValueStore::Delete(std::string_view key) { _pending.insert_or_assign(std::string(key), std::nullopt); }

StoreResult SqliteKeyValueStore::WriteToStorage() { return Write(true); }

StoreResult SqliteKeyValueStore::WriteToStorageUnflushed() { return Write(false); }

StoreResult SqliteKeyValueStore::Write(bool flush) {
  if (_pending.empty()) return StoreResult::OK;
  const UnflushedCommits mode(_db, !flush);
  Attempt failure;
  int code = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) {
    if (!_upsert) {
      code = sqlite3_prepare_v2(_db,
                                "INSERT OR REPLACE INTO kv (key, kind, text_value, int_value) VALUES (?1, ?2, ?3, ?4)",
                                -1, &_upsert, nullptr);
    }
    if (code == SQLITE_OK && !_remove)
      code = sqlite3_prepare_v2(_db, "DELETE FROM kv WHERE key = ?1", -1, &_remove, nullptr);
    for (auto it = _pending.begin(); code == SQLITE_OK && it != _pending.end(); ++it) {
      const std::string& key = it->first;
      const std::optional<Value>& value = it->second;
      sqlite3_stmt* stmt = value ? _upsert : _remove;
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (value) {
        if (const auto* text = std::get_if<std::string>(&*value)) {
          sqlite3_bind_int(stmt, 2, kTextKind);
          sqlite3_bind_text(stmt, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
          sqlite3_bind_null(stmt, 4);
        } else {
          sqlite3_bind_int(stmt, 2, kIntegerKind);
          sqlite3_bind_null(stmt, 3);
          sqlite3_bind_int64(stmt, 4, std::get<int64_t>(*value));
        }
      }
      code = sqlite3_step(stmt);
      if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    // Read before the resets below: resetting the other statement sets the message back to "not an error".
    if (code != SQLITE_OK) failure = Failed(_db, code);
    // Reset at once: a statement left mid-step would hold the transaction's read lock.
    if (_upsert) sqlite3_reset(_upsert);
    if (_remove) sqlite3_reset(_remove);
    if (code == SQLITE_OK) {
      code = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
      if (code != SQLITE_OK) failure = Failed(_db, code);
    }
  } else {
    failure = Failed(_db, code);
  }
  if (code != SQLITE_OK) {
    const StoreResult result = failure.result;
    Log::Warning("Key-value store: write to " + _path.string() + " failed: " +
                 std::string(StoreResultReason(result == StoreResult::OK ? StoreResult::WRITE_FAILED : result)) + " (" +
                 failure.detail + ")");
    RollBackIfOpen(_db);
    // The changes stay pending: the next write takes them along.
    return result == StoreResult::OK ? StoreResult::WRITE_FAILED : result;
  }
  for (auto& [key, value] : _pending) {
    if (value) {
      _committed.insert_or_assign(key, std::move(*value));
    } else if (auto it = _committed.find(key); it != _committed.end()) {
      _committed.erase(it);
    }
  }
  _pending.clear();
  return StoreResult::OK;
}

}  // namespace wg
