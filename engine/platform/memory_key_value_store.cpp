// In-memory key-value store.
#include "engine/platform/memory_key_value_store.h"

namespace wg {

// Keeps two maps: the setters and Delete change only the live one, which the getters read, and
// WriteToStorage copies it whole into the written one, so DiscardUnwritten can return to that
// copy.
bool MemoryKeyValueStore::Has(std::string_view key) const { return _values.find(key) != _values.end(); }

std::optional<std::string> MemoryKeyValueStore::GetText(std::string_view key) const {
  auto it = _values.find(key);
  // A key that holds the other type reads as nullopt, just like an absent one, though Has still
  // reports it.
  if (it == _values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

std::optional<int64_t> MemoryKeyValueStore::GetInteger(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end() || !std::holds_alternative<int64_t>(it->second)) return std::nullopt;
  return std::get<int64_t>(it->second);
}

void MemoryKeyValueStore::SetText(std::string_view key, std::string_view value) {
  _values.insert_or_assign(std::string(key), Value(std::string(value)));
}

void MemoryKeyValueStore::SetInteger(std::string_view key, int64_t value) {
  _values.insert_or_assign(std::string(key), Value(value));
}

void MemoryKeyValueStore::Delete(std::string_view key) {
  auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
}

StoreResult MemoryKeyValueStore::WriteToStorage() {
  // A full copy, so keys deleted since the last write vanish from the written map too.
  _written = _values;
  ++_writeCount;
  return StoreResult::OK;
}

}  // namespace wg
