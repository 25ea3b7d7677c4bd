// The tutorial's scene part over small records: the dim's three modes, the bubble placed by position or by
// an object, lifted objects and arrows (missing ones logged or skipped), named calls logged once when
// unknown, a tutorial whose screen goes ends unstored, and popups and the back key unchanged by it.
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "features/rules/daily_quest_manager.h"
#include "shell/popup/popup_manager.h"
#include "tests/shell/tutorial/tutorial_fixture.h"

namespace wg::test {
namespace {

class TutorialManagerTest : public TutorialTest {
 protected:
  // The shipped lessons are seen; the records of the test run on a manager of their own.
  void Start(const std::string& records) {
    LaunchPastConsent();
    const auto data = ParseTutorialData(records);
    ASSERT_TRUE(data.has_value());
    manager = TutorialManager::Build(*Node::Find("Content"), *context, *data);
    host.Step();
  }
  TutorialManager* manager = nullptr;
};

int Count(const LogCapture& log, const std::string& fragment) {
  int n = 0;
  for (const LogLine& line : log.Lines()) n += line.text.find(fragment) != std::string::npos ? 1 : 0;
  return n;
}

TEST_F(TutorialManagerTest, AClickableStepTakesOneTapAndTheNonClickableOneOnlyItsLiftedObject) {
  Start(R"({"tutorials": [{"id": "t", "triggerData": {"type": "ENTER_HOME"}, "actions": [
      {"dimDisplay": "ACTIVE_CLICKABLE",
       "toastMessageData": {"localizationKey": "TutorialHomeMes1", "localPosition": [0, 300, 0]}},
      {"dimDisplay": "ACTIVE_NON_CLICKABLE",
       "toastMessageData": {"localizationKey": "TutorialHintMes1", "localPosition": [0, 200, 0],
                            "relativeObject": "ChallengeButton"},
       "highlightData": [{"objectName": "Nope", "clickable": true}, {"objectName": "ChallengeButton", "clickable": true}],
       "arrows": [{"targetObject": "ChallengeButton", "offset": [0, 80, 0]}, {"targetObject": "Nowhere"}]},
      {"dimDisplay": "NONE"}]}]})");
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->DimShown());
  manager->OnEnterHome();
  ASSERT_TRUE(manager->IsThisTutorialActive("t"));
  EXPECT_TRUE(manager->DimShown());
  EXPECT_TRUE(manager->Dim()->FindChild("TapToContinue")->ActiveSelf());
  EXPECT_EQ(BubbleTextOf(*manager), services->localization->GetLocalizedValue("TutorialHomeMes1"));
  EXPECT_NEAR(manager->CurrentBubble()->GetNode()->LayoutPosition().y, 300, 1);

  LogCapture log;
  TapDim();  // one tap, one step
  ASSERT_EQ(manager->Progress().CurrentStep(), 1);
  Node* challenge = Node::Find("ChallengeButton");
  EXPECT_EQ(manager->LiftedObjects(), std::vector<Node*>{challenge});
  ASSERT_TRUE(challenge->SortingOverride().has_value());
  EXPECT_EQ(challenge->SortingOverride()->order, 181);  // its place in the list: 180 + 1
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find object Nope"));
  EXPECT_EQ(manager->ArrowCount(), 1u);  // the missing target is skipped without a word
  EXPECT_NEAR(manager->CurrentBubble()->GetNode()->LayoutPosition().y, challenge->LayoutPosition().y + 200, 1);
  EXPECT_FALSE(manager->Dim()->FindChild("TapToContinue")->ActiveSelf());
  // The lifted button is what the finger reaches, above the dim.
  EXPECT_EQ(host.GetEngine().ObjectUnderPoint(challenge->LayoutPosition())->GetComponentInParent<Button>(),
            challenge->GetComponent<Button>());
  TapDim();
  EXPECT_EQ(manager->Progress().CurrentStep(), 1);
  TapNode("ChallengeButton");  // locked at level 1: its own toast, and the step ends
  host.Step();
  ASSERT_EQ(manager->Progress().CurrentStep(), 2);
  EXPECT_FALSE(challenge->SortingOverride().has_value());
  EXPECT_TRUE(manager->LiftedObjects().empty());
  EXPECT_EQ(manager->ArrowCount(), 0u);
  EXPECT_EQ(manager->CurrentBubble(), nullptr);
  host.StepSeconds(0.5f);
  EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::CHALLENGE_MODE_LOCKED));

  // NONE keeps the dim as the step before left it: taps still do nothing.
  TapDim();
  EXPECT_EQ(manager->Progress().CurrentStep(), 2);
  manager->CompleteTutorialStep();
  EXPECT_FALSE(manager->HasActiveTutorial());
  EXPECT_FALSE(manager->DimShown());
  EXPECT_EQ(services->store->GetTextOr("tut", ""), ShippedTutorialIds() + ",t");
  manager->OnEnterHome();
  EXPECT_FALSE(manager->HasActiveTutorial());
}

