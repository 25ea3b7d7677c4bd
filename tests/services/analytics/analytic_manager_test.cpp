// The analytics vocabulary: every operation's event name, parameters in order, and the kinds.
#include "services/analytics/analytic_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/clock.h"
#include "services/analytics/recording_analytics_sink.h"

namespace wg {
namespace {

// A table of cases drives one AnalyticManager over a recording sink: a case pairs a call with the
// single event it must produce. The first test empties the sink, makes the call and compares name,
// kind, parameters and time with the row. The expected values are written out here by hand, so a
// changed name or value in the manager shows up as a failed row. The second test follows the
// manager's global pointer through the life of one object.
struct EventCase {
  const char* name;
  // The manager comes in as an argument because the table is built before it is known which
  // manager will run the calls.
  std::function<void(AnalyticManager&)> send;
  AnalyticsEventKind kind;
  AnalyticsParameters parameters;
};

std::vector<EventCase> Cases() {
  // The numbers differ from each other and from the level index 12, so swapped fields would show:
  // 7 must come out as size and 1 as word.
  const LevelExtraData extra{GameMode::TIME_CHALLENGE, 7, 1};
  const AnalyticsParameters levelParameters = {
      {"level_index", 12}, {"type", std::string("TIME_CHALLENGE")}, {"size", 7}, {"word", 1}};
  // The explicit std::string makes the expected value text, held by the table itself and not as a
  // pointer.
  auto reward = [](int level, const char* type, int quantity) {
    return AnalyticsParameters{{"level", level}, {"type", std::string(type)}, {"quantity", quantity}};
  };
  auto rate = [](int level, int times) { return AnalyticsParameters{{"level", level}, {"quantity", times}}; };
  using K = AnalyticsEventKind;
  using C = CommodityType;
  // The level rows capture by copy because extra is a local that is gone when the calls run; a
  // reference would dangle. The item rows expect "soft", which is no argument of the call, so the
  // manager has to supply it. The rows with quantity 0 and with level 0 hold that a zero is still
  // sent.
  return {
      {"level_start", [=](auto& a) { a.TrackLevelStart(12, extra); }, K::LEVEL, levelParameters},
      {"level_complete", [=](auto& a) { a.TrackLevelComplete(12, extra); }, K::LEVEL, levelParameters},
      {"level_fail", [=](auto& a) { a.TrackLevelFail(12, extra); }, K::LEVEL, levelParameters},
      {"word_search", [](auto& a) { a.TrackGameTypeComplete(13, GameType::WORD_SEARCH); }, K::CUSTOM, {{"level", 13}}},
      {"word_stack", [](auto& a) { a.TrackGameTypeComplete(4, GameType::WORD_STACK); }, K::CUSTOM, {{"level", 4}}},
      {"claim_episode_reward", [](auto& a) { a.TrackClaimEpisodeReward(3, C::COIN, 150); }, K::CUSTOM,
       reward(3, "COIN", 150)},
      {"ads_episode_offer", [](auto& a) { a.TrackShowRewardAdsOfferForEpisode(3, C::BOOST_HINT, 2); }, K::CUSTOM,
       reward(3, "BOOST_HINT", 2)},
      {"ads_episode_watch", [](auto& a) { a.TrackWatchRewardAdsOfferForEpisode(3, C::BOOST_HINT, 2); }, K::CUSTOM,
       reward(3, "BOOST_HINT", 2)},
      {"ads_dailygift_offer", [](auto& a) { a.TrackShowRewardAdsOfferForDailyGift(9, C::COIN, 50); }, K::CUSTOM,
       reward(9, "COIN", 50)},
      {"ads_dailygift_watch", [](auto& a) { a.TrackShowRewardAdsWatchedForDailyGift(9, C::COIN, 50); }, K::CUSTOM,
       reward(9, "COIN", 50)},
      {"ads_dailyquest_offer", [](auto& a) { a.TrackShowRewardAdsOfferForDailyQuest(9, C::TOTAL, 0); }, K::CUSTOM,
       reward(9, "TOTAL", 0)},
      {"ads_dailyquest_watch", [](auto& a) { a.TrackShowRewardAdsWatchedForDailyQuest(9, C::BOOST_CLEAR, 1); },
       K::CUSTOM, reward(9, "BOOST_CLEAR", 1)},
      {"ads_noenergy_offer", [](auto& a) { a.TrackShowRewardAdsOfferForNoEnergy(9, C::ENERGY, 2); }, K::CUSTOM,
       reward(9, "ENERGY", 2)},
      {"ads_noenergy_watch", [](auto& a) { a.TrackShowRewardAdsWatchedForNoEnergy(9, C::ENERGY, 2); }, K::CUSTOM,
       reward(9, "ENERGY", 2)},
      {"ads_coin_watch", [](auto& a) { a.TrackWatchRewardAdsOfferForCoin(0, C::COIN, 50); }, K::CUSTOM,
       reward(0, "COIN", 50)},
      {"item_acquired",
       [](auto& a) { a.TrackResourceSource(C::COIN, 25, 225, "bonus_word"); },
       K::ITEM,
       {{"currency_type", std::string("soft")},
        {"transaction_context", std::string("bonus_word")},
        {"amount", 25},
        {"item_id", std::string("COIN")},
        {"balance", 225}}},
      {"item_spent",
       [](auto& a) { a.TrackResourceSink(C::COIN, 100, 125, "use_shuffle"); },
       K::ITEM,
       {{"currency_type", std::string("soft")},
        {"transaction_context", std::string("use_shuffle")},
        {"amount", 100},
        {"item_id", std::string("COIN")},
        {"balance", 125}}},
      {"rateus_show", [](auto& a) { a.TrackRateUsShow(20, 1); }, K::CUSTOM, rate(20, 1)},
      {"rateus_rate", [](auto& a) { a.TrackRateUsClickRate(20, 2); }, K::CUSTOM, rate(20, 2)},
      {"rateus_close", [](auto& a) { a.TrackRateUsClickNo(20, 2); }, K::CUSTOM, rate(20, 2)},
      {"rateus_later", [](auto& a) { a.TrackRateUsClickLater(20, 3); }, K::CUSTOM, rate(20, 3)},
  };
}

TEST(AnalyticManager, EveryOperationSendsItsEventWithParametersInOrder) {
  // With time standing still, the check on utcMillis can ask for an exact value.
  ScopedFixedClock clock(1'700'000'000'000);
  RecordingAnalyticsSink sink;
  AnalyticManager analytics(sink, Clock::Global());
  for (const EventCase& c : Cases()) {
    // The sink gathers events across calls, so without this the second case would already find
    // two.
    sink.Clear();
    c.send(analytics);
    // An assertion, since front() on an empty list is undefined; a failure here also ends the
    // cases that follow.
    ASSERT_EQ(sink.events.size(), 1u) << c.name;
    const AnalyticsEvent& event = sink.events.front();
    EXPECT_EQ(event.name, c.name);
    EXPECT_EQ(event.kind, c.kind) << c.name;
    EXPECT_EQ(event.parameters, c.parameters) << c.name;
    EXPECT_EQ(event.utcMillis, 1'700'000'000'000) << c.name;
  }
}

TEST(AnalyticManager, IsTheInstanceWhileItLives) {
  // The sink is declared outside the block, so it outlives the manager that was given it.
  RecordingAnalyticsSink sink;
  {
    AnalyticManager analytics(sink, Clock::Global());
    EXPECT_EQ(AnalyticManager::Instance(), &analytics);
  }
  // The manager's destructor has run by now and must have cleared the pointer, or later callers
  // would reach a dead object.
  EXPECT_EQ(AnalyticManager::Instance(), nullptr);
}

}  // namespace
}  // namespace wg
