// In-memory key-value store for unit tests: "written" values are kept, unwritten ones can be dropped.
#pragma once

#include <map>
#include <variant>

#include "engine/platform/key_value_store.h"

namespace wg {

class MemoryKeyValueStore : public KeyValueStore {
 public:
  using Value = std::variant<std::string, int64_t>;

  bool Has(std::string_view key) const override;
  std::optional<std::string> GetText(std::string_view key) const override;
  std::optional<int64_t> GetInteger(std::string_view key) const override;
  void SetText(std::string_view key, std::string_view value) override;
  void SetInteger(std::string_view key, int64_t value) override;
  void Delete(std::string_view key) override;
  StoreResult WriteToStorage() override;

  // Forgets every change since the last WriteToStorage, as a killed process would.
  void DiscardUnwritten() { _values = _written; }
  [[nodiscard]] int WriteCount() const { return _writeCount; }
  [[nodiscard]] const std::map<std::string, Value, std::less<>>& Written() const { return _written; }

 private:
  std::map<std::string, Value, std::less<>> _values;
  std::map<std::string, Value, std::less<>> _written;
  int _writeCount = 0;
};

}  // namespace wg
