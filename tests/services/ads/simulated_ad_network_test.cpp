// Simulated advertising network: its settings from text and configuration, fill rate, the showing advertisement.
#include "services/ads/simulated_ad_network.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// The calls build on the same settings object, so a key left out of the text keeps its earlier
// value; spaces after a comma are accepted.
TEST(SimulatedAdSettings, OptionTextAppliesKnownKeysAndRefusesTheRest) {
  SimulatedAdSettings settings;
  std::string error;
  ASSERT_TRUE(ApplySimulatedAdOptions("fillRate=0.25, rewardTiming=AFTER_CLOSE,rewardOnBackgroundThread=true,seed=9",
                                      settings, &error))
      << error;
  EXPECT_DOUBLE_EQ(settings.fillRate, 0.25);
  EXPECT_EQ(settings.rewardTiming, SimulatedRewardTiming::AFTER_CLOSE);
  EXPECT_TRUE(settings.rewardOnBackgroundThread);
  EXPECT_EQ(settings.seed, 9u);
  EXPECT_DOUBLE_EQ(settings.loadSeconds, 1.0);  // untouched

  // Out-of-range numbers are accepted and clamped, 7 to 1 and -3 to 0, whereas the texts below are
  // refused outright. A negative seed belongs to the refused ones.
  ASSERT_TRUE(ApplySimulatedAdOptions("showFailureRate=7,loadSeconds=-3", settings, &error));
  EXPECT_DOUBLE_EQ(settings.showFailureRate, 1.0);  // rates and delays are brought into range
  EXPECT_DOUBLE_EQ(settings.loadSeconds, 0.0);

  const SimulatedAdSettings before = settings;
  for (const char* bad :
       {"fill=1", "fillRate", "fillRate=lots", "rewardTiming=LATER", "rewardOnBackgroundThread=2", "seed=-1"}) {
    // Cleared each time so that every refusal has to supply its own message and cannot pass on the
    // previous one's.
    error.clear();
    EXPECT_FALSE(ApplySimulatedAdOptions(bad, settings, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_DOUBLE_EQ(settings.fillRate, before.fillRate) << bad;
  }
}

// One Resources object serves all the reads while the file appears and changes beneath it, so each
// load has to reflect the file as it is now.
TEST(SimulatedAdSettings, ReadFromTheConfigurationMemberWhenPresent) {
  test::TempDir folder;
  Resources resources(folder.Path());
  EXPECT_DOUBLE_EQ(LoadSimulatedAdSettings(resources).fillRate, 1.0);  // no file: defaults
  folder.Write("gameConfig.json", R"({"MAX_POINT_PER_LEVEL": 65,
      "SIMULATED_ADS": {"fillRate": 0.5, "showSeconds": 2, "rewardTiming": "NEVER"}})");
  const SimulatedAdSettings settings = LoadSimulatedAdSettings(resources);
  EXPECT_DOUBLE_EQ(settings.fillRate, 0.5);
  EXPECT_DOUBLE_EQ(settings.showSeconds, 2.0);
  EXPECT_EQ(settings.rewardTiming, SimulatedRewardTiming::NEVER);

  LogCapture log;
  folder.Write("gameConfig.json", R"({"SIMULATED_ADS": 3})");
  // A member of the wrong type gives the default 1.0, not the 0.5 read before, and leaves a
  // warning instead of failing.
  EXPECT_DOUBLE_EQ(LoadSimulatedAdSettings(resources).fillRate, 1.0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SIMULATED_ADS"));
  // The shipped configuration reads cleanly whether or not it sets them.
  (void)LoadSimulatedAdSettings(Resources(test::ShippedDataDir()));
}

// With 2000 loads at 0.3 the mean is 600 and the deviation is the root of 2000 * 0.3 * 0.7, about
// 20.5, so the tolerance of 80 is nearly four deviations. The fixed seed keeps the result
// repeatable.
TEST(SimulatedAdNetwork, FillRateDecidesLoadsAtAboutItsRate) {
  LogCapture quiet;
  SimulatedAdSettings settings;
  settings.loadSeconds = 0;
  settings.fillRate = 0.3;
  settings.seed = 42;
  SimulatedAdNetwork network(settings);
  int loaded = 0;
  int failed = 0;
  AdCallbacks callbacks;
  callbacks.onLoaded = [&] { ++loaded; };
  callbacks.onFailedToLoad = [&](const std::string&) { ++failed; };
  auto ad = network.Create(AdFormat::INTERSTITIAL, "unit", callbacks);
  constexpr int kLoads = 2000;
  for (int i = 0; i < kLoads; ++i) {
    ad->Load({});
    // This also holds when the previous load succeeded: a new Load drops the loaded state until
    // its own report.
    EXPECT_FALSE(ad->IsLoaded());  // never within the call: reports come with the next step
    network.Update(0.1);
  }
  // Each load gives exactly one report, either loaded or failed.
  EXPECT_EQ(loaded + failed, kLoads);
  EXPECT_NEAR(loaded, 600, 80);  // sd about 20
}

// Time moves only through Update, so each step picks a point in the advertisement's life: 0.25 +
// 0.25 s completes the 0.5 s load, the next step opens it, and later ones run the 3 s countdown.
TEST(SimulatedAdNetwork, ShowingAdCountsDownThenOffersTheCloseButton) {
  LogCapture quiet;
  SimulatedAdSettings settings;
  settings.loadSeconds = 0.5;
  settings.showSeconds = 3;
  SimulatedAdNetwork network(settings);
  std::vector<std::string> reports;
  AdCallbacks callbacks;
  callbacks.onLoaded = [&] { reports.emplace_back("loaded"); };
  callbacks.onOpening = [&] { reports.emplace_back("opening"); };
  callbacks.onUserEarnedReward = [&](const std::string&, double) { reports.emplace_back("reward"); };
  callbacks.onClosed = [&] { reports.emplace_back("closed"); };
  auto ad = network.Create(AdFormat::REWARDED, "reward-unit", callbacks);
  ad->Load({});
  network.Update(0.25);
  EXPECT_FALSE(ad->IsLoaded());
  network.Update(0.25);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_FALSE(network.ShowingAd());  // not on screen before it opens
  network.Update(1);                  // opening
  ASSERT_TRUE(network.ShowingAd());
  EXPECT_EQ(network.ShowingAd()->unitId, "reward-unit");
  network.Update(1);
  // The step that opened the advertisement did not use up the countdown: 3 - 1 = 2, although two
  // seconds have passed since Show.
  EXPECT_DOUBLE_EQ(network.ShowingAd()->secondsLeft, 2.0);
  EXPECT_FALSE(network.ShowingAd()->closable);
  network.Update(2);
  EXPECT_TRUE(network.ShowingAd()->closable);
  EXPECT_DOUBLE_EQ(network.ShowingAd()->secondsLeft, 0.0);
  network.Update(60);  // no auto close: it waits for the button
  ASSERT_TRUE(network.ShowingAd());
  // The close is reported within this call, as no Update follows before the reports are compared.
  // One load is good for one show, so the advertisement is no longer loaded afterwards.
  network.CloseShowingAd();
  EXPECT_FALSE(network.ShowingAd());
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(reports, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));

  // A destroyed advertisement reports nothing more.
  ad->Load({});
  // Destroyed with its 0.5 s load still pending. The next step would have completed that load, so
  // a fifth report would mean the callbacks outlived the advertisement.
  ad.reset();
  network.Update(1);
  EXPECT_EQ(reports.size(), 4u);
}

// A negative openSeconds means the show never opens and reports nothing itself. It still occupies
// the network, so another advertisement's show is turned down.
TEST(SimulatedAdNetwork, OpensAfterItsOpenWaitOrNeverAndAHungShowMakesTheNextOneFail) {
  LogCapture quiet;
  struct Case {
    double openSeconds;
    bool opensWithinAMinute;
  };
  for (const Case c : {Case{2.0, true}, Case{-1.0, false}}) {
    SCOPED_TRACE(c.openSeconds);
    SimulatedAdSettings settings;
    settings.loadSeconds = 0;
    settings.openSeconds = c.openSeconds;
    SimulatedAdNetwork network(settings);
    std::vector<std::string> reports;
    // Both advertisements share these callbacks, so the reports do not tell which one spoke; the
    // order of the steps does.
    AdCallbacks callbacks;
    callbacks.onOpening = [&] { reports.emplace_back("opening"); };
    callbacks.onFailedToShow = [&](const std::string&) { reports.emplace_back("failed to show"); };
    auto first = network.Create(AdFormat::REWARDED, "first", callbacks);
    auto second = network.Create(AdFormat::REWARDED, "second", callbacks);
    first->Load({});
    second->Load({});
    network.Update(0.1);
    first->Show();
    network.Update(1.5);
    EXPECT_FALSE(network.ShowingAd());
    EXPECT_TRUE(reports.empty());
    // The first has waited 1.5 s and reaches 1.6 s with the next step, still short of 2.0 s, so
    // the failure can only be the second one's.
    second->Show();  // while the first is still opening
    network.Update(0.1);
    EXPECT_EQ(reports, std::vector<std::string>{"failed to show"});
    for (int i = 0; i < 60; ++i) network.Update(1);
    // With a 2 s wait the first opens during these steps, adding a second report, and stays on
    // screen because nothing closes it. With -1 the single failure remains the only report.
    EXPECT_EQ(network.ShowingAd().has_value(), c.opensWithinAMinute);
    EXPECT_EQ(reports.size(), c.opensWithinAMinute ? 2u : 1u);
  }
}

}  // namespace
}  // namespace wg
