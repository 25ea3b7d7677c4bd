// The real key-value store: one SQLite file in WAL mode; a write is one transaction.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/key_value_store.h"
#include "engine/platform/store_lock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wg {

class SqliteKeyValueStore;

struct StoreOpenOptions {
  // How long one attempt waits for another program's lock, and how many attempts
  // an open makes before it gives up on a busy file.
  int busyTimeoutMillis = 2000;
  int busyAttempts = 5;
  // A read error is tried again this many times in all, this long apart, before the open gives up.
  int readAttempts = 3;
  int readRetryMillis = 100;
};

struct StoreOpening {
  std::unique_ptr<SqliteKeyValueStore> store;  // null when the store cannot be used
  StoreResult error = StoreResult::OK;         // why not
  std::string message;                         // one line naming the file and the reason
};

class SqliteKeyValueStore : public KeyValueStore {
 public:
  // Opens (or creates) the store at `path`; ":memory:" gives a throw-away store.
  // The store is held for this process alone (StoreLock on "<path>.lock") until it is destroyed; a file
  // another process holds gives ALREADY_OPEN and is not touched.
  // Only a damaged file (not a database, or failing its integrity check) is moved
  // aside, under a name no other file has, and a fresh store starts (noting the name under
  // kMovedAsideNoteKey). A busy file is waited for and a read error tried again, a bounded
  // number of times; any other failure leaves the file as it is and gives no store, with the reason.
  static StoreOpening OpenStore(const std::filesystem::path& path, const StoreOpenOptions& options = {});
  // The same; null when no store could be opened (the reason is logged).
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& path);
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  bool Has(std::string_view key) const override;
  std::optional<std::string> GetText(std::string_view key) const override;
  std::optional<int64_t> GetInteger(std::string_view key) const override;
  void SetText(std::string_view key, std::string_view value) override;
  void SetInteger(std::string_view key, int64_t value) override;
  void Delete(std::string_view key) override;
  // On failure every change stays pending, visible to reads, and goes with the next write.
  StoreResult WriteToStorage() override;
  // A commit to the journal without its flush: the operating system keeps it through the program's death.
  StoreResult WriteToStorageUnflushed() override;

  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
  // Where a damaged file was moved on open, if that happened.
  [[nodiscard]] const std::optional<std::filesystem::path>& MovedAsideTo() const { return _movedAsideTo; }
  // Whether changes are waiting for a write (a failed one leaves them waiting).
  [[nodiscard]] bool HasPendingChanges() const { return !_pending.empty(); }

 private:
  using Value = std::variant<std::string, int64_t>;
  SqliteKeyValueStore(sqlite3* db, std::filesystem::path path);
  const Value* Find(std::string_view key) const;
  StoreResult Write(bool flush);

  sqlite3* _db;
  // Prepared at the first write and kept: preparing them again cost a save as much as its rows.
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _remove = nullptr;
  std::filesystem::path _path;
  std::optional<std::filesystem::path> _movedAsideTo;
  std::map<std::string, Value, std::less<>> _committed;
  // Changes since the last write; nullopt marks a delete.
  std::map<std::string, std::optional<Value>, std::less<>> _pending;
  StoreLock _lock;  // released after the destructor's body has closed the database
};

// The store's reading of an SQLite result code.
[[nodiscard]] StoreResult StoreResultFromSqlite(int code);

}  // namespace wg
