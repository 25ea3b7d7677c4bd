// The game's advertising policy: consent and start-up, banner, interstitial pacing, daily caps
// of rewarded advertisements per placement, and the events the offering screens listen to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/game_types.h"
#include "engine/platform/clock.h"
#include "engine/platform/event.h"
#include "engine/platform/key_value_store.h"
#include "services/ads/ad_network_manager.h"
#include "services/ads/consent_panel.h"

namespace wg {

class LocalizationManager;

// The short date text of a UTC instant ("M/d/yyyy"): the daily counts compare it for equality only.
[[nodiscard]] std::string ShortUtcDateText(int64_t utcMillis);

class MyAdsManager : public RewardedAdsListener {
 public:
  static constexpr const char* kConsentKey = "npa";
  static constexpr const char* kNextInterstitialKey = "nextShowInterTime";
  static constexpr const char* kCountKeyPrefix = "adsc";
  static constexpr const char* kDateKeyPrefix = "adsd";
  static constexpr const char* kMainSceneName = "MainScene";
  static constexpr int64_t kInterstitialGapSeconds = 300;
  static constexpr double kFakeStepSeconds = 2.0;

  // Becomes Instance and listens to the adapter. Both must outlive it.
  // `texts`, when given, words the "not ready" message; it must outlive the manager.
  MyAdsManager(KeyValueStore& store, AdNetworkManager& adapter, const Clock& clock,
               const LocalizationManager* texts = nullptr);
  ~MyAdsManager() override;
  MyAdsManager(const MyAdsManager&) = delete;
  MyAdsManager& operator=(const MyAdsManager&) = delete;

  // Each manager raises its own (the placement is always currentRewardAdsPlacement); subscribers reach
  // them through the services that own the manager.
  Event<AdsPlacement> OnUserEarnedRewardEvent;
  Event<AdsPlacement, const std::string&> OnRewardAdsFailedToShowEvent;
  Event<> OnInterstitialShowing;
  Event<AdsPlacement> OnRewardAdsShowingEvent;
  Event<AdsPlacement> OnRewardAdsClosedEvent;
  // The advertisement is on screen: what waited for it (the loading overlay) may go.
  Event<AdsPlacement> OnRewardAdsOpenedEvent;

  // --- consent and start-up ---
  // The scene-loaded notice: on the first main scene, asks for consent when
  // none is stored, otherwise starts the service.
  void OnSceneLoaded(const std::string& sceneName);
  [[nodiscard]] bool IsConsentPanelShown() const { return _consentPanelShown; }
  void OnUserClickAccept();
  void OnUserClickCancel();
  void OnUserClickPrivacyPolicy();
  // Starts the service once per run; when it is ready, loads an interstitial
  // and a rewarded advertisement and shows the banner.
  void InitAd();
  [[nodiscard]] bool FirstInit() const { return _firstInit; }

  // --- banner and interstitial ---
  // Shows the banner as soon as the service has started.
  void ShowBanner();
  [[nodiscard]] bool IsBannerShowing() const;
  // At most one every five minutes (UTC), when one is loaded.
  void ShowInterstitial();
  // An interstitial is up (or on its way up): what the player should see waits until it has gone.
  [[nodiscard]] bool IsInterstitialShowing() const { return _adapter.IsInterstitialShowing(); }
  void RemoveAllAD();

  // --- rewarded ---
  [[nodiscard]] bool IsRewardAdsLoaded() const;
  // A negative maximum means no daily cap.
  [[nodiscard]] bool IsRewardAdsAvailable(AdsPlacement placement, int32_t maxPerDay) const;
  [[nodiscard]] int32_t GetAdsCountByPlacement(AdsPlacement placement) const;
  [[nodiscard]] static std::string GetAdsCountSavedKey(AdsPlacement placement);
  [[nodiscard]] static std::string GetAdsLastWatchedDateKey(AdsPlacement placement);
  void IncreaseAdsWatchedCount(AdsPlacement placement);
  void ShowRewardAds(AdsPlacement placement);

  // The adapter's reports; each raises its event with currentRewardAdsPlacement.
  void OnRewardAdsComplete(const std::string& reward) override;
  void OnRewardAdsFailedToShow(const std::string& message) override;
  void OnRewardAdsClosed() override;
  void OnRewardAdsOpened() override;

  // A pretend rewarded advertisement for development: showing after 2 s, the
  // outcome 2 s later. Nothing in the game calls it.
  void FakeRewardAdsCallback(bool success);

  // One frame of game time: steps the adapter (and through it the service),
  // then the banner wait and the pretend advertisement.
  void Update(double deltaSeconds);

  AdsPlacement currentRewardAdsPlacement = AdsPlacement::REWARD_DOUBLE_LEVEL_END;
  IConsentPanel* GDPR = nullptr;
  std::string privacyPolicyUrl = "https://example.com/wordgame/privacy";

 private:
  void AnswerConsent(int32_t npa);

  struct FakeRewardAd {
    double elapsed = 0;
    bool success = false;
    bool showed = false;
  };

  KeyValueStore& _store;
  AdNetworkManager& _adapter;
  const Clock& _clock;
  const LocalizationManager* _texts = nullptr;
  bool _firstInit = true;
  bool _initRequested = false;
  bool _consentPanelShown = false;
  bool _bannerWaiting = false;
  std::optional<FakeRewardAd> _fake;
};

}  // namespace wg
