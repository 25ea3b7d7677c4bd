// Advertising adapter: reload delays after failed loads, the consent extra on requests, reports handed to the main
// loop.
#include <gtest/gtest.h>

#include "tests/services/ads/ads_fixture.h"

namespace wg {
namespace {

using test::AdsFixture;

// Game times of the network's reports of one kind for one format.
std::vector<double> TimesOf(const SimulatedAdNetwork& network, AdFormat format, const std::string& what) {
  std::vector<double> times;
  for (const auto& r : network.History()) {
    if (r.format == format && r.what == what) times.push_back(r.time);
  }
  return times;
}

TEST(AdNetworkReload, FailedLoadsWaitFiveTenFifteenAndASuccessResets) {
  auto settings = test::QuickAds();
  settings.fillRate = 0;
  AdsFixture f(settings);
  f.ads.InitAd();
  f.StepUntil([&] { return TimesOf(f.network, AdFormat::REWARDED, "failed to load").size() == 3; });
  EXPECT_EQ(f.adapter.rewardFailedCount, 3);
  // The interstitial keeps its own count and delay.
  EXPECT_EQ(static_cast<int>(TimesOf(f.network, AdFormat::INTERSTITIAL, "failed to load").size()),
            f.adapter.interstitlaFailedCount);

  // The fourth load succeeds: the count starts again, so the next failure waits 5 s.
  f.network.Settings().fillRate = 1;
  f.StepUntil([&] { return f.adapter.IsRewardAdsLoaded(); });
  const auto loads = TimesOf(f.network, AdFormat::REWARDED, "load");
  const auto fails = TimesOf(f.network, AdFormat::REWARDED, "failed to load");
  ASSERT_EQ(loads.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(loads[i + 1] - fails[i], 5.0 * (i + 1)) << "after failure " << i + 1;
  EXPECT_EQ(f.adapter.rewardFailedCount, 0);
  f.network.Settings().fillRate = 0;
  f.ads.ShowRewardAds(AdsPlacement::REWARD_ENERGY);
  f.StepUntil([&] { return f.adapter.rewardFailedCount == 1; });
  ASSERT_TRUE(f.adapter.RewardReloadIn());
  EXPECT_DOUBLE_EQ(*f.adapter.RewardReloadIn(), 5.0);
}

TEST(AdNetworkReload, DelayGrowsByFiveUpToSixty) {
  const std::vector<std::pair<int, double>> cases = {
      {1, 5}, {2, 10}, {3, 15}, {11, 55}, {12, 60}, {13, 60}, {1'000'000'000, 60}};
  for (const auto& [failures, seconds] : cases) {
    EXPECT_DOUBLE_EQ(AdNetworkManager::ReloadDelaySeconds(failures), seconds) << failures << " failures";
  }
}

TEST(AdNetworkRequest, CarriesTheStoredConsentAndOneWhenNoneIsStored) {
  AdsFixture f;
  AdRequest request = f.adapter.CreateAdRequest();
  EXPECT_FALSE(request.tagForChildDirectedTreatment);
  ASSERT_NE(request.Extra("npa"), nullptr);
  EXPECT_EQ(*request.Extra("npa"), "1");
  f.store.SetInteger("npa", 0);
  EXPECT_EQ(*f.adapter.CreateAdRequest().Extra("npa"), "0");
}

// When the reward reaches the screens, relative to the close, for each way the service may report it.
TEST(AdNetworkHandOver, RewardReachesTheScreensOnTheFrameAfterItsReport) {
  struct Case {
    const char* name;
    SimulatedRewardTiming timing;
    bool background;
    bool closeEarly;
    int minFramesAfterClose;  // reward frame minus close frame; meaningless when no reward
    int maxFramesAfterClose;
    bool paid;
  };
  const std::vector<Case> cases = {
      {"before the close", SimulatedRewardTiming::BEFORE_CLOSE, false, false, -100, -1, true},
      {"after the close", SimulatedRewardTiming::AFTER_CLOSE, false, false, 1, 1, true},
      {"after the close, other thread", SimulatedRewardTiming::AFTER_CLOSE, true, false, 1, 2, true},
      // Another thread may run late: the reward can then come after the close, within a frame of it.
      {"before the close, other thread", SimulatedRewardTiming::BEFORE_CLOSE, true, false, -100, 2, true},
      {"never paid", SimulatedRewardTiming::NEVER, false, false, 0, 0, false},
      {"closed during the countdown", SimulatedRewardTiming::AFTER_CLOSE, false, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = test::QuickAds();
    settings.rewardTiming = c.timing;
    settings.rewardOnBackgroundThread = c.background;
    AdsFixture f(settings);
    f.Start();
    f.ads.ShowRewardAds(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
    if (c.closeEarly) {
      f.StepUntil([&] { return f.network.ShowingAd() && f.network.ShowingAd()->secondsLeft < 1; });
      EXPECT_FALSE(f.network.ShowingAd()->closable);
      f.network.CloseShowingAd();
    }
    f.StepUntil([&] { return f.events.Count("closed") == 1; });
    f.Step(3);  // the screens' wait for a late reward
    EXPECT_EQ(f.events.Count("reward"), c.paid ? 1 : 0);
    if (!c.paid) continue;
    const int gap = f.events.First("reward")->frame - f.events.First("closed")->frame;
    EXPECT_GE(gap, c.minFramesAfterClose);
    EXPECT_LE(gap, c.maxFramesAfterClose);
    // The next rewarded advertisement is asked for on the frame after the close.
    EXPECT_TRUE(f.adapter.IsRewardAdsLoaded());
  }
}

}  // namespace
}  // namespace wg
