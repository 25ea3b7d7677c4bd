// The modes: butterfly catching and its chest, hidden first letters, and the three clocks.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "tests/wordsearch/model/word_search_test_support.h"
#include "wordsearch/model/butterfly_game_play_model.h"
#include "wordsearch/model/time_challenge_game_play_model.h"

namespace wg {
namespace {

// Plays small levels of the different modes through the common base class and checks what each
// mode adds: a clock, a butterfly or hidden letters. Start builds and resumes a level and records
// its status changes in the fixture. The tests then pass time in by hand through DoUpdate and find
// words with test::FindPlaced, so a clock moves only by what a test gives it. Status events of all
// levels started in one test collect in the same list.
const std::vector<std::string> kSixWords = {"cat", "dog", "owl", "bee", "ant", "elk"};

class GameModesTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::SeedAll(5); }

  // The level is resumed before the subscription is made, so resuming leaves no entry in
  // statusEvents. The subscription goes into the fixture's set, because dropping it at the end of
  // this method would stop the recording.
  std::unique_ptr<BaseGamePlayModel> Start(GameMode mode, const std::vector<std::string>& words) {
    auto level = test::MakeRowLevel(mode, words);
    level->ResumeGame();
    subscriptions.Add(level->OnGameStatusChangeEvent.Subscribe([this](GameStatus s) { statusEvents.push_back(s); }));
    return level;
  }

  LogCapture log;
  // The time challenge reads its 45 seconds from this entry; the starting times of the other two
  // clocks are not set here.
  test::RulesConfig rules{R"("TIME_CHALLENGE_CONFIG": {"unlockLevel": 1, "minLetter": 3, "maxLetter": 4,
                              "minBoardSize": 5, "maxBoardSize": 6, "timeSeconds": 45})"};
  std::vector<GameStatus> statusEvents;
  // Comes after statusEvents so that the callbacks are released before the list they write to.
  SubscriptionSet subscriptions;
};

// The sum is 15 - 10 + 8 = 13. The bonus is announced through OnTimeAddedEvent alone:
// OnTimeChangedEvent reports only the 5 left by the update, not the 13.
TEST_F(GameModesTest, TimePerWordStartsAtFifteenAndEachFoundWordAddsEight) {
  auto level = Start(GameMode::TIME_PER_WORD, kSixWords);
  EXPECT_TRUE(level->IsTimeBased());
  EXPECT_FLOAT_EQ(level->GetTimeLeftSeconds(), 15);
  std::vector<float> reported, added;
  subscriptions.Add(level->OnTimeChangedEvent.Subscribe([&](float t) { reported.push_back(t); }));
  subscriptions.Add(level->OnTimeAddedEvent.Subscribe([&](float s) { added.push_back(s); }));
  level->DoUpdate(10);
  EXPECT_EQ(test::FindPlaced(*level, *level->HasThisWord("cat")), ConnectActionStatus::CORRECT_WORD);
  EXPECT_FLOAT_EQ(level->GetTimeLeftSeconds(), 13);
  EXPECT_EQ(reported, (std::vector<float>{5}));
  EXPECT_EQ(added, (std::vector<float>{8})) << "the view shows what the rules added";
}

// The two modes with clocks of their own inherit the found-word bonus, but it never reaches their clock.
TEST_F(GameModesTest, OnlyTimePerWordReportsTimeAddedByAFoundWord) {
  for (const GameMode mode : {GameMode::TIME_PER_LEVEL, GameMode::TIME_CHALLENGE, GameMode::NORMAL}) {
    auto level = Start(mode, kSixWords);
    int reports = 0;
    // Local to the round and declared after `reports`, so it ends before the counter that its
    // callback refers to.
    const Subscription heard = level->OnTimeAddedEvent.Subscribe([&](float) { ++reports; });
    EXPECT_EQ(test::FindPlaced(*level, *level->HasThisWord("dog")), ConnectActionStatus::CORRECT_WORD);
    EXPECT_EQ(reports, 0) << static_cast<int>(mode);
  }
}

// Six words at ten seconds each give 60; one second of play leaves 59, and the found word does not
// change that.
TEST_F(GameModesTest, TimePerLevelStartsAtTenSecondsAWordAndFoundWordsAddNothing) {
  auto level = Start(GameMode::TIME_PER_LEVEL, kSixWords);
  EXPECT_FLOAT_EQ(level->GetTimeLeftSeconds(), 60);
  level->DoUpdate(1);
  EXPECT_EQ(test::FindPlaced(*level, *level->HasThisWord("owl")), ConnectActionStatus::CORRECT_WORD);
  EXPECT_FLOAT_EQ(level->GetTimeLeftSeconds(), 59);
}

TEST_F(GameModesTest, ATimeChallengeRunsOnTheConfiguredClock) {
  auto level = Start(GameMode::TIME_CHALLENGE, {"cat"});
  EXPECT_FLOAT_EQ(level->GetTimeLeftSeconds(), 45);
  EXPECT_EQ(test::FindPlaced(*level, *level->HasThisWord("cat")), ConnectActionStatus::CORRECT_WORD);
  EXPECT_FLOAT_EQ(level->GetTimeLeftSeconds(), 45) << "finding the word adds no time";
}

