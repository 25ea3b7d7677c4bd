// The daily-quest button in a level and the popup's opening by itself: hidden without a quest and at home, the
// fill following the quest's events with the "done" mark at the end, the auto-open once a day after the
// level's views come in (word search and word stack), a word-stack win counted, and the developer key Q.
#include "engine/scene/animator.h"
#include "tests/shell/daily_quest_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/assets/atlas_binding.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {
namespace {

class DailyQuestButtonTest : public DailyQuestShellTest {
 protected:
  static bool Shows(const std::string& sprite) {
    return Button().starImage->GetSprite() == GeneralAtlasBinding::Instance()->GetSprite(sprite);
  }
};

TEST_F(DailyQuestButtonTest, HiddenWithoutAQuestAndAtHomeAndAFreshPlayerSeesNoneAtLevelOne) {
  LaunchWith(std::nullopt, 1);
  EnterLevel(GameType::WORD_SEARCH);
  EXPECT_FALSE(Quests().CurrentDailyQuest().has_value());  // quests open at their unlock level
  EXPECT_FALSE(Button().IsShown());
  EXPECT_EQ(Popup(), nullptr);
  // From the unlock level the level start makes the day's quest, and the button comes with it.
  GoHome();
  const int unlock = services->config->ConfigDataModel().DAILY_QUEST_CONFIG->unlockLevel;
  ASSERT_EQ(services->account->MoveToLevel(unlock), StoreResult::OK);
  EXPECT_FALSE(Button().IsShown());
  EnterLevel(GameType::WORD_SEARCH);
  ASSERT_TRUE(Quests().HasDailyQuestInProgress());
  if (Popup()) {
    Back();
    host.StepSeconds(0.5f);
  }
  EXPECT_TRUE(Button().IsShown());
  GoHome();
  EXPECT_FALSE(Button().IsShown());  // a level's button only
}

TEST_F(DailyQuestButtonTest, TheFillFollowsTheQuestsEventsPulsesAndTurnsIntoTheDoneMarkAtTheEnd) {
  LaunchWith(Quest(DailyQuestType::WIN_ALL_LEVEL, 0, DailyQuestStatus::IN_PROGRESS, kNow));
  EnterLevel(GameType::WORD_SEARCH);
  ASSERT_TRUE(Button().IsShown());
  EXPECT_FLOAT_EQ(Button().fillImage->FillAmount(), 0.0f);
  EXPECT_TRUE(Shows(DailyQuestButtonViewModel::kStarSprite));
  Quests().CheatUpdateProgress(1);  // raises the quest's update event
  host.StepFrames(6);
  EXPECT_GT(Button().button->LocalScale().x, 1.05f);  // the pulse
  EXPECT_GT(Button().fillImage->FillAmount(), 0.0f);
  EXPECT_LT(Button().fillImage->FillAmount(), 0.2f);  // on its way
  host.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Button().fillImage->FillAmount(), 0.2f);
  EXPECT_FLOAT_EQ(Button().button->LocalScale().x, 1.0f);
  EXPECT_TRUE(Shows(DailyQuestButtonViewModel::kStarSprite));
  Quests().CheatUpdateProgress(4);
  host.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Button().fillImage->FillAmount(), 1.0f);
  EXPECT_TRUE(Shows(DailyQuestButtonViewModel::kDoneSprite));
  EXPECT_EQ(Button().starImage->GetColor(), Button().fillColor);
  EXPECT_EQ(Button().starAnimator->CurrentState(), "Active");
  // A click opens the popup, which claims, and a claimed quest has no button.
  TapNode(DailyQuestButtonViewModel::kNodeName);
  host.StepFrames(2);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_TRUE(Popup()->IsClaiming());
  EXPECT_FALSE(Button().IsShown());
}

TEST_F(DailyQuestButtonTest, TheQuestOpensByItselfOnceADayAfterTheLevelHasComeInInEitherGameType) {
  for (GameType type : {GameType::WORD_SEARCH, GameType::WORD_STACK}) {
    SCOPED_TRACE(EnumName(type));
    LaunchWith(Quest(DailyQuestType::FIND_WORD, 2, DailyQuestStatus::IN_PROGRESS, 0));
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{type});
    host.StepFrames(3);
    EXPECT_EQ(Popup(), nullptr);  // not over a board still coming in
    host.StepSeconds(4);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Quests().CurrentDailyQuest()->lastAutoSurface, kNow);
    Back();
    host.StepSeconds(0.5f);
    EXPECT_EQ(Popup(), nullptr);
    // Not again that day.
    GoHome();
    EnterLevel(type);
    EXPECT_EQ(Popup(), nullptr);
    // The next day's first level brings the new quest, and it opens by itself again.
    Clock::Global().Advance(kMillisPerDay);
    GoHome();
    EnterLevel(type);
    EXPECT_EQ(Quests().CurrentDailyQuest()->startTime, kToday + kMillisPerDay + 8 * kMillisPerHour);
    EXPECT_NE(Popup(), nullptr);
    Clock::Global().SetFixedUtc(kNow);
    ClearSaved();
  }
}

