// A simulated advertising network under the real adapter and policy, over an in-memory store, stepped by frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "services/ads/ad_network_manager.h"
#include "services/ads/my_ads_manager.h"
#include "services/ads/simulated_ad_network.h"

namespace wg::test {

// No start-up or load delay; a one-second countdown, and the advertisement closes itself half a second later.
inline SimulatedAdSettings QuickAds() {
  SimulatedAdSettings settings;
  settings.initSeconds = 0;
  settings.loadSeconds = 0;
  settings.showSeconds = 1;
  settings.autoCloseSeconds = 0.5;
  settings.seed = 7;
  return settings;
}

// Every rewarded-advertisement event, with the frame it arrived in.
struct AdsEventLog {
  struct Entry {
    std::string what;
    AdsPlacement placement;
    int frame;
    std::string message;
  };

  AdsEventLog(MyAdsManager& ads, const int& frame) {
    const auto add = [this, &frame](const char* what) {
      return [this, &frame, what](AdsPlacement p) { entries.push_back({what, p, frame, ""}); };
    };
    subscriptions.Add(ads.OnRewardAdsShowingEvent.Subscribe(add("showing")));
    subscriptions.Add(ads.OnUserEarnedRewardEvent.Subscribe(add("reward")));
    subscriptions.Add(ads.OnRewardAdsClosedEvent.Subscribe(add("closed")));
    subscriptions.Add(
        ads.OnRewardAdsFailedToShowEvent.Subscribe([this, &frame](AdsPlacement p, const std::string& message) {
          entries.push_back({"failed", p, frame, message});
        }));
    subscriptions.Add(ads.OnInterstitialShowing.Subscribe([this, &frame] {
      entries.push_back({"interstitial", AdsPlacement::REWARD_COIN, frame, ""});
    }));
  }

  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.what);
    return names;
  }
  [[nodiscard]] int Count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : entries) n += e.what == what ? 1 : 0;
    return n;
  }
  [[nodiscard]] const Entry* First(const std::string& what) const {
    for (const Entry& e : entries) {
      if (e.what == what) return &e;
    }
    return nullptr;
  }

  std::vector<Entry> entries;
  SubscriptionSet subscriptions;
};

class AdsFixture {
 public:
  explicit AdsFixture(SimulatedAdSettings settings = QuickAds())
      : network(settings), adapter(network, store), ads(store, adapter, Clock::Global()), events(ads, frame) {}

  void Frame(double seconds = kFrame) {
    ++frame;
    ads.Update(seconds);
  }
  void Step(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) Frame();
  }
  // Frames until the condition holds; fails the test after a minute of game time.
  void StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 240 && !done(); ++i) Frame();
    ASSERT_TRUE(done()) << "condition not reached within a minute of game time";
  }
  // Consent already answered; the service started and both advertisements loaded.
  void Start() {
    ads.InitAd();
    StepUntil([this] { return adapter.IsInterstitialLoaded() && adapter.IsRewardAdsLoaded(); });
  }
  // Shows a rewarded advertisement and lets it run until the next one is loaded.
  void WatchReward(AdsPlacement placement) {
    ads.ShowRewardAds(placement);
    StepUntil([this] { return !network.ShowingAd() && adapter.IsRewardAdsLoaded(); });
  }

  static constexpr double kFrame = 0.25;  // exact in binary, so sums of frames are exact
  LogCapture quiet;
  int frame = 0;
  MemoryKeyValueStore store;
  SimulatedAdNetwork network;
  AdNetworkManager adapter;
  MyAdsManager ads;
  AdsEventLog events;
};

}  // namespace wg::test
