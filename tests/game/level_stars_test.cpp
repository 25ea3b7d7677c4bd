// The stars a level earns: the rule by its table of cases, and what a word-search level played through its
// session hands the level end (its hints, its clear, its clock).
#include "game/level_stars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "game/game_services.h"
#include "game/word_stack_session.h"
#include "tests/game/session_economy.h"
#include "tests/wordstack/model/word_stack_runs.h"

namespace wg {
namespace {

// A rule table with no session behind it. Each boost and a late clock take one star from three,
// and a win never drops below one: one boost with 10 of 100 left gives 3 - 1 - 1 = 1, and two
// boosts with 1 of 100 left would give 0 but still earn 1.
TEST(LevelStarsTest, ThreeForACleanWinOneFewerPerBoostAndForALateClockNeverFewerThanOneNoneForALoss) {
  struct Case {
    const char* what;
    LevelPlay play;
    int stars;
  };
  // The last two numbers are the time left and the time given; a win with 0 given counts as having
  // no clock and loses nothing for it.
  const Case cases[] = {
      {"clean win, no clock", {GameStatus::WIN, 0, 0, 0}, 3},
      {"one boost", {GameStatus::WIN, 1, 0, 0}, 2},
      {"two boosts", {GameStatus::WIN, 2, 0, 0}, 1},
      {"many boosts still earn one", {GameStatus::WIN, 7, 0, 0}, 1},
      {"timed, plenty left", {GameStatus::WIN, 0, 40, 100}, 3},
      {"timed, exactly a quarter left", {GameStatus::WIN, 0, 25, 100}, 3},
      {"timed, just under a quarter", {GameStatus::WIN, 0, 24.9f, 100}, 2},
      {"timed and a boost", {GameStatus::WIN, 1, 10, 100}, 1},
      {"timed, two boosts, late: still one", {GameStatus::WIN, 2, 1, 100}, 1},
      {"a loss, clean", {GameStatus::LOSE, 0, 0, 100}, 0},
      {"a loss with time left", {GameStatus::LOSE, 0, 90, 100}, 0},
      {"not ended", {GameStatus::PLAYING, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelStars(c.play), c.stars) << c.what;
}

// One economy lasts for a whole test, so levels begun one after another share its account and
// session.
class LevelStarsSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::SeedAll(4);
    ASSERT_EQ(economy.account->MoveToLevel(10), StoreResult::OK);  // past both boosts' unlock levels
  }
  BaseGamePlayModel& Start(GameMode mode) {
    BaseGamePlayModel& level = economy.Begin(test::MakeRowLevel(mode, {"cat", "dog", "owl"}));
    level.ResumeGame();
    return level;
  }
  // Finds every listed word through the session; the level ends with the last.
  void FindAll(BaseGamePlayModel& level) {
    // The results are dropped, so a refused word shows up only later, when EndStars finds no end.
    for (const auto& word : level.PuzzleWords()) {
      if (!word->IsSolved()) (void)Find(*word);
    }
  }
  ConnectActionStatus Find(const WordModel& word) {
    return economy.session->ReleaseSelection(word.Word(), word.Direction(), word.StartPos(), {});
  }
  int EndStars() {
    // FinishIfEnded hands out an end once, so call this once per level, after its last word or its
    // timeout. The -1 matches no star count, and EXPECT is used because ASSERT cannot return from
    // a non-void function.
    const std::optional<LevelEndResult> end = economy.session->FinishIfEnded();
    EXPECT_TRUE(end.has_value());
    return end ? end->stars : -1;
  }

  LogCapture log;
  test::SessionEconomy economy{3, 1, 1000};
};

TEST_F(LevelStarsSessionTest, EachHintAndTheClearUsedOnTheLevelCostAStar) {
  struct Case {
    int hints;
    bool clear;
    int stars;
  };
  // The rows use four hints and three clears from the same economy, so a count carried over from
  // an earlier level would break the later rows.
  for (const Case c : {Case{0, false, 3}, Case{1, false, 2}, Case{0, true, 2}, Case{1, true, 1}, Case{2, true, 1}}) {
    SCOPED_TRACE(std::to_string(c.hints) + " hints, clear " + std::to_string(c.clear));
    BaseGamePlayModel& level = Start(GameMode::NORMAL);
    // Boosts come before the words because finding the last word ends the level, and a boost needs
    // a running one.
    for (int i = 0; i < c.hints; ++i)
      ASSERT_EQ(economy.session->UseBoost(CommodityType::BOOST_HINT), UseBoostErrorCode::SUCCESS);
    if (c.clear) {
      ASSERT_EQ(economy.session->UseBoost(CommodityType::BOOST_CLEAR), UseBoostErrorCode::SUCCESS);
    }
    FindAll(level);
    EXPECT_EQ(EndStars(), c.stars);
  }
}

TEST_F(LevelStarsSessionTest, ATimedWinKeepsItsThirdStarOnlyWithAQuarterOfItsClockLeftAndALossHasNone) {
  BaseGamePlayModel& quick = Start(GameMode::TIME_PER_LEVEL);
  // Copied out because the later levels of this mode are timed against it.
  const float given = quick.GetTimeGivenSeconds();
  ASSERT_GT(given, 0);
  FindAll(quick);
  // No DoUpdate ran, so the whole clock is left.
  EXPECT_EQ(EndStars(), 3);

  BaseGamePlayModel& slow = Start(GameMode::TIME_PER_LEVEL);
  slow.DoUpdate(given * 0.8f);  // a fifth of the clock left
  FindAll(slow);
  EXPECT_EQ(EndStars(), 2);

  // Per word, every found word tops the clock up, and the share is of all it gave.
  BaseGamePlayModel& perWord = Start(GameMode::TIME_PER_WORD);
  const float first = perWord.GetTimeGivenSeconds();
  ASSERT_EQ(Find(*perWord.PuzzleWords()[0]), ConnectActionStatus::CORRECT_WORD);
  EXPECT_GT(perWord.GetTimeGivenSeconds(), first);
  // No time has passed, so the time given and the time left must grow by the same top-up: from 30
  // with 10 added, both differences are 10.
  EXPECT_FLOAT_EQ(perWord.GetTimeGivenSeconds() - first, perWord.GetTimeLeftSeconds() - first);

  BaseGamePlayModel& lost = Start(GameMode::TIME_PER_LEVEL);
  (void)Find(*lost.PuzzleWords()[0]);
  // One step past the whole clock; the word already found does not save the level.
  lost.DoUpdate(given + 1);
  EXPECT_EQ(lost.Status(), GameStatus::LOSE);
  EXPECT_EQ(EndStars(), 0);
}

// A word-stack level's boosts count from the session, and the hint and clear marks of a level left for home
// count again when it resumes.
TEST(LevelStarsWordStackTest, BoostsUsedBeforeAResumeStillCostTheirStars) {
  LogCapture log;
  Random::SeedAll(11);
  std::string error;
  auto services = GameServices::Start(test::ShippedDataDir(), {Clock::Global(), Random::Engine()},
                                      std::make_unique<MemoryKeyValueStore>(), nullptr, &error);
  ASSERT_TRUE(services) << error;
  ASSERT_EQ(services->account->MoveToWordStackLevel(10), StoreResult::OK);
  WordStackSession session(*services);
  std::vector<WSPuzzleActionModel> actions;
  const auto collect = [&](std::vector<WSPuzzleActionModel>& list) {
    for (const WSPuzzleActionModel& action : list) actions.push_back(action);
  };
  ASSERT_TRUE(session.Start(collect));
  ASSERT_EQ(session.UseBoost(CommodityType::BOOST_HINT), UseBoostErrorCode::SUCCESS);
  session.Leave();
  bool resumed = false;
  ASSERT_TRUE(session.Start(collect, &resumed));
  // A fresh level here would have no hint to remember, and the final count would prove nothing.
  ASSERT_TRUE(resumed);
  ASSERT_EQ(session.UseBoost(CommodityType::BOOST_CLEAR), UseBoostErrorCode::SUCCESS);
  std::optional<LevelEndResult> end;
  for (int guard = 0; guard < 100 && !end; ++guard) {
    WordStackGameManager& manager = *session.Manager();
    const auto run = test::FindRun(manager.LetterBoardManager(), [&](const std::string& text) {
      // Words already found are skipped, so each pass makes progress towards the win.
      const auto& found = manager.FoundWords();
      return manager.HasThisWord(text) && std::find(found.begin(), found.end(), text) == found.end();
    });
    ASSERT_TRUE(run.has_value()) << "no listed word is readable";
    const std::string word = test::RunText(manager.LetterBoardManager(), *run);
    // Cleared first, so FinishIfWon sees only the actions this word caused.
    actions.clear();
    const ConnectActionStatus status = manager.ValidateWord(word, *run);
    (void)session.OnJudged(status, word);
    end = session.FinishIfWon(actions);
  }
  // Both boosts must count: 3 - 1 - 1 = 1, while a hint forgotten on resuming would leave 2.
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->stars, 1);  // a hint before the resume and a clear after it
}

}  // namespace
}  // namespace wg
