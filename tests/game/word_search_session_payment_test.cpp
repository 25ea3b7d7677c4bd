// What a word-search level pays and earns through its session: held boosts or their coin price with their
// analytics contexts, nothing for a refused boost, and the butterfly chest credited once.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "tests/game/session_economy.h"
#include "wordsearch/model/butterfly_game_play_model.h"

namespace wg {
namespace {

using test::PlacedWord;

// "cat" along row 0 and "dog" down column 0; filler letters spell a second "cat" at (2, 2).
const std::vector<std::string> kRows = {"catqz", "dzzzz", "ozcat", "gzzzz", "zzzzz"};
// The two numbers are column, then row: "dog" starts at x 0, y 1 and reads down rows 1 to 3. The
// words share no cell, so together they cover 6 tiles, a count the clear boost test relies on.
const std::vector<PlacedWord> kWords = {{"cat", 0, 0, WordDirection::RIGHT}, {"dog", 0, 1, WordDirection::BOTTOM}};
// The count matters to the butterfly tests: six words give a target of 4.8, counted as 4 catches.
const std::vector<std::string> kSixWords = {"cat", "dog", "owl", "bee", "ant", "elk"};

// Each test starts on a resumed level with two hint boosts, one clear boost and 1000 coins, so a
// balance still at 1000 shows that no coins were charged.
class WordSearchSessionPaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seeded before the level is built, so that random draws in building and in play repeat from
    // run to run.
    Random::SeedAll(3);
    level = &economy.Begin(test::MakeLevel(GameMode::NORMAL, kRows, kWords));
    level->ResumeGame();
  }
  [[nodiscard]] BoardTileModel& Tile(int x, int y) const { return *level->BoardTileModels().At(x, y); }

  LogCapture log;
  test::SessionEconomy economy{2, 1, 1000};
  BaseGamePlayModel* level = nullptr;
};

// No boosts are held here, only 1000 coins, so a hint has to be bought. Tests begin their own
// level through Start because their word lists differ.
class WordSearchSessionButterflyTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::SeedAll(5); }

  // The returned pointer is borrowed from the economy's level; the caller must not delete it.
  BaseGamePlayModel* Start(GameMode mode, const std::vector<std::string>& words) {
    BaseGamePlayModel& level = economy.Begin(test::MakeRowLevel(mode, words));
    level.ResumeGame();
    return &level;
  }

  LogCapture log;
  test::SessionEconomy economy{0, 0, 1000};
  SubscriptionSet subscriptions;
};

