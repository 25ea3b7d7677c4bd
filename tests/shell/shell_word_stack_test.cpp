// Word stack in the shell: the home button opens the level under the top bar's title, a word found by a
// drag, home and back resumes the same board from its saved record, a missing or foreign record starts
// fresh, and the day's quest begins with a word-stack level.
#include "engine/platform/clock.h"
#include "features/rules/daily_quest_manager.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "wordstack/model/ws_chapter_manager.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {
namespace {

class ShellWordStackTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LaunchPastConsent();
  }
  static WordStackGameViewModel* Game() {
    GameScreenViewModel* screen = GameScreenViewModel::Instance();
    return screen ? screen->WordStack() : nullptr;
  }
  // Presses the home screen's word-stack button and waits until the board takes drags.
  void EnterFromHome() {
    TapNode("WordStackButton");
    for (int frame = 0; frame < 400; ++frame) {
      host.Step();
      if (Game() && Game()->Board() && Game()->Board()->State() == WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE)
        return;
    }
    FAIL() << "the word-stack board never became playable";
  }
  // Finds one readable word with a finger drag between its end tiles' centres.
  void FindOneWord() {
    const auto info = Game()->Manager()->LetterBoardManager().CheatSolveOneWord();
    ASSERT_TRUE(info.has_value());
    WSLetterTileViewModel* first = Game()->Board()->Tile(info->Positions.front().x, info->Positions.front().y);
    WSLetterTileViewModel* last = Game()->Board()->Tile(info->Positions.back().x, info->Positions.back().y);
    ASSERT_TRUE(first && last);
    Drag(first->GetNode()->LayoutPosition(), last->GetNode()->LayoutPosition());
    host.StepSeconds(2);
  }
  std::string TopBarTitle() {
    Node* title = Node::Find("Title");
    auto* view = title ? title->GetComponent<TopBarTitleViewModel>() : nullptr;
    return view && view->_title ? view->_title->Text() : std::string("(no title)");
  }
};

TEST_F(ShellWordStackTest, HomeToALevelAndHomeAgainResumesTheSameBoardFromItsSavedRecord) {
  EnterFromHome();
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(GameScreenViewModel::Instance()->CurrentGameType(), GameType::WORD_STACK);
  EXPECT_EQ(TopBarTitle(), Game()->LevelModel()->Title);
  FindOneWord();
  ASSERT_EQ(Game()->Manager()->FoundWords().size(), 1u);
  const std::string board = Game()->Manager()->Save();
  TapNode("HomeButton");
  host.StepSeconds(1);
  ASSERT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_HOME);
  EXPECT_EQ(services->store->GetTextOr(AccountManager::kWordStackInProgressKey, ""), board);
  EnterFromHome();
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Game()->Manager()->Save(), board);
  EXPECT_EQ(Game()->Manager()->FoundWords().size(), 1u);
  // And across a restart of the game, from what reached storage.
  Quit();
  Launch();
  host.StepSeconds(3);
  EnterFromHome();
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Game()->Manager()->Save(), board);
}

TEST_F(ShellWordStackTest, AnEmptyOrForeignSavedRecordStartsAFreshBoardAfterThePause) {
  // The record of level 1 with a word found, for level 2 to refuse.
  EnterFromHome();
  FindOneWord();
  const std::string levelOne = Game()->Manager()->Save();
  TapNode("HomeButton");
  host.StepSeconds(1);
  struct Case {
    const char* name;
    int level;
    std::string record;
  };
  const Case cases[] = {{"empty record", 1, ""}, {"another level's record", 2, levelOne}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(services->account->MoveToWordStackLevel(c.level), StoreResult::OK);
    services->store->SetText(AccountManager::kWordStackInProgressKey, c.record);
    TapNode("WordStackButton");
    host.StepSeconds(0.5f);
    ASSERT_NE(Game(), nullptr);
    // A fresh board waits a second before its letters fall: not playable yet.
    EXPECT_NE(Game()->Board()->State(), WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE);
    EXPECT_TRUE(Game()->Manager()->FoundWords().empty());
    EXPECT_EQ(Game()->LevelModel()->Id, services->chapters->GetLevel(c.level)->Id);
    host.StepSeconds(3);
    EXPECT_EQ(Game()->Board()->State(), WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE);
    TapNode("HomeButton");
    host.StepSeconds(1);
  }
}

TEST_F(ShellWordStackTest, AWordStackLevelStartBeginsTheDaysQuest) {
  // Noon, past the quest's start time of the day, at a level where quests are open.
  ScopedFixedClock noon(20000 * kMillisPerDay + 12 * kMillisPerHour);
  ASSERT_EQ(services->account->MoveToWordStackLevel(30), StoreResult::OK);
  services->account->MoveToLevel(30);  // the quests on offer follow the word-search level
  DailyQuestManager& quests = *services->dailyQuests;
  ASSERT_TRUE(quests.IsUnlocked());
  ASSERT_TRUE(quests.CanStartDailyQuest());
  ASSERT_FALSE(quests.HasDailyQuestInProgress());
  EnterFromHome();
  EXPECT_TRUE(quests.HasDailyQuestInProgress());
}

}  // namespace
}  // namespace wg::test
