// Advertising policy: interstitial pacing, daily caps per UTC day, consent and start-up, rewarded events.
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/clock.h"
#include "tests/services/ads/ads_fixture.h"

namespace wg {
namespace {

using test::AdsFixture;

// Clock values are in milliseconds while the stored next-interstitial time is in whole seconds, so
// the expectations divide by kSecond: a show at noon stores 1'767'268'800 + 300.
constexpr int64_t kNoon = 1'767'268'800'000;  // 2026-01-01 12:00:00 UTC
constexpr int64_t kSecond = 1000;
constexpr int64_t kHour = 3600 * kSecond;

// Stepping frames hands game time to the manager but does not set the fixed clock. The gap is
// therefore driven by the SetFixedUtc calls, and StepUntil just gives loads and closes time to
// happen.
TEST(MyAdsInterstitial, FiveMinutesApartAndNotAtTheStoredSecond) {
  ScopedFixedClock clock(kNoon);
  AdsFixture f;
  f.Start();

  f.ads.ShowInterstitial();
  EXPECT_EQ(f.events.Count("interstitial"), 1);
  EXPECT_EQ(f.store.GetIntegerOr(MyAdsManager::kNextInterstitialKey, 0), kNoon / kSecond + 300);
  // The refusals below need a loaded advertisement: with none loaded they would hold whatever the
  // stored time was.
  f.StepUntil([&] { return f.adapter.IsInterstitialLoaded(); });  // closed, and the next one loaded

  Clock::Global().SetFixedUtc(kNoon + 299 * kSecond);
  f.ads.ShowInterstitial();
  Clock::Global().SetFixedUtc(kNoon + 300 * kSecond);  // 12:05:00: the stored time is not earlier than now
  f.ads.ShowInterstitial();
  EXPECT_EQ(f.events.Count("interstitial"), 1);

  // 301 s is the first second later than the stored 300. The next time counts from this show, so
  // it is 301 + 300 = 601, not 600.
  Clock::Global().SetFixedUtc(kNoon + 301 * kSecond);
  f.ads.ShowInterstitial();
  EXPECT_EQ(f.events.Count("interstitial"), 2);
  EXPECT_EQ(f.store.GetIntegerOr(MyAdsManager::kNextInterstitialKey, 0), kNoon / kSecond + 601);
}

// InitAd is called directly because Start would wait for loads that cannot succeed at fill rate 0.
// Had the empty attempt stored a time, the second attempt would be held back too, as the clock
// stays at noon.
TEST(MyAdsInterstitial, NoneLoadedKeepsTheStoredTimeSoTheNextLevelEndTries) {
  ScopedFixedClock clock(kNoon);
  auto settings = test::QuickAds();
  settings.fillRate = 0;
  AdsFixture f(settings);
  f.ads.InitAd();
  f.Step(1);
  f.ads.ShowInterstitial();
  EXPECT_EQ(f.events.Count("interstitial"), 0);
  EXPECT_FALSE(f.store.Has(MyAdsManager::kNextInterstitialKey));

  // The running network takes the new rate, and the adapter's own retry picks it up. The wait
  // after a first failure is 5 s, well inside StepUntil's minute.
  f.network.Settings().fillRate = 1;
  f.StepUntil([&] { return f.adapter.IsInterstitialLoaded(); });
  f.ads.ShowInterstitial();
  EXPECT_EQ(f.events.Count("interstitial"), 1);
}

TEST(MyAdsInterstitial, StoredTimeBeyond2038IsHonoured) {
  // 2040-01-01: seconds since 1970 no longer fit 32 bits.
  const int64_t y2040 = 2'208'988'800'000;
  ScopedFixedClock clock(y2040);
  AdsFixture f;
  f.Start();
  f.ads.ShowInterstitial();
  f.StepUntil([&] { return f.adapter.IsInterstitialLoaded(); });
  // Only 60 of the 300 seconds have passed, so the second show must be refused. Cut to a signed
  // 32-bit value, the stored 2'208'989'100 would turn negative, look long past and let it through.
  Clock::Global().Advance(60 * kSecond);
  f.ads.ShowInterstitial();
  EXPECT_EQ(f.events.Count("interstitial"), 1);
  EXPECT_EQ(f.store.GetIntegerOr(MyAdsManager::kNextInterstitialKey, 0), y2040 / kSecond + 300);
}

// Both cases go through the consent answer, because that is where a first gap is set; tests that
// call InitAd directly can show at once. Expected counts are 0, 0, 0, 1 at +0, +120, +300 and +301
// s on a fresh install, and 1 at +0 s when a time was already stored.
TEST(MyAdsInterstitial, AFreshInstallWaitsOneGapFromTheConsentAnswerAndAKnownTimeIsKept) {
  struct Case {
    const char* name;
    std::optional<int64_t> storedBefore;  // seconds; none on a fresh install
    int64_t firstShownAt;                 // seconds after the answer
  };
  for (const Case& c : {Case{"fresh install", std::nullopt, 301}, Case{"reinstalled over a save", 0, 0}}) {
    ScopedFixedClock clock(kNoon);
    AdsFixture f;
    // Zero is a real stored time, in 1970, and differs from a missing key: the answer must leave
    // it as it is. No consent is stored, so the question is still open in this case as well.
    if (c.storedBefore) f.store.SetInteger(MyAdsManager::kNextInterstitialKey, *c.storedBefore);
    f.ads.OnSceneLoaded(MyAdsManager::kMainSceneName);
    f.ads.OnUserClickAccept();
    f.StepUntil([&] { return f.adapter.IsInterstitialLoaded(); });
    for (const int64_t at : {int64_t{0}, int64_t{120}, int64_t{300}, int64_t{301}}) {
      Clock::Global().SetFixedUtc(kNoon + at * kSecond);
      f.ads.ShowInterstitial();
      EXPECT_EQ(f.events.Count("interstitial"), at >= c.firstShownAt ? 1 : 0) << c.name << " at +" << at << " s";
      if (f.events.Count("interstitial") == 1) break;
    }
  }
}

// The second clock argument is the local offset in minutes, 600 for UTC+10. If the local date were
// used, the first watch would already be stored as 1/2/2026 and the count would not reset at UTC
// midnight.
TEST(MyAdsCaps, EnergyCapOfThreeResetsAtUtcMidnightNotLocal) {
  // 23:00 UTC is 09:00 the next day at UTC+10; the count follows the UTC date.
  const int64_t lateEvening = kNoon + 11 * kHour;
  ScopedFixedClock clock(lateEvening, 600);
  AdsFixture f;
  f.Start();
  const AdsPlacement energy = AdsPlacement::REWARD_ENERGY;

  // The cap is compared with the count before each watch: 0, 1 and 2 pass, 3 does not. WatchReward
  // returns with the next advertisement loaded, so the refusal after the loop comes from the cap
  // and not from an empty slot.
  for (int watched = 0; watched < 3; ++watched) {
    EXPECT_TRUE(f.ads.IsRewardAdsAvailable(energy, 3)) << "after " << watched;
    f.WatchReward(energy);
  }
  EXPECT_EQ(f.ads.GetAdsCountByPlacement(energy), 3);
  EXPECT_FALSE(f.ads.IsRewardAdsAvailable(energy, 3));
  // Other placements have their own counts; a negative cap only asks whether one is loaded.
  EXPECT_TRUE(f.ads.IsRewardAdsAvailable(AdsPlacement::REWARD_DOUBLE_LEVEL_END, 3));
  EXPECT_TRUE(f.ads.IsRewardAdsAvailable(energy, -1));
  EXPECT_EQ(f.store.GetTextOr(MyAdsManager::GetAdsLastWatchedDateKey(energy), ""), "1/1/2026");

  Clock::Global().SetFixedUtc(kNoon + 12 * kHour - kSecond);  // 23:59:59 UTC
  EXPECT_FALSE(f.ads.IsRewardAdsAvailable(energy, 3));
  Clock::Global().SetFixedUtc(kNoon + 12 * kHour);  // 00:00:00 UTC
  // The count reads as 0 because the stored date is no longer today's, before anything new is
  // watched. The next watch then stores 1 with the new date instead of raising the old 3 to 4.
  EXPECT_EQ(f.ads.GetAdsCountByPlacement(energy), 0);
  EXPECT_TRUE(f.ads.IsRewardAdsAvailable(energy, 3));
  f.WatchReward(energy);
  EXPECT_EQ(f.store.GetIntegerOr(MyAdsManager::GetAdsCountSavedKey(energy), 0), 1);
  EXPECT_EQ(f.store.GetTextOr(MyAdsManager::GetAdsLastWatchedDateKey(energy), ""), "1/2/2026");
}

// The count and its date are only meaningful together: a missing or different date makes the count
// read as 0, whatever number is stored.
TEST(MyAdsCaps, CountNeedsBothKeysAndTodaysDate) {
  ScopedFixedClock clock(kNoon);
  AdsFixture f;
  const AdsPlacement p = AdsPlacement::REWARD_ENERGY;
  f.store.SetInteger(MyAdsManager::GetAdsCountSavedKey(p), 4);
  EXPECT_EQ(f.ads.GetAdsCountByPlacement(p), 0);  // no date
  f.store.SetText(MyAdsManager::GetAdsLastWatchedDateKey(p), "12/31/2025");
  EXPECT_EQ(f.ads.GetAdsCountByPlacement(p), 0);  // yesterday
  f.store.SetText(MyAdsManager::GetAdsLastWatchedDateKey(p), "1/1/2026");
  EXPECT_EQ(f.ads.GetAdsCountByPlacement(p), 4);
  // The key texts are pinned because saved counts are found by them; renaming a placement or
  // prefix would lose the day's counts on existing saves.
  EXPECT_EQ(MyAdsManager::GetAdsCountSavedKey(p), "adscREWARD_ENERGY");
  EXPECT_EQ(MyAdsManager::GetAdsLastWatchedDateKey(p), "adsdREWARD_ENERGY");
}

// No frame runs between the call and the checks, so the failure has to be raised inside
// ShowRewardAds itself.
TEST(MyAdsRewarded, NotLoadedFailsWithTheNotReadyTextAndCountsNothing) {
  AdsFixture f;  // service never started
  f.ads.ShowRewardAds(AdsPlacement::REWARD_DOUBLE_DAILY_GIFT);
  ASSERT_EQ(f.events.Names(), (std::vector<std::string>{"failed"}));
  EXPECT_EQ(f.events.entries[0].placement, AdsPlacement::REWARD_DOUBLE_DAILY_GIFT);
  EXPECT_EQ(f.events.entries[0].message, "TextAdsNotReady");  // no text table loaded in this test
  EXPECT_EQ(f.ads.GetAdsCountByPlacement(AdsPlacement::REWARD_DOUBLE_DAILY_GIFT), 0);
}

// The count goes up when the show is asked for, not when the reward arrives, so it is already 1
// while "showing" is the sole event.
TEST(MyAdsRewarded, ShowingCountsAtOnceAndEveryEventCarriesThePlacement) {
  ScopedFixedClock clock(kNoon);
  AdsFixture f;
  f.Start();
  f.ads.ShowRewardAds(AdsPlacement::REWARD_COIN);
  EXPECT_EQ(f.events.Names(), (std::vector<std::string>{"showing"}));
  EXPECT_EQ(f.ads.GetAdsCountByPlacement(AdsPlacement::REWARD_COIN), 1);
  f.StepUntil([&] { return f.events.Count("closed") == 1; });
  // One more frame gives a duplicate or late report the chance to appear before the whole sequence
  // is compared.
  f.Frame();
  EXPECT_EQ(f.events.Names(), (std::vector<std::string>{"showing", "reward", "closed"}));
  for (const auto& e : f.events.entries) EXPECT_EQ(e.placement, AdsPlacement::REWARD_COIN);
}

// Loading succeeds here and just the show fails, so "showing" has already been raised when
// "failed" arrives. Listeners must cope with that order, and the attempt still uses up one of the
// day's count.
TEST(MyAdsRewarded, ShowFailureStillCountsAndReportsTheServiceMessage) {
  ScopedFixedClock clock(kNoon);
  auto settings = test::QuickAds();
  settings.showFailureRate = 1;
  AdsFixture f(settings);
  f.Start();
  f.ads.ShowRewardAds(AdsPlacement::REWARD_ENERGY);
  f.StepUntil([&] { return f.events.Count("failed") == 1; });
  EXPECT_EQ(f.events.Names(), (std::vector<std::string>{"showing", "failed"}));
  EXPECT_EQ(f.events.First("failed")->message, "The advertisement could not be shown");
  EXPECT_EQ(f.ads.GetAdsCountByPlacement(AdsPlacement::REWARD_ENERGY), 1);
}

// The fake path needs no started service or loaded advertisement. Unlike a failed real show, a
// failed fake one leaves the count at 0.
TEST(MyAdsRewarded, FakeAdvertisementShowsAfterTwoSecondsAndEndsTwoLater) {
  ScopedFixedClock clock(kNoon);
  struct Case {
    bool success;
    std::vector<std::string> events;
    int count;
  };
  for (const Case& c : {Case{true, {"showing", "reward", "closed"}, 1}, Case{false, {"showing", "failed"}, 0}}) {
    AdsFixture f;
    // ShowRewardAds is not called here, so the placement that the events and the count refer to is
    // set by hand.
    f.ads.currentRewardAdsPlacement = AdsPlacement::REWARD_DOUBLE_LEVEL_END;
    f.ads.FakeRewardAdsCallback(c.success);
    // 1.75 s is seven frames of 0.25 s, so the single Frame that follows lands exactly on 2.0 s.
    // The second pair reaches 4.0 s in the same way.
    f.Step(1.75);
    EXPECT_TRUE(f.events.entries.empty());
    f.Frame();  // 2.0 s
    EXPECT_EQ(f.events.Names(), (std::vector<std::string>{"showing"}));
    f.Step(1.75);
    EXPECT_EQ(f.events.entries.size(), 1u);
    f.Frame();  // 4.0 s
    EXPECT_EQ(f.events.Names(), c.events) << "success " << c.success;
    EXPECT_EQ(f.ads.GetAdsCountByPlacement(AdsPlacement::REWARD_DOUBLE_LEVEL_END), c.count);
    if (!c.success) {
      EXPECT_EQ(f.events.First("failed")->message, "Unable to complete");
    }
  }
}

// Keeps the calls in order in one list, so a test can compare the whole conversation with the
// panel, including that nothing extra was called.
class RecordingPanel : public IConsentPanel {
 public:
  void Show() override { calls.emplace_back("show"); }
  void Hide() override { calls.emplace_back("hide"); }
  void OpenLink(const std::string& url) override { calls.push_back("open " + url); }
  std::vector<std::string> calls;
};

// Accepting stores 0 and refusing stores 1. Requests also carry "1" when nothing is stored, so the
// accept case is what proves that the answer reaches them; for a refusal, the fallback of -1 in
// the store check shows that it was really written.
TEST(MyAdsConsent, FirstLaunchAsksThenStartsTheServiceWithTheAnswer) {
  struct Case {
    bool accept;
    std::string npa;
  };
  for (const Case& c : {Case{true, "0"}, Case{false, "1"}}) {
    AdsFixture f;
    RecordingPanel panel;
    f.ads.GDPR = &panel;
    f.ads.OnSceneLoaded("SplashScene");
    EXPECT_TRUE(panel.calls.empty());
    f.ads.OnSceneLoaded(MyAdsManager::kMainSceneName);
    EXPECT_TRUE(f.ads.IsConsentPanelShown());
    f.ads.OnUserClickPrivacyPolicy();
    f.Step(2);
    EXPECT_FALSE(f.adapter.IsInited());  // nothing starts before the answer
    EXPECT_EQ(f.network.History().size(), 0u);

    c.accept ? f.ads.OnUserClickAccept() : f.ads.OnUserClickCancel();
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"show", "open " + f.ads.privacyPolicyUrl, "hide"}));
    EXPECT_FALSE(f.ads.IsConsentPanelShown());
    EXPECT_EQ(f.store.GetIntegerOr("npa", -1), c.accept ? 0 : 1);
    EXPECT_EQ(f.store.WriteCount(), 1);  // the answer is durable at once

