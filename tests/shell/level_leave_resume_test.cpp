// Leaving a level mid-way by the home button or the back key and coming back, for both game types: the level
// session saves the board as the player leaves, and the game screen's one start path resumes that board, not a
// fresh one.
#include <functional>
#include <string>

#include "engine/platform/random.h"
#include "shell/screens/game_screen_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/wordstack/model/word_stack_runs.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {
namespace {

// One parameterised test runs for each pairing of game type and exit: enter a level, find a word,
// keep the board as text, leave, enter again and compare the two texts. The fixture's helpers
// branch on GetParam(), so the test body reads the same for both games. They look the game screen
// up afresh on each call, because leaving destroys it and a pointer held across Leave would
// dangle. Enter has to succeed before FindOneWord or Board, which use the level without null
// checks.
enum class Way { HOME_BUTTON, BACK_KEY };

struct Case {
  GameType type;
  Way way;
};

class LevelLeaveResumeTest : public ShellTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Seeded before the launch, so that random draws made while launching are covered too.
    Random::SeedAll(11);
    LaunchPastConsent();
  }
  static GameScreenViewModel* Screen() { return GameScreenViewModel::Instance(); }
  // Null while there is no game screen, which lets Playable be polled straight after the tap.
  static WordSearchGameViewModel* Search() { return Screen() ? Screen()->WordSearch() : nullptr; }
  static WordStackGameViewModel* Stack() { return Screen() ? Screen()->WordStack() : nullptr; }
  static const ILevelSession* Session() {
    return Screen() && Screen()->gameViewModel ? Screen()->gameViewModel->LevelSession() : nullptr;
  }
  // The games signal readiness differently: word search by its model's status, word stack by its
  // board's state.
  [[nodiscard]] bool Playable() const {
    if (GetParam().type == GameType::WORD_SEARCH)
      return Search() && Search()->GamePlayModel() && Search()->GamePlayModel()->Status() == GameStatus::PLAYING;
    return Stack() && Stack()->Board() &&
           Stack()->Board()->State() == WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE;
  }
  // The home screen's button of the game type, then frames until the level takes drags.
  void Enter() {
    TapNode(GetParam().type == GameType::WORD_SEARCH ? "LevelButton" : "WordStackButton");
    // Stops at the first playable frame; the 600-frame limit turns a level that never starts into
    // a failure instead of a hang.
    for (int frame = 0; frame < 600 && !Playable(); ++frame) host.Step();
    ASSERT_TRUE(Playable()) << "the level never became playable";
    CloseAutoOpenedDailyQuest();
    host.StepSeconds(0.5f);
  }
  // One listed word found by a finger drag between its end tiles.
  void FindOneWord() {
    if (GetParam().type == GameType::WORD_SEARCH) {
      BaseGamePlayModel& model = *Search()->GamePlayModel();
      const WordModel& word = *model.PuzzleWords().front();
      BoardViewModel& board = *Search()->boardViewModel;
      // Letters count from zero, so a five-letter word ends at letter 4. The word itself gives the
      // cell, so its direction doesn't matter here.
      const BoardPositionModel end = word.CellOfLetter(word.Length() - 1);
      Drag(board.GetBoardTileViewModelByPos(word.StartPos().x, word.StartPos().y)->GetNode()->LayoutPosition(),
           board.GetBoardTileViewModelByPos(end.x, end.y)->GetNode()->LayoutPosition());
      host.StepSeconds(1);
      ASSERT_TRUE(model.IsFoundThisWord(word.Word()));
      return;
    }
    WordStackGameManager& manager = *Stack()->Manager();
    // The cells come from searching the current board for a run whose text is a listed word. The
    // result is empty when none matches, hence the assert before it is dereferenced.
    const auto cells =
        FindRun(manager.LetterBoardManager(), [&](const std::string& text) { return manager.HasThisWord(text); });
    ASSERT_TRUE(cells);
    Drag(Stack()->Board()->Tile(cells->front().x, cells->front().y)->GetNode()->LayoutPosition(),
         Stack()->Board()->Tile(cells->back().x, cells->back().y)->GetNode()->LayoutPosition());
    host.StepSeconds(2);
    // Exactly one, which also relies on the level having started with no words found.
    ASSERT_EQ(manager.FoundWords().size(), 1u);
  }
  // The running board as its game saves it.
  [[nodiscard]] std::string Board() const {
    if (GetParam().type == GameType::WORD_SEARCH) {
      Json json;
      to_json(json, Search()->GamePlayModel()->ToGamePlayData());
      return json.dump();
    }
    return Stack()->Manager()->Save();
  }
  [[nodiscard]] std::string SavedKey() const {
    return GetParam().type == GameType::WORD_SEARCH ? AccountManager::kWordSearchInProgressKey
                                                    : AccountManager::kWordStackInProgressKey;
  }
  void Leave() {
    if (GetParam().way == Way::HOME_BUTTON) {
      TapNode("HomeButton");
    } else {
      Back();
    }
    host.StepSeconds(1);
  }
};

TEST_P(LevelLeaveResumeTest, ALevelLeftMidWayComesBackAsItWasLeftThroughTheOneStart) {
  Enter();
  ASSERT_NE(Session(), nullptr);
  EXPECT_EQ(Session()->Type(), GetParam().type);
  EXPECT_FALSE(Session()->Resumed()) << "a first visit makes a fresh level";
  FindOneWord();
  // Taken before leaving, while the live game can still be read.
  const std::string board = Board();

  Leave();
  ASSERT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_HOME);
  // This also ensures the second Enter waits for a new level and not the old one.
  EXPECT_EQ(Screen(), nullptr) << "the game screen went with the level";
  ASSERT_TRUE(services->store->Has(SavedKey())) << "leaving saved the board";
  // A key can exist with empty text, so presence alone is not enough.
  EXPECT_FALSE(services->store->GetTextOr(SavedKey(), "").empty());

  Enter();
  ASSERT_NE(Session(), nullptr);
  EXPECT_EQ(Screen()->CurrentGameType(), GetParam().type);
  EXPECT_TRUE(Session()->Resumed());
  EXPECT_TRUE(Session()->InProgress());
  EXPECT_EQ(Board(), board) << "the same board with the word found";
}

INSTANTIATE_TEST_SUITE_P(
    BothGameTypes, LevelLeaveResumeTest,
    ::testing::Values(Case{GameType::WORD_SEARCH, Way::HOME_BUTTON}, Case{GameType::WORD_SEARCH, Way::BACK_KEY},
                      Case{GameType::WORD_STACK, Way::HOME_BUTTON}, Case{GameType::WORD_STACK, Way::BACK_KEY}),
    [](const ::testing::TestParamInfo<Case>& param) {
      // The test framework needs unique names made of letters, digits and underscores; type plus
      // exit differs for all four cases.
      return EnumName(param.param.type) + (param.param.way == Way::HOME_BUTTON ? "_HomeButton" : "_BackKey");
    });

}  // namespace
}  // namespace wg::test
