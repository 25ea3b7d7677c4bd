// A fresh install taught by the shipped tutorial, followed with finger events only: the home screen's play
// button, the first word-search level to its win, the first word-stack level; each lesson shows once.
#include <random>

#include "engine/platform/clock.h"
#include "tests/shell/tutorial/tutorial_fixture.h"
#include "wordstack/model/word_stack_game_manager.h"

namespace wg::test {
namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST_F(TutorialTest, AFreshInstallFollowsTheBubblesThroughBothFirstLevelsAndNeverSeesThemAgain) {
  FreshInstall();
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialHomePlay"; }, 2));
  EXPECT_FALSE(BubbleText().empty());
  EXPECT_FALSE(Popups().HasOpeningPopup());  // nothing opens over a running tutorial
  TapNode("LevelButton");                    // lifted above the dim: the tap plays and ends the lesson
  host.Step();
  EXPECT_TRUE(Contains(Tutorial().Progress().CompletedIds(), "TutorialHomePlay"));

  // The first level: the letters lifted and the drag shown, a tap, then the player's own drag.
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialFirstEnterNormalGame"; }));
  EXPECT_EQ(Tutorial().Progress().CurrentStep(), 0);
  EXPECT_EQ(Tutorial().LiftedObjects(), (std::vector<Node*>{WordSearch()->boardViewModel->GetNode(),
                                                            WordSearch()->boardViewModel->TutorialLine()->GetNode()}));
  EXPECT_NE(WordSearch()->boardViewModel->TutorialLine(), nullptr);
  EXPECT_TRUE(Tutorial().DimTapContinues());
  TapDim();
  EXPECT_EQ(Tutorial().Progress().CurrentStep(), 1);
  EXPECT_FALSE(Tutorial().DimTapContinues());
  TapDim();  // the drag step waits for a word, not a tap
  EXPECT_EQ(Tutorial().Progress().CurrentStep(), 1);
  const WordModel* shown = WordSearch()->GamePlayModel()->GetRandomUnsolvedWord();
  ASSERT_NE(shown, nullptr);
  DragWord(*shown);
  EXPECT_TRUE(shown->IsSolved());
  EXPECT_EQ(Tutorial().Progress().CurrentStep(), 2);
  EXPECT_EQ(WordSearch()->boardViewModel->TutorialLine(), nullptr);
  TapDim();
  EXPECT_FALSE(Tutorial().HasActiveTutorial());
  EXPECT_FALSE(Tutorial().DimShown());
  WinByDrags();
  ASSERT_TRUE(StepUntil([] { return Node::Find("LevelEndScreen") != nullptr || WordSearch()->LevelEnded(); }));
  EXPECT_EQ(services->account->Level(), 2);

  // Home, then the first word-stack level: the controller lifts one word's tiles and names it.
  TapNode("HomeButton");
  host.StepSeconds(1.5f);
  EXPECT_FALSE(Tutorial().HasActiveTutorial());
  TapNode("WordStackButton");
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialFirstEnterWordStackGame"; }));
  ASSERT_TRUE(StepUntil([this] { return WordStackPlayable(); }));
  const auto info = WordStack()->Manager()->LetterBoardManager().CheatSolveOneWord();
  ASSERT_TRUE(info.has_value());
  std::string upper = info->Word;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_NE(BubbleText().find(upper), std::string::npos) << BubbleText();
  EXPECT_EQ(Tutorial().LiftedObjects().size(), info->Positions.size());
  TapDim();  // refused: the word is to be found
  EXPECT_EQ(Tutorial().Progress().CurrentStep(), 0);
  DragStackWord(*info);
  EXPECT_EQ(Tutorial().Progress().CurrentStep(), 1);
  TapDim();
  EXPECT_FALSE(Tutorial().HasActiveTutorial());
  const auto completed = Tutorial().Progress().CompletedIds();
  EXPECT_TRUE(Contains(completed, "TutorialFirstEnterNormalGame"));
  EXPECT_TRUE(Contains(completed, "TutorialFirstEnterWordStackGame"));
  EXPECT_EQ(services->store->GetTextOr("tut", ""),
            "TutorialHomePlay,TutorialFirstEnterNormalGame,TutorialFirstEnterWordStackGame");

  // A restart: both levels come in with no lesson.
  Quit();
  Launch();
  host.StepSeconds(1);
  EXPECT_FALSE(Tutorial().HasActiveTutorial());
  TapNode("LevelButton");
  host.StepSeconds(4);
  EXPECT_FALSE(Tutorial().HasActiveTutorial());
  TapNode("HomeButton");
  host.StepSeconds(1.5f);
  TapNode("WordStackButton");
  host.StepSeconds(4);
  EXPECT_FALSE(Tutorial().HasActiveTutorial());
}

// Words found before the first lesson began leave its drag step nothing to find: the word that ends the first
// step is the level's last. The lesson must not wait for a word under its dim on top of the level's end.
TEST_F(TutorialTest, TheFirstLevelsLastWordFoundInTheLessonsFirstStepLeavesNoLessonWaitingForAWord) {
  FreshInstall();
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialHomePlay"; }, 2));
  TapNode("LevelButton");
  host.Step();
  ASSERT_TRUE(StepUntil([] { return WordSearch() && WordSearch()->GamePlayModel(); }));
  // All but one word, by drags, before the lesson starts.
  const auto& words = WordSearch()->GamePlayModel()->PuzzleWords();
  ASSERT_GE(words.size(), 2u);
  for (size_t i = 0; i + 1 < words.size(); ++i) DragWord(*words[i]);
  ASSERT_FALSE(Tutorial().HasActiveTutorial()) << "the lesson came before the drags";
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialFirstEnterNormalGame"; }));
  DragWord(*words.back());  // ends the first step and the level
  host.StepSeconds(6);
  ASSERT_TRUE(WordSearch()->LevelEnded());
  // What is left of the lesson is a tap away, and then the level's end answers.
  if (Tutorial().HasActiveTutorial()) {
    EXPECT_TRUE(Tutorial().DimTapContinues()) << "step " << Tutorial().Progress().CurrentStep();
    TapDim();
  }
  EXPECT_FALSE(Tutorial().HasActiveTutorial());
  EXPECT_FALSE(Tutorial().DimShown());
}

// The developer keys wait while a lesson runs: a level won by a key under the lesson's dim left the bubble over
// the level's end.
TEST_F(TutorialTest, TheDeveloperKeysWaitForARunningLesson) {
  developerKeys = true;
  FreshInstall();
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialHomePlay"; }, 2));
  TapNode("LevelButton");
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialFirstEnterNormalGame"; }));
  host.GetEngine().GetInput().PressKey('w');
  host.StepSeconds(2);
  EXPECT_FALSE(WordSearch()->LevelEnded());
  EXPECT_EQ(RunningId(), "TutorialFirstEnterNormalGame");

  // Once the lesson is over the key works again.
  TapDim();
  const WordModel* shown = WordSearch()->GamePlayModel()->GetRandomUnsolvedWord();
  ASSERT_NE(shown, nullptr);
  DragWord(*shown);
  TapDim();
  ASSERT_FALSE(Tutorial().HasActiveTutorial());
  host.GetEngine().GetInput().PressKey('w');
  EXPECT_TRUE(StepUntil([] { return WordSearch()->LevelEnded(); }));
}

// A word found in the moment between the board taking drags and the word-stack lesson starting is still
// leaving the board when the lesson picks its word: the lesson must lift that word's tiles once they have
// settled, and the drag along them must end the step, whenever in that moment the first word was found.
TEST_F(TutorialTest, AWordStackWordFoundJustBeforeTheLessonLeavesTheLessonsWordLiftedAndFindable) {
  for (int frames = 0; frames <= 45; frames += 3) {
    SCOPED_TRACE("the first word found " + std::to_string(frames) + " frames after the board took drags");
    FreshInstall();
    host.StepSeconds(1);
    TapNode("WordStackButton");  // the first tap ends the home lesson, the second one plays
    host.StepFrames(2);
    if (WordStack() == nullptr) TapNode("WordStackButton");
    ASSERT_TRUE(StepUntil([this] { return WordStackPlayable(); }));
    host.StepFrames(frames);
    if (Tutorial().HasActiveTutorial()) continue;  // the lesson came first: the ordinary path
    const auto first = WordStack()->Manager()->LetterBoardManager().CheatSolveOneWord();
    ASSERT_TRUE(first.has_value());
    DragStackWord(*first);
    ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialFirstEnterWordStackGame"; }));
    if (Tutorial().Progress().CurrentStep() == 1) continue;  // it began during the drag, which ended its step
    ASSERT_TRUE(StepUntil([this] { return WordStackPlayable(); }));
    host.StepFrames(2);
    const auto shown = WordStack()->Manager()->LetterBoardManager().CheatSolveOneWord();
    ASSERT_TRUE(shown.has_value());
    std::vector<Node*> tiles;
    for (const Vector2Int cell : shown->Positions)
      tiles.push_back(WordStack()->Board()->Tile(cell.x, cell.y)->GetNode());
    std::vector<Node*> lifted = Tutorial().LiftedObjects();
    std::sort(tiles.begin(), tiles.end());
    std::sort(lifted.begin(), lifted.end());
    EXPECT_EQ(lifted, tiles);
    DragStackWord(*shown);
    EXPECT_EQ(Tutorial().Progress().CurrentStep(), 1);
  }
}

// However the player taps (on the dim, the lifted board, the buttons under the dim), the first level is
// still won by drags.
TEST_F(TutorialTest, RandomTapsOnTheDimAndAroundNeverBlockTheFirstLevel) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    FreshInstall();
    ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialHomePlay"; }, 2));
    TapNode("LevelButton");
    ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialFirstEnterNormalGame"; }));
    std::mt19937 random(seed);
    // Below the top bar: its home button would leave the level, which is not what this is about.
    std::uniform_real_distribution<float> x(-Engine::kCanvasWidth / 2, Engine::kCanvasWidth / 2);
    std::uniform_real_distribution<float> y(-Engine::kCanvasHeight / 2, Engine::kCanvasHeight / 2 - 300);
    for (int tap = 0; tap < 40; ++tap) {
      TapAt({x(random), y(random)});
      if (tap % 5 == 0) host.StepSeconds(0.3f);
      // A popup a tap opened (an advertisement offer) is closed as a player would.
      while (Popups().HasOpeningPopup()) {
        Back();
        host.StepSeconds(0.5f);
      }
    }
    host.StepSeconds(6);  // any toast slides away
    WinByDrags();
    EXPECT_TRUE(StepUntil([] { return WordSearch() == nullptr || WordSearch()->LevelEnded(); }))
        << "tutorial " << RunningId() << " step " << Tutorial().Progress().CurrentStep();
    EXPECT_FALSE(Tutorial().HasActiveTutorial());
  }
}