TEST_F(DailyQuestButtonTest, AWordStackLevelWonByFingerCountsForTheWinAndTheWordQuestsShownOnTheButton) {
  struct Case {
    DailyQuestType type;
    int counted;  // after the three words of the first level and its win
    float fill;
  };
  const Case cases[] = {{DailyQuestType::WIN_STACK_LEVELS, 1, 1.0f / 3.0f}, {DailyQuestType::FIND_WORD, 3, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    LaunchWith(Quest(c.type, 0, DailyQuestStatus::IN_PROGRESS, kNow));
    EnterLevel(GameType::WORD_STACK);
    WordStackGameViewModel* game = GameScreenViewModel::Instance()->WordStack();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Button().IsShown());
    // Every word found with a finger, as a player wins it.
    for (int word = 0; word < 20 && !game->LevelEnded(); ++word) {
      const auto info = game->Manager()->LetterBoardManager().CheatSolveOneWord();
      ASSERT_TRUE(info.has_value());
      WSLetterTileViewModel* first = game->Board()->Tile(info->Positions.front().x, info->Positions.front().y);
      WSLetterTileViewModel* last = game->Board()->Tile(info->Positions.back().x, info->Positions.back().y);
      ASSERT_TRUE(first && last);
      Drag(first->GetNode()->LayoutPosition(), last->GetNode()->LayoutPosition());
      host.StepSeconds(2);
    }
    ASSERT_TRUE(game->LevelEnded());
    host.StepSeconds(1);
    EXPECT_EQ(services->account->WordStackLevel(), 2);
    EXPECT_EQ(Quests().CurrentDailyQuest()->currentQuantity, c.counted);
    EXPECT_FLOAT_EQ(Button().fillImage->FillAmount(), c.fill);
    EXPECT_TRUE(Button().IsShown());
    ClearSaved();
  }
}

TEST_F(DailyQuestButtonTest, TheDeveloperKeyQCompletesTheQuestMakingOneFirstAndSaysSo) {
  Clock::Global().SetFixedUtc(kToday + 7 * kMillisPerHour);  // before the day's start: no quest of itself
  LaunchWith(std::nullopt);
  GameScreenViewModel::developerKeysForAll = true;
  EnterLevel(GameType::WORD_SEARCH);
  ASSERT_FALSE(Quests().CurrentDailyQuest().has_value());
  EXPECT_FALSE(Button().IsShown());
  host.GetEngine().GetInput().PressKey('q');
  host.StepFrames(2);
  GameScreenViewModel::developerKeysForAll = false;
  EXPECT_TRUE(Quests().HasPendingRewardToClaim());
  EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::HINT_NOTIF));
  host.StepSeconds(0.5f);
  EXPECT_TRUE(Button().IsShown());
  EXPECT_TRUE(Shows(DailyQuestButtonViewModel::kDoneSprite));
}

TEST_F(DailyQuestButtonTest, PicturesOfTheButtonInALevelAt540And1080KeepItClearOfTheBarAndTheTitle) {
  LaunchWith(Quest(DailyQuestType::WIN_STACK_LEVELS, 1, DailyQuestStatus::IN_PROGRESS, kNow));
  for (GameType type : {GameType::WORD_SEARCH, GameType::WORD_STACK}) {
    EnterLevel(type);
    ASSERT_TRUE(Button().IsShown());
    EXPECT_TRUE(SaveAtBothSizes(host, "daily_quest", type == GameType::WORD_STACK ? "stack_button" : "search_button"));
    const Rect button = CanvasRectOf(*Button().button);
    const Rect bonus = CanvasRectOf(*TopBarViewModel::Instance()->bonusWordButton);
    EXPECT_LE(button.y + button.height, bonus.y + 1);
    // The title's text, centred in its row, ends before the button begins.
    Label* title = TopBarViewModel::Instance()->titleViewModel->_title;
    const Rect row = CanvasRectOf(*title->GetNode());
    const float scale = row.width / title->GetNode()->Size().x;
    EXPECT_LT(row.x + row.width / 2 + title->PreferredWidth() * scale / 2, button.x);
    EXPECT_EQ(ClippedLabels(*TopBarViewModel::Instance()->GetNode()), std::vector<std::string>{});
    GoHome();
  }
}

}  // namespace
}  // namespace wg::test
