// Saved records: a corrupt one is moved to a side key with an error, never silently overwritten.
#include "core/saved_record.h"

#include "engine/platform/log.h"

namespace wg {

// Reads and writes JSON records in a key-value store, setting a text that does not parse aside
// before the caller goes on with an empty object. The copy is made while reading because the next
// StoreSavedRecord under the same key replaces the original.
std::string CorruptRecordKey(const KeyValueStore& store, std::string_view key) {
  const std::string base = std::string(key) + ".corrupt";
  if (!store.Has(base)) return base;
  // The bare ".corrupt" key counts as the first copy, so numbering starts at 2; with that and
  // ".corrupt.2" taken, the result ends in ".corrupt.3".
  for (int n = 2;; ++n) {
    std::string candidate = base + "." + std::to_string(n);
    if (!store.Has(candidate)) return candidate;
  }
}

std::optional<Json> ReadSavedRecord(KeyValueStore& store, std::string_view key) {
  if (!store.Has(key)) return std::nullopt;
  const auto text = store.GetText(key);
  std::string reason = "it is not text";
  if (text) {
    if (auto json = ParseJsonObject(*text, &reason)) return json;
  }
  const std::string sideKey = CorruptRecordKey(store, key);
  if (text) {
    store.SetText(sideKey, *text);
  } else if (auto number = store.GetInteger(key)) {
    store.SetInteger(sideKey, *number);
  }
  Log::Error("Saved record \"" + std::string(key) + "\" is corrupt (" + reason + "); kept under \"" + sideKey +
             "\", starting from a fresh record");
  return Json::object();
}

void StoreSavedRecord(KeyValueStore& store, std::string_view key, const Json& record, std::string_view logPrefix) {
  const std::string text = record.dump();
  Log::Info(std::string(logPrefix) + text);
  store.SetText(key, text);
}

}  // namespace wg
