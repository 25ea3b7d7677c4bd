// The clock and random source handed to GameServices are the ones its rules read: moving that clock moves the
// daily gift, the energy recharge and the analytics stamps; the process's own clock and engine source are left
// alone, and one seed of the handed source makes the same level.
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

// Runs games on a clock and a random source made by the test while the process has its own, then
// moves one and watches the other. The first test advances the two clocks in turn around the daily
// gift, the energy recharge and the analytics stamps. The second compares the letters of two games
// whose sources have the same seed. The game goes on reading the clock and source it was handed,
// so both must outlive it; the tests declare them before the services.
constexpr int64_t kOwnStart = 1'798'020'000'000;      // 2026-12-23 10:00 UTC
constexpr int64_t kProcessStart = 1'893'456'000'000;  // 2030-01-01, far from it

std::unique_ptr<GameServices> StartOn(Clock& clock, RandomSource& random, RecordingAnalyticsSink** sink = nullptr) {
  auto recording = std::make_unique<RecordingAnalyticsSink>();
  // The raw pointer is taken before the sink is moved into the game, which then owns it; it is
  // valid only as long as that game lives.
  if (sink) *sink = recording.get();
  std::string error;
  auto services = GameServices::Start(test::ShippedDataDir(), {clock, random}, std::make_unique<MemoryKeyValueStore>(),
                                      std::move(recording), &error);
  EXPECT_TRUE(services) << error;
  return services;
}

// The letters of the word-search level the account starts.
std::vector<std::string> FirstLevelLetters(GameServices& services) {
  WordSearchStart start = services.flow->StartWordSearch(GameMode::TOTAL);
  std::vector<std::string> rows;
  // No model gives an empty list. Two failed starts would compare equal, so the caller first
  // checks that the list is not empty.
  if (!start.model) return rows;
  const BoardTileGrid& board = start.model->BoardTileModels();
  for (int y = 0; y < board.Size().y; ++y) {
    std::string row;
    for (int x = 0; x < board.Size().x; ++x) row += board.At(x, y)->GetCharacter(true);
    rows.push_back(row);
  }
  return rows;
}

TEST(GameSources, TheRulesReadTheClockTheyWereHandedAndNotTheProcesssClock) {
  // The process's clock stands about three years ahead of the game's, so a rule that reads the
  // wrong one cannot agree by chance.
  ScopedFixedClock process(kProcessStart);
  Clock own;
  own.SetFixedUtc(kOwnStart);
  // With no offset the game's day is the UTC day: 10:00 plus one day is 10:00 on the next date,
  // well away from midnight.
  own.SetUtcOffsetMinutes(0);
  RandomSource random(5);
  RecordingAnalyticsSink* sink = nullptr;
  auto services = StartOn(own, random, &sink);
  ASSERT_TRUE(services);

  // The daily gift's day.
  ASSERT_EQ(services->account->MoveToLevel(services->config->ConfigDataModel().UNLOCK_DAILY_GIFT_LEVEL),
            StoreResult::OK);
  ASSERT_TRUE(services->account->CanClaimDailyGift());
  (void)services->account->ClaimDailyGift();
  EXPECT_FALSE(services->account->CanClaimDailyGift());
  // Three days on the process's clock must not bring the gift back; one day on the game's own
  // clock must.
  Clock::Global().Advance(3 * kMillisPerDay);
  EXPECT_FALSE(services->account->CanClaimDailyGift());
  own.Advance(kMillisPerDay);
  EXPECT_TRUE(services->account->CanClaimDailyGift());

  // The energy recharge.
  const int32_t full = services->inventory->GetQuantity(CommodityType::ENERGY);
  services->inventory->AdjustCommodity(CommodityType::ENERGY, -1, "play_level", false);
  const int64_t period = services->inventory->GetCommodityModel(CommodityType::ENERGY)->rechargeTimeForOneItemMilli;
  ASSERT_GT(period, 0);
  ASSERT_EQ(services->inventory->GetQuantity(CommodityType::ENERGY), full - 1);
  // Ten periods on the wrong clock leave the energy at full - 1, while one period on the right
  // clock returns exactly the one unit spent.
  Clock::Global().Advance(10 * period);
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::ENERGY), full - 1);
  own.Advance(period);
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::ENERGY), full);

  // Analytics stamps.
  sink->Clear();
  (void)services->flow->StartWordSearch(GameMode::TOTAL);
  ASSERT_FALSE(sink->events.empty());
  // The fixed clock has not moved since the sink was cleared, so the stamps can be compared for
  // equality, not just closeness.
  for (const AnalyticsEvent& event : sink->events) EXPECT_EQ(event.utcMillis, own.UtcMillis()) << event.name;
}

TEST(GameSources, LevelsAreDrawnFromTheHandedSourceAndTheEngineSourceIsLeftAlone) {
  ScopedFixedClock process(kOwnStart);
  Random::SeedAll(99);
  const RandomSource::State engineBefore = Random::Engine().SaveState();
  // Two sources with one seed rather than one shared source: the first game's draws would move a
  // shared one on, and the second game would start from another state.
  RandomSource first(11);
  RandomSource second(11);
  auto a = StartOn(Clock::Global(), first);
  auto b = StartOn(Clock::Global(), second);
  ASSERT_TRUE(a && b);
  const std::vector<std::string> lettersA = FirstLevelLetters(*a);
  ASSERT_FALSE(lettersA.empty());
  EXPECT_EQ(FirstLevelLetters(*b), lettersA);
  EXPECT_EQ(Random::Engine().SaveState(), engineBefore);
  // Shows that the handed source was really drawn from. Equal letters alone could also come from a
  // level that uses no random numbers.
  EXPECT_NE(first.SaveState(), RandomSource(11).SaveState());
}

}  // namespace
}  // namespace wg
