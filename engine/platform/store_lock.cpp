// The save's lock: flock on "<save>.lock". The file is never removed; removing it would let a third process lock
// a new file while the second still holds the old one.
#include "engine/platform/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace wg {

StoreLock StoreLock::Take(const std::filesystem::path& lockFile, std::string* problem) {
  StoreLock lock;
#ifdef __EMSCRIPTEN__
  // The page has one program per tab, and the tabs are kept apart by the page itself.
  (void)lockFile;
  (void)problem;
  lock._held = true;
#else
  lock._fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock._fd < 0) {
    if (problem) *problem = "cannot make the lock file " + lockFile.string() + ": " + std::strerror(errno);
    return lock;
  }
  int result = 0;
  do {
    result = ::flock(lock._fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    lock._held = true;
  } else if (errno != EWOULDBLOCK) {
    if (problem) *problem = "cannot lock " + lockFile.string() + ": " + std::strerror(errno);
  }
#endif
  return lock;
}

StoreLock::~StoreLock() {
  if (_fd >= 0) ::close(_fd);  // closing the only descriptor releases the lock
}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _held(std::exchange(other._held, false)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
  if (this != &other) {
    if (_fd >= 0) ::close(_fd);
    _fd = std::exchange(other._fd, -1);
    _held = std::exchange(other._held, false);
  }
  return *this;
}

std::filesystem::path LockFileFor(const std::filesystem::path& store) { return store.string() + ".lock"; }

}  // namespace wg