TEST_F(TutorialManagerTest, ALessonWhoseScreenGoesEndsUnstoredAndRunsAgainFromItsFirstStep) {
  Start(R"({"tutorials": [{"id": "g", "triggerData": {"type": "ENTER_GAME_SCREEN"}, "actions": [
      {"dimDisplay": "ACTIVE_CLICKABLE", "toastMessageData": {"localizationKey": "TutorialWordSearchMes1"}},
      {"dimDisplay": "ACTIVE_CLICKABLE", "toastMessageData": {"localizationKey": "TutorialWordSearchMes2"}}]}]})");
  const std::string before = services->store->GetTextOr("tut", "");
  TapNode("LevelButton");
  ASSERT_TRUE(StepUntil([this] { return manager->IsThisTutorialActive("g"); }));
  EXPECT_TRUE(GameScreenViewModel::Instance()->IsTutorialRunning());  // what the daily quest's auto-open asks
  TapDim();
  ASSERT_EQ(manager->Progress().CurrentStep(), 1);

  // A popup opened over the lesson is above the dim and takes the finger.
  Screens().OpenPopup(PopupType::POPUP_SETTING, {});
  host.StepSeconds(0.5f);
  Node* popup = Node::Find("PopupManager");
  Node* under = host.GetEngine().ObjectUnderPoint({0, 0});
  ASSERT_NE(under, nullptr);
  EXPECT_TRUE(under->IsDescendantOf(popup));
  Back();  // closes the popup, as without a lesson
  host.StepSeconds(0.5f);
  EXPECT_FALSE(Popups().HasOpeningPopup());
  EXPECT_EQ(manager->Progress().CurrentStep(), 1);

  Back();  // leaves the level for home, as without a lesson
  host.StepSeconds(0.5f);
  EXPECT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_HOME);
  EXPECT_FALSE(manager->HasActiveTutorial());
  EXPECT_FALSE(manager->DimShown());
  EXPECT_EQ(manager->CurrentBubble(), nullptr);
  EXPECT_EQ(services->store->GetTextOr("tut", ""), before);

  TapNode("LevelButton");
  ASSERT_TRUE(StepUntil([this] { return manager->IsThisTutorialActive("g"); }));
  EXPECT_EQ(manager->Progress().CurrentStep(), 0);
}

TEST_F(TutorialManagerTest, NamedCallsReachTheControllerAndAnUnknownOneIsLoggedOnce) {
  Start(R"({"tutorials": [{"id": "c", "triggerData": {"type": "ENTER_NORMAL_GAME"}, "actions": [
      {"dimDisplay": "ACTIVE_CLICKABLE", "SendMessageData": [
        {"objectName": "WordSearchGameTemplate", "functionName": "OnFirstTutorialStep2Start"},
        {"objectName": "WordSearchGameTemplate", "functionName": "NoSuchCall"},
        {"objectName": "NoSuchObject", "functionName": "OnFirstTutorialStep2Start"},
        {"objectName": "WordSearchGameTemplate", "functionName": "OnFirstTutorialStep2Complete",
         "triggerType": "TUTORIAL_STEP_COMPLETE"}]},
      {"dimDisplay": "ACTIVE_CLICKABLE", "SendMessageData": [
        {"objectName": "WordSearchGameTemplate", "functionName": "NoSuchCall"}]}]}]})");
  LogCapture log;
  TapNode("LevelButton");
  ASSERT_TRUE(StepUntil([this] { return manager->IsThisTutorialActive("c"); }));
  EXPECT_NE(WordSearch()->boardViewModel->TutorialLine(), nullptr);
  TapDim();
  EXPECT_EQ(WordSearch()->boardViewModel->TutorialLine(), nullptr);
  TapDim();
  EXPECT_FALSE(manager->HasActiveTutorial());
  EXPECT_EQ(Count(log, "NoSuchCall"), 1);
  EXPECT_EQ(Count(log, "NoSuchObject"), 0);
}

