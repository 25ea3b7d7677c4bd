// The adapter to the advertising service: creates and loads the three kinds of advertisement,
// reloads after failures with a growing delay, and hands the service's reports to the main loop.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/key_value_store.h"
#include "services/ads/ad_network.h"

namespace wg {

// Who hears about rewarded advertisements (the advertising policy).
class RewardedAdsListener {
 public:
  virtual ~RewardedAdsListener() = default;
  virtual void OnRewardAdsComplete(const std::string& reward) = 0;
  virtual void OnRewardAdsFailedToShow(const std::string& message) = 0;
  virtual void OnRewardAdsClosed() = 0;
  // The advertisement is on screen (the service's opening report).
  virtual void OnRewardAdsOpened() {}
};

class AdNetworkManager {
 public:
  static constexpr const char* kConsentKey = "npa";
  static constexpr int32_t kReloadStepSeconds = 5;
  static constexpr int32_t kMaxReloadSeconds = 60;

  // Becomes Instance. The network and the store must outlive it.
  AdNetworkManager(AdNetwork& network, KeyValueStore& store);
  ~AdNetworkManager();
  AdNetworkManager(const AdNetworkManager&) = delete;
  AdNetworkManager& operator=(const AdNetworkManager&) = delete;

  void SetListener(RewardedAdsListener* listener) { _listener = listener; }

  // Initialises the service; once it reports ready (handed to the main loop
  // by the next Update) isInited is set and `onReady` runs there.
  void StartService(std::function<void()> onReady);
  [[nodiscard]] bool IsInited() const { return isInited; }

  void ShowBanner();
  void HideBanner();
  [[nodiscard]] bool IsBannerShowing() const { return _isBannerShowing; }

  // Not child-directed, with "npa" = the stored consent answer (1 when none is stored).
  [[nodiscard]] AdRequest CreateAdRequest() const;
  // Loads an interstitial and a rewarded advertisement.
  void Init();
  void LoadInterstitial();
  // True when one was loaded and is now shown.
  [[nodiscard]] bool ShowInterstitial();
  [[nodiscard]] bool IsInterstitialLoaded() const;
  // From a successful show until the service reports it closed (or failed to show it).
  [[nodiscard]] bool IsInterstitialShowing() const { return _interstitialShowing; }
  void LoadRewardAds();
  // True when one was loaded and is now shown.
  [[nodiscard]] bool ShowRewardedAds();
  [[nodiscard]] bool IsRewardAdsLoaded() const;
  // Destroys the interstitial and the banner.
  void RemoveAllAD();

  // One frame of game time: consumes the flags the service's reports set,
  // runs the reload timers, then lets the service do its own work.
  void Update(double deltaSeconds);

  // --- the service's reports ---
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialClosed();
  void HandleRewardedLoaded();
  void HandleRewardedFailedToLoad(const std::string& message);
  void HandleRewardedOpening();
  void HandleRewardedFailedToShow(const std::string& message);
  // May run off the main loop: only sets the flag.
  void HandleUserEarnedReward(const std::string& type, double amount);
  void HandleRewardedClosed();

  // The wait before the next load after `failedCount` failures in a row.
  [[nodiscard]] static double ReloadDelaySeconds(int32_t failedCount);

  // Seconds until a pending reload, if one is waiting.
  [[nodiscard]] std::optional<double> InterstitialReloadIn() const { return _interstitialReloadIn; }
  [[nodiscard]] std::optional<double> RewardReloadIn() const { return _rewardReloadIn; }

  std::string bannerAdsId = "simulated-banner";
  std::string interstitialId = "simulated-interstitial";
  std::string rewardAdsId = "simulated-rewarded";

  bool isInited = false;
  int32_t rewardFailedCount = 0;
  int32_t interstitlaFailedCount = 0;
  // Set by the service's reports (perhaps off the main loop), consumed by Update.
  std::atomic<bool> shouldRewardPlayer{false};
  std::atomic<bool> loadRewardAgain{false};

 private:
  AdNetwork& _network;
  KeyValueStore& _store;
  RewardedAdsListener* _listener = nullptr;
  std::unique_ptr<AdObject> _banner;
  std::unique_ptr<AdObject> _interstitial;
  std::unique_ptr<AdObject> _rewarded;
  bool _isBannerShowing = false;
  std::atomic<bool> _serviceReady{false};
  std::function<void()> _onReady;
  std::optional<double> _interstitialReloadIn;
  std::atomic<bool> _interstitialShowing{false};  // the service may report the close off the main loop
  std::optional<double> _rewardReloadIn;
};

}  // namespace wg
