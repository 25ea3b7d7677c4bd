// The real key-value store: one SQLite file in WAL mode; a write is one transaction.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <variant>

#include "engine/platform/key_value_store.h"

struct sqlite3;

namespace wg {

class SqliteKeyValueStore : public KeyValueStore {
 public:
  // Opens (or creates) the store at `path`; ":memory:" gives a throw-away store.
  // A file that is not a database, or is corrupt, is moved aside with a time
  // stamp and a fresh store starts. Null only when no store can be opened at
  // all (for example an unwritable folder); the reason is logged.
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
  StoreResult WriteToStorage() override;

  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
  // Where a corrupt file was moved on open, if that happened.
  [[nodiscard]] const std::optional<std::filesystem::path>& MovedAsideTo() const { return _movedAsideTo; }

 private:
  using Value = std::variant<std::string, int64_t>;
  SqliteKeyValueStore(sqlite3* db, std::filesystem::path path);
  const Value* Find(std::string_view key) const;

  sqlite3* _db;
  std::filesystem::path _path;
  std::optional<std::filesystem::path> _movedAsideTo;
  std::map<std::string, Value, std::less<>> _committed;
  // Changes since the last write; nullopt marks a delete.
  std::map<std::string, std::optional<Value>, std::less<>> _pending;
};

}  // namespace wg
