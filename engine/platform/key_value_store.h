// The key-value store the game keeps its records in (text or integer values by key).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wg {

enum class StoreResult { OK, WRITE_FAILED };

// Sets and deletes are visible to reads at once; WriteToStorage makes every
// change since the previous write durable together, or none of them.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  [[nodiscard]] virtual bool Has(std::string_view key) const = 0;
  // Absent when the key is missing or holds the other kind of value.
  [[nodiscard]] virtual std::optional<std::string> GetText(std::string_view key) const = 0;
  [[nodiscard]] virtual std::optional<int64_t> GetInteger(std::string_view key) const = 0;
  virtual void SetText(std::string_view key, std::string_view value) = 0;
  virtual void SetInteger(std::string_view key, int64_t value) = 0;
  virtual void Delete(std::string_view key) = 0;
  [[nodiscard]] virtual StoreResult WriteToStorage() = 0;

  [[nodiscard]] std::string GetTextOr(std::string_view key, std::string_view fallback) const {
    auto value = GetText(key);
    return value ? *value : std::string(fallback);
  }
  [[nodiscard]] int64_t GetIntegerOr(std::string_view key, int64_t fallback) const {
    auto value = GetInteger(key);
    return value ? *value : fallback;
  }
};

}  // namespace wg
