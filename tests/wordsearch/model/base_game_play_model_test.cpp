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
const std::vector<PlacedWord> kWords = {{"cat", 0, 0, WordDirection::RIGHT}, {"dog", 0, 1, WordDirection::BOTTOM}};

class GamePlayRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::SeedAll(3);
    level->ResumeGame();
    statusSubscription = level->OnGameStatusChangeEvent.Subscribe([this](GameStatus s) { statusEvents.push_back(s); });
  }
  [[nodiscard]] BoardTileModel& Tile(int x, int y) const { return *level->boardTileModels().At(x, y); }

  LogCapture log;
  test::Economy economy{2, 1, 1000};
  std::unique_ptr<BaseGamePlayModel> level = test::MakeLevel(GameMode::NORMAL, kRows, kWords);
  std::vector<GameStatus> statusEvents;
  Subscription statusSubscription;
};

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
  EXPECT_EQ(cat.startPos(), (BoardPositionModel{0, 0})) << "the placement is kept";

  EXPECT_EQ(level->CheckThisWord("cat", WordDirection::RIGHT, {0, 0}), ConnectActionStatus::ALREADY_FOUND_WORD);
  EXPECT_EQ(level->FoundWords(), (std::vector<std::string>{"cat"}));
  EXPECT_EQ(level->CheckLevelStatus(), GameStatus::PLAYING);
  EXPECT_TRUE(statusEvents.empty());
}

TEST_F(GamePlayRulesTest, TheLastWordWinsAndEveryLaterCheckRaisesTheWinAgain) {
  EXPECT_EQ(test::FindPlaced(*level, *level->puzzleWords()[1]), ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(level->CheckLevelStatus(), GameStatus::PLAYING);
  EXPECT_EQ(test::FindPlaced(*level, *level->puzzleWords()[0]), ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(level->GetUnsolvedWordCount(), 0);
  EXPECT_EQ(level->GetRandomUnsolvedWord(), nullptr);
  EXPECT_EQ(level->CheckLevelStatus(), GameStatus::WIN);
  EXPECT_EQ(statusEvents, (std::vector<GameStatus>{GameStatus::WIN}));
  EXPECT_EQ(level->CheckLevelStatus(), GameStatus::WIN);
  EXPECT_EQ(statusEvents.size(), 2u);
}

TEST_F(GamePlayRulesTest, HintsMoveToTheNextUnhintedWordAndAFoundHintedWordShowsItsLetterNormally) {
  int firstTileChanges = 0;
  auto changes = Tile(0, 0).OnDisplayTypeChanged.Subscribe([&] { ++firstTileChanges; });

  EXPECT_EQ(level->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_TRUE(level->HasThisWord("cat")->Hinted());
  EXPECT_EQ(Tile(0, 0).DisplayType(), TileDisplayType::HINTED);
  EXPECT_EQ(firstTileChanges, 1);

  EXPECT_EQ(level->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_TRUE(level->HasThisWord("dog")->Hinted());
  EXPECT_EQ(Tile(0, 1).DisplayType(), TileDisplayType::HINTED);
  EXPECT_EQ(economy.Quantity(CommodityType::BOOST_HINT), 0);
  EXPECT_EQ(economy.SpentContexts(), (std::vector<std::string>{"use_hint", "use_hint"}));

  EXPECT_EQ(test::FindPlaced(*level, *level->HasThisWord("cat")), ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(Tile(0, 0).DisplayType(), TileDisplayType::NORMAL);
  EXPECT_EQ(firstTileChanges, 2);

  EXPECT_EQ(level->UseHintBoost(), UseBoostErrorCode::ALREADY_USED);
  EXPECT_EQ(economy.Quantity(CommodityType::COIN), 1000) << "a refused hint is not paid";
}

TEST_F(GamePlayRulesTest, AHintWithNoHintBoostHeldCostsTheConfiguredCoins) {
  test::Economy poor{0, 0, 300};
  EXPECT_EQ(level->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_EQ(poor.Quantity(CommodityType::COIN), 200);
  EXPECT_EQ(poor.SpentContexts(), (std::vector<std::string>{"use_shuffle"}));
}

TEST_F(GamePlayRulesTest, TheClearBoostHidesHalfTheFillerLettersOncePerLevel) {
  // 25 tiles, 6 covered by words: 19 filler tiles, 9 of them cleared.
  int clearedEvents = 0;
  std::vector<Subscription> subscriptions;
  for (const auto& tile : level->boardTileModels().Cells()) {
    subscriptions.push_back(tile->OnDisplayTypeChanged.Subscribe([&] { ++clearedEvents; }));
  }
  EXPECT_EQ(level->UseClearBoost(), UseBoostErrorCode::SUCCESS);
  int cleared = 0;
  for (const auto& tile : level->boardTileModels().Cells()) {
    if (tile->DisplayType() == TileDisplayType::CLEARED) {
      ++cleared;
      EXPECT_TRUE(tile->IsFakeTile());
    }
  }
  EXPECT_EQ(cleared, 9);
  EXPECT_EQ(clearedEvents, 9);
  EXPECT_EQ(economy.Quantity(CommodityType::BOOST_CLEAR), 0);
  EXPECT_EQ(level->UseClearBoost(), UseBoostErrorCode::ALREADY_USED);
  EXPECT_EQ(economy.Quantity(CommodityType::COIN), 1000);
  EXPECT_EQ(economy.SpentContexts(), (std::vector<std::string>{"use_clear"}));
}

TEST_F(GamePlayRulesTest, TheClearBoostOnSevenAndOnOneFillerTile) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<PlacedWord> words;
    int expectedCleared;
  };
  const std::vector<Case> cases = {
      {{"abz", "zzz", "zzz"}, {{"ab", 0, 0, WordDirection::RIGHT}}, 3},
      {{"abc", "def", "ghz"},
       {{"abc", 0, 0, WordDirection::RIGHT}, {"def", 0, 1, WordDirection::RIGHT}, {"gh", 0, 2, WordDirection::RIGHT}},
       0},
  };
  for (const Case& c : cases) {
    test::Economy coinsOnly{0, 0, 500};
    auto small = test::MakeLevel(GameMode::NORMAL, c.rows, c.words);
    EXPECT_EQ(small->UseClearBoost(), UseBoostErrorCode::SUCCESS);
    int cleared = 0;
    for (const auto& tile : small->boardTileModels().Cells()) cleared += tile->DisplayType() == TileDisplayType::CLEARED;
    EXPECT_EQ(cleared, c.expectedCleared);
    EXPECT_EQ(coinsOnly.Quantity(CommodityType::COIN), 350) << "paid with the clear boost's price";
  }
}

TEST_F(GamePlayRulesTest, TheBaseModeCannotLoseAndHasNoClock) {
  level->OnCheatLoseLevel();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "OnCheatLoseLevel - This mode cant lose"));
  level->DoUpdate(100);
  EXPECT_EQ(level->gameStatus(), GameStatus::PLAYING);
  EXPECT_FLOAT_EQ(level->GetTimeLeftSeconds(), 0);
  EXPECT_FALSE(level->IsTimeBased());
  level->PauseGame();
  EXPECT_EQ(level->gameStatus(), GameStatus::PAUSE);
}

TEST_F(GamePlayRulesTest, TheRandomUnsolvedWordIsTheFirstUnfound) {
  EXPECT_EQ(level->GetRandomUnsolvedWord()->word(), "cat");
  EXPECT_EQ(test::FindPlaced(*level, *level->HasThisWord("cat")), ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(level->GetRandomUnsolvedWord()->word(), "dog");
}

}  // namespace
}  // namespace wg
