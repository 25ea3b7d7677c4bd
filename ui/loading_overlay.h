// The overlay that covers the screen while a rewarded advertisement loads; the shell builds it, views are
// handed it through their context and never include the shell.
#pragma once

#include <optional>
#include <string>

namespace wg {

class ILoadingOverlay {
 public:
  virtual ~ILoadingOverlay() = default;
  // Shows the text (the overlay's own when none) until the advertisement opens, fails or closes.
  virtual void Show(std::optional<std::string> text) = 0;
  virtual void Hide() = 0;
};

}  // namespace wg
