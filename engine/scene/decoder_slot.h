// The decoder a front end sets for a kind of file (fonts, pictures): engine/scene cannot see the libraries
// that decode them, so the backend hands in a function, read from any thread.
#pragma once

#include <mutex>
#include <utility>

namespace wg {

template <typename Decoder>
class DecoderSlot {
 public:
  void Set(Decoder decoder) {
    std::lock_guard lock(_mutex);
    _decoder = std::move(decoder);
  }
  // A copy, so the call runs outside the lock; empty until set.
  [[nodiscard]] Decoder Get() const {
    std::lock_guard lock(_mutex);
    return _decoder;
  }

 private:
  mutable std::mutex _mutex;
  Decoder _decoder;
};

}  // namespace wg