TEST_F(WordSearchSessionPaysTest, HintsMoveToTheNextUnhintedWordAndAFoundHintedWordShowsItsLetterNormally) {
  int firstTileChanges = 0;
  auto changes = Tile(0, 0).OnDisplayTypeChanged.Subscribe([&] { ++firstTileChanges; });

  // The first hint takes "cat", the first listed word; the second passes over it, already hinted,
  // and marks the first letter of "dog" at (0, 1).
  EXPECT_EQ(level->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_TRUE(level->HasThisWord("cat")->Hinted());
  EXPECT_EQ(Tile(0, 0).DisplayType(), TileDisplayType::HINTED);
  EXPECT_EQ(firstTileChanges, 1);

  EXPECT_EQ(level->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_TRUE(level->HasThisWord("dog")->Hinted());
  EXPECT_EQ(Tile(0, 1).DisplayType(), TileDisplayType::HINTED);
  EXPECT_EQ(economy.Quantity(CommodityType::BOOST_HINT), 0);
  EXPECT_EQ(economy.SpentContexts(), (std::vector<std::string>{"use_hint", "use_hint"}));

  // Finding "cat" takes the hint mark off its first tile, which is that tile's second change: one
  // for the hint, one for the find.
  EXPECT_EQ(test::FindPlaced(*level, *level->HasThisWord("cat")), ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(Tile(0, 0).DisplayType(), TileDisplayType::NORMAL);
  EXPECT_EQ(firstTileChanges, 2);

  // Only "dog" is left unfound and it is already hinted, so a third hint has no target. No hint
  // boost remains either, so a charge would have shown up in the coins.
  EXPECT_EQ(level->UseHintBoost(), UseBoostErrorCode::ALREADY_USED);
  EXPECT_EQ(economy.Quantity(CommodityType::COIN), 1000) << "a refused hint is not paid";
}

TEST_F(WordSearchSessionPaysTest, AHintWithNoHintBoostHeldCostsTheConfiguredCoins) {
  // A separate economy is needed because the fixture's holds hint boosts, which would pay first.
  // Here 300 coins less the price of 100 leave 200.
  test::SessionEconomy poor{0, 0, 300};
  BaseGamePlayModel& poorLevel = poor.Begin(test::MakeLevel(GameMode::NORMAL, kRows, kWords));
  poorLevel.ResumeGame();
  EXPECT_EQ(poorLevel.UseHintBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_EQ(poor.Quantity(CommodityType::COIN), 200);
  // A hint bought with coins is recorded as "use_shuffle", one paid from held boosts as
  // "use_hint".
  EXPECT_EQ(poor.SpentContexts(), (std::vector<std::string>{"use_shuffle"}));
}

TEST_F(WordSearchSessionPaysTest, TheClearBoostHidesHalfTheFillerLettersOncePerLevel) {
  // 25 tiles, 6 covered by words: 19 filler tiles, 9 of them cleared.
  int clearedEvents = 0;
  std::vector<Subscription> subscriptions;
  for (const auto& tile : level->BoardTileModels().Cells()) {
    subscriptions.push_back(tile->OnDisplayTypeChanged.Subscribe([&] { ++clearedEvents; }));
  }
  EXPECT_EQ(level->UseClearBoost(), UseBoostErrorCode::SUCCESS);
  int cleared = 0;
  for (const auto& tile : level->BoardTileModels().Cells()) {
    if (tile->DisplayType() == TileDisplayType::CLEARED) {
      ++cleared;
      // A cleared tile must not belong to a placed word.
      EXPECT_TRUE(tile->IsFakeTile());
    }
  }
  EXPECT_EQ(cleared, 9);
  // As many events as cleared tiles: each change is announced once, and the tiles left alone stay
  // silent.
  EXPECT_EQ(clearedEvents, 9);
  EXPECT_EQ(economy.Quantity(CommodityType::BOOST_CLEAR), 0);
  // The refusal comes from the level, not from the purse: 1000 coins would cover another use, and
  // they stay untouched.
  EXPECT_EQ(level->UseClearBoost(), UseBoostErrorCode::ALREADY_USED);
  EXPECT_EQ(economy.Quantity(CommodityType::COIN), 1000);
  EXPECT_EQ(economy.SpentContexts(), (std::vector<std::string>{"use_clear"}));
}

TEST_F(WordSearchSessionPaysTest, TheClearBoostOnSevenAndOnOneFillerTile) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<PlacedWord> words;
    int expectedCleared;
  };
  // Half is rounded down. The first board has 9 tiles less 2 covered, so 7 / 2 gives 3; the second
  // has 9 less 8, so 1 / 2 gives 0.
  const std::vector<Case> cases = {
      {{"abz", "zzz", "zzz"}, {{"ab", 0, 0, WordDirection::RIGHT}}, 3},
      {{"abc", "def", "ghz"},
       {{"abc", 0, 0, WordDirection::RIGHT}, {"def", 0, 1, WordDirection::RIGHT}, {"gh", 0, 2, WordDirection::RIGHT}},
       0},
  };
  for (const Case& c : cases) {
    test::SessionEconomy coinsOnly{0, 0, 500};
    BaseGamePlayModel* small = &coinsOnly.Begin(test::MakeLevel(GameMode::NORMAL, c.rows, c.words));
    // The boost succeeds and is paid even when it clears nothing: both cases end at 500 - 150 =
    // 350 coins.
    EXPECT_EQ(small->UseClearBoost(), UseBoostErrorCode::SUCCESS);
    int cleared = 0;
    for (const auto& tile : small->BoardTileModels().Cells())
      cleared += tile->DisplayType() == TileDisplayType::CLEARED;
    EXPECT_EQ(cleared, c.expectedCleared);
    EXPECT_EQ(coinsOnly.Quantity(CommodityType::COIN), 350) << "paid with the clear boost's price";
  }
}

TEST_F(WordSearchSessionButterflyTest, SixButterfliesNeedFourCatchesAndTheFourthOpensTheChest) {
  auto level = Start(GameMode::BUTTERFLY, kSixWords);
  // A cast to a reference throws if the level is not a butterfly model, so the test fails here
  // instead of going on with a null pointer.
  auto& butterfly = dynamic_cast<ButterflyGamePlayModel&>(*level);
  struct Catch {
    int32_t count, target;
    bool rewarded;
  };
  std::vector<Catch> catches;
  int rewardCoins = 0;
  // The rewards pointer is null for a catch that does not open the chest, so it must be checked
  // before it is read.
  subscriptions.Add(level->OnButterflyCatchedEvent.Subscribe(
      [&](int32_t count, int32_t target, const std::vector<RewardItemModel>* rewards) {
        catches.push_back({count, target, rewards != nullptr});
        if (rewards) {
          for (const RewardItemModel& reward : *rewards) rewardCoins += reward.quantity;
        }
      }));
  // Six words at 0.8 each give 4.8; the catch event reports the target as a whole 4.
  EXPECT_FLOAT_EQ(level->GetTargetWordCountForButterfly(), 4.8f);
  for (int i = 1; i <= 4; ++i) {
    WordModel* current = butterfly.GetCurrentButterflyWord();
    ASSERT_NE(current, nullptr) << "catch " << i;
    EXPECT_EQ(level->GetRandomUnsolvedWord(), current);
    EXPECT_EQ(test::FindPlaced(*level, *current), ConnectActionStatus::CORRECT_WORD);
    EXPECT_EQ(current->Type(), WordType::NORMAL);
    // The fourth catch is left out because opening the chest sets the found count back to 0. The
    // first three give 0.25, 0.5 and 0.75.
    if (i < 4) {
      EXPECT_FLOAT_EQ(level->GetButterflyProgressToNextChest(), static_cast<float>(i) / 4);
    }
  }
  ASSERT_EQ(catches.size(), 4u);
  EXPECT_EQ(catches[2].count, 3);
  EXPECT_FALSE(catches[2].rewarded);
  EXPECT_EQ(catches[3].count, 4);
  EXPECT_EQ(catches[3].target, 4);
  EXPECT_TRUE(catches[3].rewarded);
  EXPECT_EQ(rewardCoins, 40);
  // The event's 40 coins are the same ones the account gained; 1080 here would mean they were
  // credited twice.
  EXPECT_EQ(economy.Quantity(CommodityType::COIN), 1040);
  EXPECT_TRUE(level->ButterflyBoxOpened());
  EXPECT_EQ(level->ButterflyWordFound(), 0);
  EXPECT_EQ(butterfly.GetCurrentButterflyWord(), nullptr) << "no butterfly after the chest";
}

// One word gives 0.8, which drops to a whole target of 0, so the chest has to open on a catch
// without progress ever being divided by the target.
TEST_F(WordSearchSessionButterflyTest, OneButterflyWordHasTargetZeroAndItsFirstCatchOpensTheChest) {
  auto level = Start(GameMode::BUTTERFLY, {"cat"});
  auto& butterfly = dynamic_cast<ButterflyGamePlayModel&>(*level);
  ASSERT_NE(butterfly.GetCurrentButterflyWord(), nullptr);
  EXPECT_FLOAT_EQ(level->GetButterflyProgressToNextChest(), 0) << "no division by a zero target";
  EXPECT_EQ(test::FindPlaced(*level, *level->HasThisWord("cat")), ConnectActionStatus::CORRECT_WORD);
  EXPECT_TRUE(level->ButterflyBoxOpened());
  EXPECT_EQ(economy.Quantity(CommodityType::COIN), 1040);
}

TEST_F(WordSearchSessionButterflyTest, AButterflyHintGoesToTheButterflyWordFirstAndIsPaidInCoins) {
  auto level = Start(GameMode::BUTTERFLY, kSixWords);
  auto& butterfly = dynamic_cast<ButterflyGamePlayModel&>(*level);
  WordModel* current = butterfly.GetCurrentButterflyWord();
  EXPECT_EQ(level->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_TRUE(current->Hinted());
  EXPECT_EQ(level->BoardTileModels().At(current->StartPos())->DisplayType(), TileDisplayType::HINTED);
  EXPECT_EQ(economy.Quantity(CommodityType::COIN), 900);
  EXPECT_EQ(economy.SpentContexts(), (std::vector<std::string>{"use_shuffle"}));
  // The butterfly word is hinted by now, so the next hint goes by list order: word 0, or word 1
  // when the butterfly sits on word 0.
  EXPECT_EQ(level->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_TRUE(level->PuzzleWords()[current == level->PuzzleWords()[0].get() ? 1 : 0]->Hinted())
      << "the second hint falls back to the first unhinted word";
}

}  // namespace
}  // namespace wg
