// The rewarded-advertisement rule on the advertising manager's real events: what each order of reports pays,
// and that a payment is credited under the offer's context and saved at once.
#include "game/rewarded_ad_offer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "game/game_services.h"
#include "services/analytics/recording_analytics_sink.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Replays fixed orders of advertisement reports against a RewardedAdOffer and compares what it
// paid, said and saved. Report turns a row's reports one by one into events of the advertising
// manager or calls on the offer, whose handlers count into locals of the test. Balance and save
// count are read, and the sink emptied, before the first report, so start-up itself is not
// counted. GoogleTest builds a new fixture for each row, so services, store and sink start afresh.
constexpr AdsPlacement kHere = AdsPlacement::REWARD_ENERGY;
constexpr AdsPlacement kElsewhere = AdsPlacement::REWARD_COIN;

struct OrderCase {
  const char* name;
  std::vector<std::string> reports;  // show, reward, close, fail, wait (the wait after a close runs out), restart,
                                     // and other-… for another placement's advertisement
  int pays;
  // Expected in this order; "cancel" stands for the localised cancel text, other entries are
  // compared as written.
  std::vector<std::string> toasts;
  LevelEndRewardAdsState state;
};

class RewardedAdOfferTest : public testing::TestWithParam<OrderCase> {
 protected:
  void SetUp() override {
    auto sink = std::make_unique<RecordingAnalyticsSink>();
    // The pointer is taken before the sink is moved away, so the test can still read what gets
    // recorded.
    _sink = sink.get();
    std::string error;
    services = GameServices::Start(test::ShippedDataDir(), {Clock::Global(), Random::Engine()},
                                   std::make_unique<MemoryKeyValueStore>(), std::move(sink), &error);
    // A fatal failure here keeps GoogleTest from running the test body, which uses services
    // without a check.
    ASSERT_TRUE(services) << error;
  }

  void Report(RewardedAdOffer& offer, const std::string& report) {
    MyAdsManager& ads = *services->ads;
    // rfind from position 0 tests the prefix alone: "other-show" gives "show" at kElsewhere.
    const bool other = report.rfind("other-", 0) == 0;
    const AdsPlacement at = other ? kElsewhere : kHere;
    const std::string what = other ? report.substr(6) : report;
    if (what == "show") ads.OnRewardAdsShowingEvent.Invoke(at);
    if (what == "reward") ads.OnUserEarnedRewardEvent.Invoke(at);
    if (what == "close") ads.OnRewardAdsClosedEvent.Invoke(at);
    if (what == "fail") ads.OnRewardAdsFailedToShowEvent.Invoke(at, "no fill");
    // This and "restart" go straight to the offer: startWait sets no timer in the test, so the end
    // of the wait is played by hand.
    if (what == "wait") offer.WaitOver();
    if (what == "restart") offer.Restart();
  }

  std::unique_ptr<GameServices> services;
  RecordingAnalyticsSink* _sink = nullptr;
};

TEST_P(RewardedAdOfferTest, PaysWhatTheOrderOfReportsEarns) {
  const OrderCase& c = GetParam();
  int granted = 0;
  int hidden = 0;
  std::vector<std::string> toasts;
  RewardedAdOffer::Handlers handlers;
  // The handlers refer to locals declared before the offer, so these outlive it.
  handlers.granted = [&] { ++granted; };
  handlers.adError = [&](const std::string& text) { toasts.push_back(text); };
  handlers.hideLoading = [&] { ++hidden; };
  handlers.startWait = [](float seconds) { EXPECT_EQ(seconds, 3.0f); };
  RewardedAdOffer offer(*services, kHere, RewardSource::ENERGY_ADS, handlers);
  offer.SetRewards({RewardItemModel(CommodityType::ENERGY, 2), RewardItemModel(CommodityType::COIN, 7)});
  offer.Listen(true);
  const int energy = services->inventory->GetQuantity(CommodityType::ENERGY);
  const uint64_t saves = services->account->SaveCount();
  // Drops what start-up recorded, so the credits counted below come from the reports.
  _sink->Clear();

  for (const std::string& report : c.reports) Report(offer, report);

  EXPECT_EQ(granted, c.pays);
  EXPECT_EQ(offer.State(), c.state);
  const std::string cancel = services->localization->GetLocalizedValue("TexAdsCancel");
  std::vector<std::string> wanted;
  for (const std::string& toast : c.toasts) wanted.push_back(toast == "cancel" ? cancel : toast);
  EXPECT_EQ(toasts, wanted);
  // Each payment is both items, under the offer's context, with a save of its own.
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::ENERGY), energy + 2 * c.pays);
  const auto credited = _sink->Named("item_acquired");
  // Two reward items make two events a payment: the row that pays 2 expects 4 events, 4 more
  // energy and 2 saves.
  ASSERT_EQ(credited.size(), 2u * static_cast<size_t>(c.pays));
  for (const AnalyticsEvent& event : credited)
    EXPECT_EQ(std::get<std::string>(*event.Find("transaction_context")), "ads_energy");
  EXPECT_EQ(services->account->SaveCount(), saves + static_cast<uint64_t>(c.pays));
  // The overlay never outlives a payment, a failure or a cancel.
  if (c.pays > 0 || !c.toasts.empty()) {
    // Rows with neither payment nor toast are left out, such as the one that ends while its second
    // advertisement is still showing.
    EXPECT_GT(hidden, 0);
  }
}

using S = LevelEndRewardAdsState;
// Restart is what allows a second payment: a repeated reward without it still pays 1, with it the
// row pays 2.
const OrderCase kOrders[] = {
    {"RewardThenClose", {"show", "reward", "close"}, 1, {}, S::REWARD_ADDED},
    {"CloseThenRewardWithinTheWait", {"show", "close", "reward"}, 1, {}, S::REWARD_ADDED},
    {"RewardAfterTheWaitGaveUpStillPays", {"show", "close", "wait", "reward"}, 1, {"cancel"}, S::REWARD_ADDED},
    {"CloseWithoutRewardIsACancel", {"show", "close", "wait"}, 0, {"cancel"}, S::CLOSED_ADS},
    {"FailedToShowPaysNothing", {"show", "fail"}, 0, {"no fill"}, S::NO_ADS},
    {"AnotherPlacementsReportsAreNotOurs",
     {"other-show", "other-reward", "other-close", "other-fail"},
     0,
     {},
     S::NO_ADS},
    {"RepeatedReportsPayOnce", {"show", "reward", "close", "reward", "close", "wait"}, 1, {}, S::REWARD_ADDED},
    {"ANewAdvertisementAfterACancelIsNotCalledCancelled", {"show", "close", "show", "wait"}, 0, {}, S::SHOWING_ADS},
    {"RestartedItPaysTheNextAdvertisementToo",
     {"show", "reward", "close", "restart", "show", "close", "reward"},
     2,
     {},
     S::REWARD_ADDED},
};

// The row's name becomes part of the test's name, so it must be unique and hold letters, digits or
// underscores alone.
INSTANTIATE_TEST_SUITE_P(Orders, RewardedAdOfferTest, testing::ValuesIn(kOrders),
                         [](const testing::TestParamInfo<OrderCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace wg
