// Localized texts.
#include "core/localization_manager.h"

#include "engine/platform/log.h"

namespace wg {

// Fills one key-to-text map from a JSON table and answers lookups from it, with numbered
// placeholders filled in on request. LoadLocalizedText passes the member map to the static
// ReadTable, which adds entries to it and returns a description of the problem, kept as the load
// error. Lookups read the same map without checking readiness, so an unknown key gives the
// fallback text instead of failing. The Resources object is held by reference and must outlive the
// manager.
LocalizationManager::LocalizationManager(const Resources& resources) : _resources(resources) { RegisterInstance(); }

LocalizationManager::~LocalizationManager() { UnregisterInstance(); }

void LocalizationManager::LoadLocalizedText(std::string_view fileName) {
  // ReadTable only adds entries, so without this a second load would keep the old values and
  // report their keys as duplicates.
  _localizedText.clear();
  bool missing = false;
  _loadError = ReadTable(_resources, fileName, _localizedText, &missing);
  if (missing) {
    Log::Error("Cannot find file!");
  } else {
    if (_loadError) Log::Error("Localization table: " + *_loadError);
    Log::Info("Data loaded, dictionary contains: " + std::to_string(_localizedText.size()) + " entries");
  }
  _isReady = true;
}

std::optional<std::string> LocalizationManager::ReadTable(const Resources& resources, std::string_view fileName,
                                                          Table& table, bool* missing) {
  auto path = resources.Find(fileName);
  auto text = path ? ReadTextFile(*path) : std::nullopt;
  if (missing) *missing = !text;
  if (!text) return std::string("file is missing");
  std::string error;
  auto json = ParseJsonObject(*text, &error);
  if (!json) return error;
  if (!json->contains("items") || !(*json)["items"].is_array()) return std::string("no \"items\" array");
  LocalizationData data;
  from_json(*json, data);
  std::optional<std::string> problem;
  for (const LocalizationItem& item : data.items) {
    // emplace leaves an existing entry alone, so the first value of a repeated key wins. Only the
    // first repeat is reported, and the remaining items still load.
    if (!table.emplace(item.Key, item.Value).second && !problem) {
      problem = "key \"" + item.Key + "\" appears twice";
    }
  }
  return problem;
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
  auto it = _localizedText.find(std::string(key));
  return it == _localizedText.end() ? missingTextString : it->second;
}

bool LocalizationManager::HasKey(std::string_view key) const { return _localizedText.contains(std::string(key)); }

std::string LocalizationManager::GetLocalizedFormat(std::string_view key, const std::vector<std::string>& args) const {
  return FormatText(GetLocalizedValue(key), args);
}

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const std::size_t close = format.find('}', i);
      // An empty "{}" has its closing brace at i + 1 and is copied as plain text.
      if (close != std::string_view::npos && close > i + 1) {
        const std::string_view inside = format.substr(i + 1, close - i - 1);
        // At most six digits reach stoul, so it can neither overflow nor throw.
        if (inside.size() <= 6 && inside.find_first_not_of("0123456789") == std::string_view::npos) {
          const std::size_t index = std::stoul(std::string(inside));
          if (index < args.size()) {
            out += args[index];
            // The loop's increment then steps past the brace, and inserted arguments are not
            // scanned again: "{1} of {0}" with "5" and "2" gives "2 of 5".
            i = close;
            continue;
          }
        }
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace wg
