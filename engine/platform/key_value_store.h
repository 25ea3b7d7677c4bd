// The key-value store the game keeps its records in (text or integer values by key).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wg {

// What a store operation came to. CORRUPT is the only value that means the file itself is damaged;
// the others leave it as it is.
enum class StoreResult { OK, WRITE_FAILED, BUSY, DISK_FULL, READ_ONLY, IO_ERROR, CANNOT_OPEN, CORRUPT, ALREADY_OPEN };

// Set in a fresh store when the damaged one was moved aside: the moved file's name, until the player is told.
inline constexpr const char* kMovedAsideNoteKey = "store.movedAside";

// A few words on why, fit for a player ("the disk is full").
[[nodiscard]] constexpr std::string_view StoreResultReason(StoreResult result) {
  switch (result) {
    case StoreResult::OK:
      return "saved";
    case StoreResult::WRITE_FAILED:
      return "the save file could not be written";
    case StoreResult::BUSY:
      return "the save file is in use by another program";
    case StoreResult::DISK_FULL:
      return "the disk is full";
    case StoreResult::READ_ONLY:
      return "the save file is read-only";
    case StoreResult::IO_ERROR:
      return "the disk reported an error";
    case StoreResult::CANNOT_OPEN:
      return "the save file cannot be opened";
    case StoreResult::CORRUPT:
      return "the save file is damaged";
    case StoreResult::ALREADY_OPEN:
      return "the game is already open";
  }
  return "the save file could not be written";
}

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
  // The same write, as one whole, made to survive the program's end (a crash, a kill) without waiting for
  // the disk to flush it: the next WriteToStorage does that for it too. Where there is no such difference,
  // a plain write.
  [[nodiscard]] virtual StoreResult WriteToStorageUnflushed() { return WriteToStorage(); }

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
