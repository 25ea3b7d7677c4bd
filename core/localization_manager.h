// Texts the player reads, looked up by key in one table (English).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/registered_instance.h"
#include "engine/platform/json.h"
#include "engine/platform/resources.h"

namespace wg {

struct LocalizationItem {
  std::string Key;
  std::string Value;
};
WG_JSON_RECORD(LocalizationItem, Key, Value)

struct LocalizationData {
  std::vector<LocalizationItem> items;
};
WG_JSON_RECORD(LocalizationData, items)

class LocalizationManager : public RegisteredInstance<LocalizationManager> {
 public:
  static constexpr const char* missingTextString = "Localized text not found";
  static constexpr const char* kEnglishTable = "Localization/EN";

  // Becomes Instance; texts are loaded by LoadLocalizedText.
  explicit LocalizationManager(const Resources& resources);
  ~LocalizationManager();
  LocalizationManager(const LocalizationManager&) = delete;
  LocalizationManager& operator=(const LocalizationManager&) = delete;

  // Replaces the table with the resource's entries; a missing resource logs
  // "Cannot find file!" and leaves the table empty. Ready either way.
  void LoadLocalizedText(std::string_view fileName);
  // The stored value, or "Localized text not found" (also before any load).
  [[nodiscard]] std::string GetLocalizedValue(std::string_view key) const;
  // A format with {0}, {1}… replaced by the arguments in order.
  [[nodiscard]] std::string GetLocalizedFormat(std::string_view key, const std::vector<std::string>& args) const;
  [[nodiscard]] bool GetIsReady() const { return _isReady; }
  [[nodiscard]] bool HasKey(std::string_view key) const;
  // Why the last load was unusable (missing, malformed, duplicate keys), if it was.
  [[nodiscard]] const std::optional<std::string>& LoadError() const { return _loadError; }

  using Table = std::unordered_map<std::string, std::string>;
  // Reads a table resource into `table`; returns why it is unusable, if it is
  // (file is missing, malformed JSON, a key twice). `missing` tells the first case apart.
  static std::optional<std::string> ReadTable(const Resources& resources, std::string_view fileName, Table& table,
                                              bool* missing = nullptr);

 private:
  const Resources& _resources;
  Table _localizedText;
  bool _isReady = false;
  std::optional<std::string> _loadError;
};

// Replaces {0}, {1}… in `format`; a placeholder without an argument stays as written.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);

}  // namespace wg
