// One process at a time on a save: an exclusive lock on a file beside it, which the system releases when the
// process ends, however it ends.
#pragma once

#include <filesystem>
#include <string>

namespace wg {

class StoreLock {
 public:
  StoreLock() = default;
  // Held when no other process holds it; otherwise not held, with `problem` empty when another process has it
  // and naming the reason when the lock file itself could not be made or locked.
  static StoreLock Take(const std::filesystem::path& lockFile, std::string* problem);
  ~StoreLock();
  StoreLock(StoreLock&& other) noexcept;
  StoreLock& operator=(StoreLock&& other) noexcept;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  [[nodiscard]] bool Held() const { return _held; }

 private:
  int _fd = -1;
  bool _held = false;
};

// The lock file of the save at `store`: "<save>.lock".
[[nodiscard]] std::filesystem::path LockFileFor(const std::filesystem::path& store);

}  // namespace wg
