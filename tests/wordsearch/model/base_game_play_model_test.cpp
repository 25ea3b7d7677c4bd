// The rules of a level: checking selections, the win, hints, the clear boost and what they cost.
#include "wordsearch/model/base_game_play_model.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "tests/wordsearch/model/word_search_test_support.h"

namespace wg {
namespace {

using test::PlacedWord;

// "cat" along row 0 and "dog" down column 0; filler letters spell a second "cat" at (2, 2).
const std::vector<std::string> kRows = {"catqz", "dzzzz", "ozcat", "gzzzz", "zzzzz"};
// The numbers are the start column and row: "dog" starts at (0, 1), because row 0 of that column
// is the 'c' of "cat", and ends at (0, 3). The two words share no tile, and "cat" stays first in
// the list.
const std::vector<PlacedWord> kWords = {{"cat", 0, 0, WordDirection::RIGHT}, {"dog", 0, 1, WordDirection::BOTTOM}};

class GamePlayRulesTest : public ::testing::Test {
 protected:
  // The level is already built when this runs, so the seed fixes only random choices made
  // afterwards. Resuming comes before subscribing, which keeps that step out of statusEvents and
  // lets tests compare the whole list.
  void SetUp() override {
    Random::SeedAll(3);
    level->ResumeGame();
    statusSubscription = level->OnGameStatusChangeEvent.Subscribe([this](GameStatus s) { statusEvents.push_back(s); });
  }
  [[nodiscard]] BoardTileModel& Tile(int x, int y) const { return *level->BoardTileModels().At(x, y); }

  LogCapture log;
  test::RulesConfig rules;
  std::unique_ptr<BaseGamePlayModel> level = test::MakeLevel(GameMode::NORMAL, kRows, kWords);
  std::vector<GameStatus> statusEvents;
  // Declared last so that it is destroyed first: its callback writes to statusEvents through
  // `this`, and must be gone before that vector is.
  Subscription statusSubscription;
};

// Both selections lie on real letters of "cat": from (2, 0) leftwards the tiles read "tac", and
// "ca" is its beginning. Only the whole word read forwards counts, so neither marks anything as
// found.
TEST_F(GamePlayRulesTest, ABackwardsSelectionIsWrongAndChangesNothing) {
  EXPECT_EQ(level->CheckThisWord("tac", WordDirection::LEFT, {2, 0}), ConnectActionStatus::WRONG_WORD);
  EXPECT_EQ(level->CheckThisWord("ca", WordDirection::RIGHT, {0, 0}), ConnectActionStatus::WRONG_WORD);
  EXPECT_TRUE(level->FoundWords().empty());
  EXPECT_EQ(level->GetUnsolvedWordCount(), 2);
}

TEST_F(GamePlayRulesTest, ACopyMadeOfFillerLettersCountsWhereThePlayerFoundItAndOnlyOnce) {
  EXPECT_EQ(level->CheckThisWord("cat", WordDirection::RIGHT, {2, 2}), ConnectActionStatus::CORRECT_WORD);
  const WordModel& cat = *level->HasThisWord("cat");
  EXPECT_TRUE(cat.IsSolved());
  EXPECT_EQ(cat.SolvedStartPosX(), 2);
  EXPECT_EQ(cat.SolvedStartPosY(), 2);
  EXPECT_EQ(cat.SolvedDirection(), static_cast<int32_t>(WordDirection::RIGHT));
  // A word keeps two positions, where it was placed and where it was solved. Here they differ, (0,
  // 0) against (2, 2), and solving must not overwrite the first.
  EXPECT_EQ(cat.StartPos(), (BoardPositionModel{0, 0})) << "the placement is kept";

  EXPECT_EQ(level->CheckThisWord("cat", WordDirection::RIGHT, {0, 0}), ConnectActionStatus::ALREADY_FOUND_WORD);
  EXPECT_EQ(level->FoundWords(), (std::vector<std::string>{"cat"}));
  EXPECT_EQ(level->CheckLevelStatus(), GameStatus::PLAYING);
  EXPECT_TRUE(statusEvents.empty());
}

// CheckLevelStatus raises the event on each call that finds the level won, not only on the change
// to WIN: one call gives one event, a second call gives two. A subscriber must cope with the
// repeat.
TEST_F(GamePlayRulesTest, TheLastWordWinsAndEveryLaterCheckRaisesTheWinAgain) {
  EXPECT_EQ(test::FindPlaced(*level, *level->PuzzleWords()[1]), ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(level->CheckLevelStatus(), GameStatus::PLAYING);
  EXPECT_EQ(test::FindPlaced(*level, *level->PuzzleWords()[0]), ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(level->GetUnsolvedWordCount(), 0);
  EXPECT_EQ(level->GetRandomUnsolvedWord(), nullptr);
  EXPECT_EQ(level->CheckLevelStatus(), GameStatus::WIN);
  EXPECT_EQ(statusEvents, (std::vector<GameStatus>{GameStatus::WIN}));
  EXPECT_EQ(level->CheckLevelStatus(), GameStatus::WIN);
  EXPECT_EQ(statusEvents.size(), 2u);
}

// A time left of 0 means there is no clock here, not that time is up: an update of 100 leaves the
// level in play.
TEST_F(GamePlayRulesTest, TheBaseModeCannotLoseAndHasNoClock) {
  level->OnCheatLoseLevel();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "OnCheatLoseLevel - This mode cant lose"));
  level->DoUpdate(100);
  EXPECT_EQ(level->Status(), GameStatus::PLAYING);
  EXPECT_FLOAT_EQ(level->GetTimeLeftSeconds(), 0);
  EXPECT_FALSE(level->IsTimeBased());
  level->PauseGame();
  EXPECT_EQ(level->Status(), GameStatus::PAUSE);
}

TEST_F(GamePlayRulesTest, TheRandomUnsolvedWordIsTheFirstUnfound) {
  EXPECT_EQ(level->GetRandomUnsolvedWord()->Word(), "cat");
  EXPECT_EQ(test::FindPlaced(*level, *level->HasThisWord("cat")), ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(level->GetRandomUnsolvedWord()->Word(), "dog");
}

}  // namespace
}  // namespace wg
