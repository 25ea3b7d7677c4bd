// The game's own stand-in for an outside advertising service: timed loads, a full-screen advertisement
// with a countdown and a close button, and every report of a real service, all driven by game time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/random.h"
#include "services/ads/ad_network.h"
#include "services/ads/simulated_ad_settings.h"

namespace wg {

// What a view draws while a full-screen advertisement is up.
struct SimulatedAdView {
  AdFormat format = AdFormat::INTERSTITIAL;
  std::string unitId;
  double secondsLeft = 0;  // of the countdown; 0 once the close button is there
  bool closable = false;
};

// One line of what the network did, for tests, the harness and the log.
struct SimulatedAdRecord {
  double time = 0;  // game seconds since the network was created, at the start of the frame
  AdFormat format = AdFormat::BANNER;
  std::string what;  // "load", "loaded", "failed to load", "show", "failed to show", "opening", "reward", "closed"
};

// Reports run inside Update (or inside CloseShowingAd for the close and an
// after-close reward), on the caller's thread, except the reward when
// rewardOnBackgroundThread is set: that one comes from a thread of its own.
class SimulatedAdNetwork : public AdNetwork {
 public:
  explicit SimulatedAdNetwork(SimulatedAdSettings settings = {});
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  void Initialize(std::function<void()> onComplete) override;
  [[nodiscard]] std::unique_ptr<AdObject> Create(AdFormat format, const std::string& unitId,
                                                 AdCallbacks callbacks) override;
  void Update(double deltaSeconds) override;

  // May be changed between frames; later draws and timers use the new values.
  [[nodiscard]] SimulatedAdSettings& Settings() { return _settings; }
  [[nodiscard]] bool IsInitialized() const { return _initialized; }

  // The full-screen advertisement that is up, if any.
  [[nodiscard]] std::optional<SimulatedAdView> ShowingAd() const;
  // The close button. Before the countdown ends the player gives up the reward.
  void CloseShowingAd();
  [[nodiscard]] bool IsBannerShown() const;

  [[nodiscard]] const std::vector<SimulatedAdRecord>& History() const { return _history; }
  // The request of the latest load of that format, or null.
  [[nodiscard]] const AdRequest* LastRequest(AdFormat format) const;
  [[nodiscard]] double Now() const { return _now; }

  struct AdState;

 private:
  class Ad;
  void Record(AdFormat format, std::string what);
  void Load(AdState& ad, const AdRequest& request);
  void Show(AdState& ad);
  void Step(AdState& ad, double deltaSeconds);
  void Close(AdState& ad);
  void Pay(AdState& ad);
  [[nodiscard]] bool Draw(double chance);

  SimulatedAdSettings _settings;
  RandomSource _random;
  double _now = 0;
  std::optional<double> _initLeft;
  std::function<void()> _onInitialized;
  bool _initialized = false;
  std::vector<std::shared_ptr<AdState>> _ads;
  std::vector<SimulatedAdRecord> _history;
  std::vector<std::pair<AdFormat, AdRequest>> _lastRequests;
};

}  // namespace wg