    f.StepUntil([&] { return f.adapter.IsRewardAdsLoaded() && f.network.IsBannerShown(); });
    EXPECT_FALSE(f.ads.FirstInit());
    EXPECT_TRUE(f.ads.IsBannerShowing());
    for (AdFormat format : {AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED}) {
      ASSERT_NE(f.network.LastRequest(format), nullptr);
      EXPECT_EQ(*f.network.LastRequest(format)->Extra("npa"), c.npa);
    }
    // A later scene load in the same run starts nothing again.
    const size_t before = f.network.History().size();
    // The network's history records loads and reports, so an unchanged size after four frames
    // means no new request was made.
    f.ads.OnSceneLoaded(MyAdsManager::kMainSceneName);
    f.Step(1);
    EXPECT_EQ(f.network.History().size(), before);
  }
}

// A stored answer is what skips the panel, not its value: 1, a refusal, starts the service just as
// well.
TEST(MyAdsConsent, LaterLaunchStartsAtOnceWithoutThePanel) {
  AdsFixture f;
  RecordingPanel panel;
  f.ads.GDPR = &panel;
  f.store.SetInteger("npa", 1);
  f.ads.OnSceneLoaded(MyAdsManager::kMainSceneName);
  EXPECT_FALSE(f.ads.IsConsentPanelShown());
  f.StepUntil([&] { return f.adapter.IsInited() && f.ads.IsBannerShowing(); });
  EXPECT_TRUE(panel.calls.empty());
}

TEST(MyAdsBanner, WaitsForTheServiceAndAFailedBannerIsNotRetried) {
  auto settings = test::QuickAds();
  settings.initSeconds = 1;
  settings.fillRate = 0;
  AdsFixture f(settings);
  f.ads.ShowBanner();  // asked before the service started: waits
  f.Step(0.5);
  EXPECT_FALSE(f.ads.IsBannerShowing());
  f.ads.InitAd();
  // Long enough to expose a retry: the service is up after about 1 s, the banner load fails soon
  // after, and a 5 s reload delay like the other formats' would add a second load before 10 s.
  f.Step(10);
  EXPECT_TRUE(f.ads.IsBannerShowing());  // set when asked, not when loaded
  EXPECT_FALSE(f.network.IsBannerShown());
  int bannerLoads = 0;
  for (const auto& r : f.network.History()) bannerLoads += r.format == AdFormat::BANNER && r.what == "load";
  EXPECT_EQ(bannerLoads, 1);

  f.ads.RemoveAllAD();
  EXPECT_FALSE(f.ads.IsBannerShowing());
}

}  // namespace
}  // namespace wg
