// Reading a saved JSON record so that a corrupt one is kept aside instead of being lost at the next save.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/json.h"
#include "engine/platform/key_value_store.h"

namespace wg {

// The side key a corrupt record of `key` is kept under: "<key>.corrupt", or
// "<key>.corrupt.2", ".3", ... when earlier corrupt copies are already kept.
[[nodiscard]] std::string CorruptRecordKey(const KeyValueStore& store, std::string_view key);

// Copies the value of `key` to CorruptRecordKey and logs an error naming the key
// and `why`; the side key used.
std::string KeepCorruptRecord(KeyValueStore& store, std::string_view key, std::string_view why);

// The JSON object stored under `key`; nullopt when the key is absent. A value
// that is not a JSON object is copied to CorruptRecordKey, an error naming the
// key is logged, and an empty object is returned so the caller starts fresh.
[[nodiscard]] std::optional<Json> ReadSavedRecord(KeyValueStore& store, std::string_view key);

// Stores the record's JSON text under `key` and logs it after `logPrefix`.
void StoreSavedRecord(KeyValueStore& store, std::string_view key, const Json& record, std::string_view logPrefix);

// The lenient reader skips a member of the wrong type or out of range. `read` is
// the record written back after reading `given`: the first known member whose value
// did not survive is named ("member \"items[1].quantity\" holds ..."); empty when all did.
[[nodiscard]] std::string FindUnreadMember(const Json& given, const Json& read);

enum class SavedRecordRead { ABSENT, OK, CORRUPT };

// Reads the record under `key` onto `record`, which holds the fresh values. The
// text must be a JSON object whose known members all have their type and range,
// and `check(parsed)` must return no problem; otherwise the text is kept aside
// (an error names the key and the member) and `record` stays as it was.
template <typename T, typename Check>
SavedRecordRead ReadSavedRecordInto(KeyValueStore& store, std::string_view key, T& record, Check check) {
  if (!store.Has(key)) return SavedRecordRead::ABSENT;
  std::string problem = "it is not text";
  if (auto text = store.GetText(key)) {
    if (auto json = ParseJsonObject(*text, &problem)) {
      T parsed = record;
      from_json(*json, parsed);
      Json written;
      to_json(written, parsed);
      problem = FindUnreadMember(*json, written);
      if (problem.empty()) problem = check(parsed);
      if (problem.empty()) {
        record = std::move(parsed);
        return SavedRecordRead::OK;
      }
    }
  }
  KeepCorruptRecord(store, key, problem);
  return SavedRecordRead::CORRUPT;
}

template <typename T>
SavedRecordRead ReadSavedRecordInto(KeyValueStore& store, std::string_view key, T& record) {
  return ReadSavedRecordInto(store, key, record, [](const T&) { return std::string(); });
}

}  // namespace wg