// The day's first quest at its unlock level: its lesson lifts the quest button over the dim, the quest popup
// stays shut while it runs, and the player's tap on the button both opens the popup and ends the lesson.
TEST_F(TutorialTest, TheFirstDailyQuestIsTaughtByATapOnItsButton) {
  ScopedFixedClock morning(20000 * kMillisPerDay + 10 * kMillisPerHour);  // past the quests' 08:00 start
  ClearSaved();
  std::string others;
  const auto text = ReadTextFile(ShippedDataDir() / "Tutorials.json");
  const auto shipped = text ? ParseTutorialData(*text) : std::nullopt;
  ASSERT_TRUE(shipped.has_value());
  for (const TutorialData& t : *shipped) {
    if (t.Id != "TutorialDailyQuest") others += (others.empty() ? "" : ",") + t.Id;
  }
  saved[TutorialProgress::kStoreKey] = others;
  Launch();
  AnswerConsent(true);
  ASSERT_EQ(services->account->MoveToLevel(services->config->ConfigDataModel().DAILY_QUEST_CONFIG->unlockLevel),
            StoreResult::OK);
  host.StepSeconds(1);
  TapNode("LevelButton");
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialDailyQuest"; }, 3));
  EXPECT_TRUE(services->dailyQuests->HasDailyQuestInProgress());
  host.StepSeconds(3);  // the level has come in: the quest is due, but not over the lesson
  EXPECT_EQ(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_QUEST), nullptr);
  // The arrow's tip points into the button where the bar puts it.
  ASSERT_EQ(Tutorial().ArrowCount(), 1u);
  const Vector2 tip = Node::Find("TutorialArrows")->Children().front()->LayoutPosition();
  const Rect button = CanvasRectOf(*Node::Find("DailyQuestButton"));
  EXPECT_TRUE(tip.x > button.x && tip.x < button.x + button.width && tip.y > button.y &&
              tip.y < button.y + button.height);
  TapNode("DailyQuestButton");
  host.StepSeconds(0.5f);
  EXPECT_FALSE(Tutorial().HasActiveTutorial());
  EXPECT_NE(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_QUEST), nullptr);
  EXPECT_EQ(services->store->GetTextOr("tut", ""), others + ",TutorialDailyQuest");
}

}  // namespace
}  // namespace wg::test
