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

// The JSON object stored under `key`; nullopt when the key is absent. A value
// that is not a JSON object is copied to CorruptRecordKey, an error naming the
// key is logged, and an empty object is returned so the caller starts fresh.
[[nodiscard]] std::optional<Json> ReadSavedRecord(KeyValueStore& store, std::string_view key);

// Stores the record's JSON text under `key` and logs it after `logPrefix`.
void StoreSavedRecord(KeyValueStore& store, std::string_view key, const Json& record, std::string_view logPrefix);

}  // namespace wg
