// The outside advertising service as the game sees it: initialise, then create, load and show advertisements.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_types.h"
#include "engine/platform/json.h"

namespace wg {

// Banners are always the standard size at the bottom of the screen.
enum class AdFormat : int32_t { BANNER = 0, INTERSTITIAL = 1, REWARDED = 2 };

template <>
struct EnumNames<AdFormat> {
  static constexpr std::array<std::pair<AdFormat, std::string_view>, 3> values = {{
      {AdFormat::BANNER, "BANNER"},
      {AdFormat::INTERSTITIAL, "INTERSTITIAL"},
      {AdFormat::REWARDED, "REWARDED"},
  }};
};

struct AdRequest {
  bool tagForChildDirectedTreatment = false;
  std::vector<std::pair<std::string, std::string>> extras;

  // The extra of that key, or null.
  [[nodiscard]] const std::string* Extra(const std::string& key) const {
    for (const auto& [k, v] : extras) {
      if (k == key) return &v;
    }
    return nullptr;
  }
};

// What a service reports about one advertisement. Any of them may be empty.
// A service may call them off the main loop; the receiver must cope (the
// adapter only sets flags for the reports it documents as such).
struct AdCallbacks {
  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void(const std::string& message)> onFailedToShow;
  std::function<void(const std::string& rewardType, double amount)> onUserEarnedReward;
  std::function<void()> onClosed;
  std::function<void()> onLeavingApplication;
};

// One advertisement of the service. Destroying it cancels the reports still
// due for it, except a reward already on its way, which is delivered before the
// destructor returns; no callback runs after that.
class AdObject {
 public:
  virtual ~AdObject() = default;
  virtual void Load(const AdRequest& request) = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  // Shows a loaded interstitial or rewarded advertisement (a banner shows once loaded).
  virtual void Show() = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // `onComplete` may run off the main loop.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  [[nodiscard]] virtual std::unique_ptr<AdObject> Create(AdFormat format, const std::string& unitId,
                                                         AdCallbacks callbacks) = 0;
  // The service's own work for one frame of game time. A service with its own
  // threads has nothing to do here; the simulated one runs its timers.
  virtual void Update(double deltaSeconds) = 0;
};

}  // namespace wg