TEST_F(GameModesTest, EveryClockLosesWhenItReachesExactlyZeroAndNotBefore) {
  for (GameMode mode : {GameMode::TIME_PER_WORD, GameMode::TIME_PER_LEVEL, GameMode::TIME_CHALLENGE}) {
    SCOPED_TRACE(EnumName(mode));
    // The list is shared by the levels of all three rounds; without clearing it, the second mode
    // would start with the first one's loss.
    statusEvents.clear();
    auto level = Start(mode, {"cat", "dog"});
    const float start = level->GetTimeLeftSeconds();
    // Runs the clock down to one second whatever the mode started with, so the next update lands
    // exactly on zero, which already counts as a loss.
    level->DoUpdate(start - 1);
    EXPECT_EQ(level->Status(), GameStatus::PLAYING);
    level->DoUpdate(1);
    EXPECT_FLOAT_EQ(level->GetTimeLeftSeconds(), 0);
    EXPECT_EQ(level->Status(), GameStatus::LOSE);
    EXPECT_EQ(statusEvents, (std::vector<GameStatus>{GameStatus::LOSE}));
    level->DoUpdate(1);
    EXPECT_EQ(statusEvents.size(), 1u) << "a finished level's clock stands still";
  }
}

TEST_F(GameModesTest, AClockStandsStillWhilePausedAndTheCheatLosesAtTheNextUpdate) {
  auto level = Start(GameMode::TIME_PER_LEVEL, kSixWords);
  level->PauseGame();
  level->DoUpdate(30);
  EXPECT_FLOAT_EQ(level->GetTimeLeftSeconds(), 60);
  level->ResumeGame();
  // The cheat changes the clock, not the status. The loss comes from the normal check in the next
  // update, where even a sixtieth of a second takes the time below zero.
  level->OnCheatLoseLevel();
  EXPECT_EQ(level->Status(), GameStatus::PLAYING);
  level->DoUpdate(1.0f / 60);
  EXPECT_EQ(level->Status(), GameStatus::LOSE);
  EXPECT_LT(level->GetTimeLeftSeconds(), 0);
}

// Two words give 20 seconds, so 0.5 is left when both are found. The update of 1 would run the
// clock out, but the win is looked at first, and no loss is raised beside it.
TEST_F(GameModesTest, TheLastWordFoundInTheFrameTheClockRunsOutWins) {
  auto level = Start(GameMode::TIME_PER_LEVEL, {"cat", "dog"});
  level->DoUpdate(19.5f);
  EXPECT_EQ(test::FindPlaced(*level, *level->HasThisWord("cat")), ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(test::FindPlaced(*level, *level->HasThisWord("dog")), ConnectActionStatus::CORRECT_WORD);
  level->DoUpdate(1);
  EXPECT_EQ(level->Status(), GameStatus::WIN);
  EXPECT_EQ(statusEvents, (std::vector<GameStatus>{GameStatus::WIN}));
}

TEST_F(GameModesTest, ACatchOnTheLastUnfoundWordLeavesNoButterflyAndTheLevelIsWon) {
  auto level = Start(GameMode::BUTTERFLY, kSixWords);
  auto& butterfly = dynamic_cast<ButterflyGamePlayModel&>(*level);
  // The butterfly's word is chosen at random, so the test asks which one it is and finds all the
  // others first.
  WordModel* current = butterfly.GetCurrentButterflyWord();
  for (const auto& word : level->PuzzleWords()) {
    if (word.get() != current) {
      EXPECT_EQ(test::FindPlaced(*level, *word), ConnectActionStatus::CORRECT_WORD);
    }
  }
  // Finding other words does not move the butterfly; only finding its own word does. With no
  // unfound word left to move to, the pointer becomes null, so callers have to check it.
  EXPECT_EQ(butterfly.GetCurrentButterflyWord(), current);
  EXPECT_EQ(test::FindPlaced(*level, *current), ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(butterfly.GetCurrentButterflyWord(), nullptr);
  EXPECT_FALSE(level->ButterflyBoxOpened());
  EXPECT_EQ(level->CheckLevelStatus(), GameStatus::WIN);
}

// Half is rounded down: five words hide two, and a single word hides none. Equal counts of words
// and tiles show that each hidden word hides one tile.
TEST_F(GameModesTest, HiddenLetterModeHidesTheFirstLetterOfHalfTheWords) {
  for (const auto& [words, expectedHidden] :
       std::vector<std::pair<std::vector<std::string>, int>>{{{"cat", "dog", "owl", "bee", "ant"}, 2}, {{"cat"}, 0}}) {
    auto level = Start(GameMode::HIDDEN_LETTER, words);
    int hiddenWords = 0;
    int hiddenTiles = 0;
    for (const auto& word : level->PuzzleWords()) hiddenWords += word->IsHiddenWord();
    for (const auto& tile : level->BoardTileModels().Cells())
      hiddenTiles += tile->DisplayType() == TileDisplayType::HIDDEN;
    EXPECT_EQ(hiddenWords, expectedHidden);
    EXPECT_EQ(hiddenTiles, expectedHidden);
    for (const auto& word : level->PuzzleWords()) {
      if (!word->IsHiddenWord()) continue;
      BoardTileModel& first = *level->BoardTileModels().At(word->StartPos());
      EXPECT_EQ(first.GetCharacter(), '?');
      // The real letters are what the selection is checked with.
      EXPECT_EQ(test::FindPlaced(*level, *word), ConnectActionStatus::CORRECT_WORD);
      // Finding the word turns its first tile back to normal, so the plain GetCharacter gives the
      // real letter instead of '?'.
      EXPECT_EQ(first.DisplayType(), TileDisplayType::NORMAL);
      EXPECT_EQ(first.GetCharacter(), word->Word()[0]);
    }
  }
}

}  // namespace
}  // namespace wg