// A step that waits for objects of which none is on screen does not hold the player: the dim takes a tap.
TEST_F(TutorialManagerTest, AStepWhoseTargetsAreAllMissingStillGoesOnByATap) {
  Start(R"({"tutorials": [{"id": "m", "triggerData": {"type": "ENTER_HOME"}, "actions": [
      {"dimDisplay": "ACTIVE_NON_CLICKABLE", "highlightData": [{"objectName": "DailyQuestButtonNotHere", "clickable": true}]}]}]})");
  LogCapture log;
  manager->OnEnterHome();
  ASSERT_TRUE(manager->IsThisTutorialActive("m"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find object DailyQuestButtonNotHere"));
  EXPECT_TRUE(manager->DimTapContinues());
  TapDim();
  EXPECT_FALSE(manager->HasActiveTutorial());
}

// The notices of the screens, through their real wiring: a lesson at home holds the daily gift back; a level
// start that begins the day's quest tells the tutorial, before the level's own notice.
TEST_F(TutorialManagerTest, AHomeLessonHoldsTheDailyGiftBackAndANewDailyQuestStartsItsLesson) {
  Start(R"({"tutorials": [
      {"id": "h", "triggerData": {"type": "ENTER_HOME", "level": 10, "condition": "EQUAL"},
       "actions": [{"dimDisplay": "ACTIVE_CLICKABLE"}]},
      {"id": "q", "triggerData": {"type": "NEW_DAILY_QUEST_START"}, "actions": [{"dimDisplay": "ACTIVE_CLICKABLE"}]},
      {"id": "n", "triggerData": {"type": "ENTER_GAME_SCREEN"}, "actions": [{"dimDisplay": "ACTIVE_CLICKABLE"}]}]})");
  // Noon, past the quests' start time, at the level where the gift and the quests are open.
  ScopedFixedClock noon(20000 * kMillisPerDay + 12 * kMillisPerHour);
  services->account->MoveToLevel(10);
  ASSERT_TRUE(services->account->CanClaimDailyGift());
  // The level start begins the day's quest: its lesson, at once; the level's own notice at the end of its
  // entrance comes while it runs and is lost.
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
  ASSERT_TRUE(StepUntil([this] { return manager->HasActiveTutorial(); }));
  EXPECT_TRUE(manager->IsThisTutorialActive("q"));
  EXPECT_TRUE(services->dailyQuests->HasDailyQuestInProgress());
  host.StepSeconds(3);
  // The quest is due to open by itself once the level is in, but not over the lesson.
  EXPECT_TRUE(services->dailyQuests->ShouldAutoSurfaceDailyQuest());
  EXPECT_EQ(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_QUEST), nullptr);
  TapDim();
  EXPECT_FALSE(manager->HasActiveTutorial());

  auto enterHome = [this] {
    Screens().MoveToScreen(ScreenType::SCREEN_HOME, {});
    host.StepSeconds(0.5f);
  };
  enterHome();
  EXPECT_TRUE(manager->IsThisTutorialActive("h"));
  EXPECT_FALSE(Popups().HasOpeningPopup());
  TapDim();
  EXPECT_FALSE(manager->HasActiveTutorial());
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
  ASSERT_TRUE(StepUntil([this] { return manager->IsThisTutorialActive("n"); }));
  TapDim();
  enterHome();
  EXPECT_NE(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT), nullptr);
  EXPECT_EQ(services->store->GetTextOr("tut", ""), ShippedTutorialIds() + ",q,h,n");
}

}  // namespace
}  // namespace wg::test
