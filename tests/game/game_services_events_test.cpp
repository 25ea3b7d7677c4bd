// The game's events belong to the services that raise them: two games in one process do not hear each other,
// and a level's end reaches the daily quests and the account before anyone listening.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "game/game_services.h"
#include "game/word_search_session.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Builds complete games over fresh stores in memory and checks who hears which event, and when.
// The games share the process's clock and random engine, so what keeps them apart is their own
// services. The two-game tests subscribe to the first game, act in the second and expect silence,
// then act in the first to prove the listeners work. A failed start is reported here and gives
// null, so callers must assert the pointer before using it.
std::unique_ptr<GameServices> StartGame() {
  std::string error;
  auto services = GameServices::Start(test::ShippedDataDir(), {Clock::Global(), Random::Engine()},
                                      std::make_unique<MemoryKeyValueStore>(), nullptr, &error);
  EXPECT_TRUE(services) << error;
  return services;
}

TEST(GameServicesEvents, TwoGamesDoNotShareAnEvent) {
  auto first = StartGame();
  auto second = StartGame();
  ASSERT_TRUE(first && second);
  // One list for three events, so the last comparison checks their order as well as their number.
  std::vector<std::string> heard;
  const Subscription rewards =
      first->ads->OnUserEarnedRewardEvent.Subscribe([&](AdsPlacement) { heard.emplace_back("reward"); });
  const Subscription closes =
      first->ads->OnRewardAdsClosedEvent.Subscribe([&](AdsPlacement) { heard.emplace_back("closed"); });
  const Subscription ends = first->flow->OnGameEnd.Subscribe(
      [&](GameStatus, const BaseGamePlayModel*, GameType, GameMode) { heard.emplace_back("end"); });

  // The second game raises the same three events first; any sharing would already show in the
  // list.
  second->ads->OnUserEarnedRewardEvent.Invoke(AdsPlacement::REWARD_COIN);
  second->ads->OnRewardAdsClosedEvent.Invoke(AdsPlacement::REWARD_COIN);
  (void)second->flow->EndWordStack();
  EXPECT_TRUE(heard.empty());

  // The same calls on the first game. Without them the empty list above could also mean that the
  // subscriptions never worked.
  first->ads->OnUserEarnedRewardEvent.Invoke(AdsPlacement::REWARD_COIN);
  first->ads->OnRewardAdsClosedEvent.Invoke(AdsPlacement::REWARD_COIN);
  (void)first->flow->EndWordStack();
  EXPECT_EQ(heard, (std::vector<std::string>{"reward", "closed", "end"}));
  // Each game has ended one word-stack level, so both accounts must stand at the same level.
  EXPECT_EQ(first->account->WordStackLevel(), second->account->WordStackLevel());
}

TEST(GameServicesEvents, AReleasedSelectionIsHeardOnlyInItsOwnGame) {
  auto first = StartGame();
  auto second = StartGame();
  ASSERT_TRUE(first && second);
  std::vector<ConnectActionStatus> heard;
  const Subscription releases = first->flow->OnFingerReleasedEvent.Subscribe(
      [&](const std::string&, ConnectActionStatus status, const std::vector<ISelectableTile*>&) {
        heard.push_back(status);
      });
  WordSearchSession firstLevel(*first);
  WordSearchSession secondLevel(*second);
  ASSERT_EQ(firstLevel.Start(GameMode::TOTAL), StartRefusal::NONE);
  ASSERT_EQ(secondLevel.Start(GameMode::TOTAL), StartRefusal::NONE);
  // Releases the level's first puzzle word with its own direction and start. The word stays first
  // in the list, so a second call on the same session repeats it and gives ALREADY_FOUND_WORD.
  const auto release = [](WordSearchSession& session) {
    const WordModel& word = *session.Model()->PuzzleWords().front();
    return session.ReleaseSelection(word.Word(), word.Direction(), word.StartPos(), {});
  };

  ASSERT_EQ(release(secondLevel), ConnectActionStatus::CORRECT_WORD);
  EXPECT_TRUE(heard.empty());
  ASSERT_EQ(release(firstLevel), ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(release(firstLevel), ConnectActionStatus::ALREADY_FOUND_WORD);
  EXPECT_EQ(heard, (std::vector<ConnectActionStatus>{ConnectActionStatus::CORRECT_WORD,
                                                     ConnectActionStatus::ALREADY_FOUND_WORD}));
}

TEST(GameServicesEvents, ALevelEndIsCountedBeforeItsListenersHearIt) {
  auto game = StartGame();
  ASSERT_TRUE(game);
  const int lostBefore = game->account->LostStreakCount();
  // No streak is -1, so a listener that is never called fails the last check instead of passing
  // it.
  int streakHeard = -1;
  const Subscription ends =
      game->flow->OnGameEnd.Subscribe([&](GameStatus, const BaseGamePlayModel*, GameType, GameMode) {
        streakHeard = game->account->LostStreakCount();
      });
  // A word-stack end is a win: the streak is already reset when the listener hears it.
  game->account->OnGameEnd(GameStatus::LOSE, nullptr, GameType::WORD_SEARCH);
  // The loss makes the streak non-zero before the win. Without it, a listener called before the
  // reset could hear 0 as well and the order would go unproved.
  ASSERT_EQ(game->account->LostStreakCount(), lostBefore + 1);
  (void)game->flow->EndWordStack();
  EXPECT_EQ(streakHeard, 0);
}

}  // namespace
}  // namespace wg
