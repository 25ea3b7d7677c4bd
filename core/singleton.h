// A long-lived object of which exactly one exists, created on first access.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/log.h"

namespace wg {

// T provides `static constexpr const char* kSingletonName`. After Shutdown,
// Instance returns null with a warning, so clean-up code running at exit
// cannot create a fresh instance.
template <typename T>
class Singleton {
 public:
  static T* Instance() {
    std::lock_guard lock(Mutex());
    if (ShuttingDown()) {
      Log::Warning(std::string("[Singleton] Instance '") + T::kSingletonName + "' already destroyed. Returning null.");
      return nullptr;
    }
    auto& instance = Storage();
    if (!instance) instance = std::make_unique<T>();
    return instance.get();
  }

  static void Shutdown() {
    std::unique_ptr<T> doomed;
    {
      std::lock_guard lock(Mutex());
      ShuttingDown() = true;
      doomed = std::move(Storage());
    }
  }

  // For tests: forget the shut-down and the instance.
  static void ResetForTests() {
    std::lock_guard lock(Mutex());
    ShuttingDown() = false;
    Storage().reset();
  }

 protected:
  Singleton() = default;

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::unique_ptr<T>& Storage() {
    static std::unique_ptr<T> instance;
    return instance;
  }
  static bool& ShuttingDown() {
    static bool flag = false;
    return flag;
  }
};

}  // namespace wg
