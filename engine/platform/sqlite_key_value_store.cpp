// SQLite key-value store. Every value is also kept in memory; reads never touch the file.
#include "engine/platform/sqlite_key_value_store.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"

namespace wg {
namespace {
constexpr int kTextKind = 0;
constexpr int kIntegerKind = 1;

bool Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    Log::Error(std::string("Key-value store: ") + sql + " failed: " + (message ? message : sqlite3_errstr(rc)));
    sqlite3_free(message);
    return false;
  }
  return true;
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

// Opens the file and reads every row; false when the file is not a sound database.
bool OpenAndLoad(const std::filesystem::path& path, sqlite3** outDb,
                 std::map<std::string, std::variant<std::string, int64_t>, std::less<>>& rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    Log::Error(std::string("Key-value store: cannot open ") + path.string() + ": " +
               (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  const bool memory = path == ":memory:";
  bool ok = Exec(db, memory ? "PRAGMA journal_mode=MEMORY" : "PRAGMA journal_mode=WAL") &&
            Exec(db, "PRAGMA synchronous=FULL") &&
            Exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                     "text_value TEXT, int_value INTEGER)");
  if (ok) {
    Statement check(db, "PRAGMA quick_check");
    ok = check.stmt && sqlite3_step(check.stmt) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0))) == "ok";
    if (!ok) Log::Error("Key-value store: integrity check failed for " + path.string());
  }
  if (ok) {
    Statement select(db, "SELECT key, kind, text_value, int_value FROM kv");
    ok = select.stmt != nullptr;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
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
    ok = ok && rc == SQLITE_DONE;
  }
  if (!ok) {
    sqlite3_close(db);
    rows.clear();
    return false;
  }
  *outDb = db;
  return true;
}

std::filesystem::path MoveAside(const std::filesystem::path& path) {
  std::string stamp = FormatIsoUtc(Clock::Global().UtcMillis());
  for (char& c : stamp) {
    if (c == ':') c = '-';
  }
  const std::filesystem::path target = path.string() + ".corrupt-" + stamp;
  std::error_code error;
  std::filesystem::rename(path, target, error);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    const std::filesystem::path side = path.string() + suffix;
    if (std::filesystem::exists(side, ignored)) std::filesystem::rename(side, target.string() + suffix, ignored);
  }
  if (error) Log::Error("Key-value store: cannot move aside " + path.string() + ": " + error.message());
  return target;
}
}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::filesystem::path path) : _db(db), _path(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() { sqlite3_close(_db); }

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& path) {
  std::map<std::string, Value, std::less<>> rows;
  sqlite3* db = nullptr;
  std::optional<std::filesystem::path> movedTo;
  if (!OpenAndLoad(path, &db, rows)) {
    std::error_code error;
    if (path == ":memory:" || !std::filesystem::exists(path, error)) return nullptr;
    movedTo = MoveAside(path);
    Log::Error("Key-value store: " + path.string() + " is not a usable database; moved it to " + movedTo->string() +
               " and started a fresh store");
    if (!OpenAndLoad(path, &db, rows)) return nullptr;
  }
  std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db, path));
  store->_committed = std::move(rows);
  store->_movedAsideTo = movedTo;
  return store;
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

StoreResult SqliteKeyValueStore::WriteToStorage() {
  if (_pending.empty()) return StoreResult::OK;
  if (!Exec(_db, "BEGIN IMMEDIATE")) return StoreResult::WRITE_FAILED;
  Statement upsert(_db, "INSERT OR REPLACE INTO kv (key, kind, text_value, int_value) VALUES (?1, ?2, ?3, ?4)");
  Statement remove(_db, "DELETE FROM kv WHERE key = ?1");
  bool ok = upsert.stmt && remove.stmt;
  for (const auto& [key, value] : _pending) {
    if (!ok) break;
    sqlite3_stmt* stmt = value ? upsert.stmt : remove.stmt;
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
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  if (!ok) {
    Log::Error(std::string("Key-value store: write failed: ") + sqlite3_errmsg(_db));
    Exec(_db, "ROLLBACK");
    return StoreResult::WRITE_FAILED;  // the changes stay pending and are retried by the next write
  }
  if (!Exec(_db, "COMMIT")) {
    Exec(_db, "ROLLBACK");
    return StoreResult::WRITE_FAILED;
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
