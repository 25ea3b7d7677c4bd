// Each shipped tutorial walked in a headless scene at the level it is made for: every object its steps
// name (lifted, bubble anchor, arrow target, called object) exists at its step. Pictures of the first step
// of both game types at 540 × 960 and 1080 × 1920, with the bubble clear of the lifted letters.
#include "engine/platform/clock.h"
#include "tests/shell/shell_pictures.h"
#include "tests/shell/tutorial/tutorial_fixture.h"
#include "wordsearch/model/puzzle_generator_manager.h"

namespace wg::test {
namespace {

// Where a lesson is met: the level of a word-search mode's first appearance in the level table, the hint's
// unlock level and the challenge's come from the shipped data, not from here.
enum class Where { HOME, FIRST_LEVEL, FIRST_OF_MODE, HINT_UNLOCK, CHALLENGE_UNLOCK, WORD_STACK, DAILY_QUEST_UNLOCK };

struct WalkRow {
  const char* id;
  Where where;
  const char* mode;      // FIRST_OF_MODE: the level table's mode name
  bool controllerLifts;  // the controller lifts what it finds at the first step (a word, a label, tiles)
};

const WalkRow kRows[] = {
    {"TutorialHomePlay", Where::HOME, nullptr, false},
    {"TutorialFirstEnterNormalGame", Where::FIRST_LEVEL, nullptr, false},
    {"TutorialHintBoost", Where::HINT_UNLOCK, nullptr, false},
    {"TutorialGameModeButterfly", Where::FIRST_OF_MODE, "BUTTERFLY", true},
    {"TutorialGameModeHidden", Where::FIRST_OF_MODE, "HIDDEN_LETTER", true},
    {"TutorialGameModeTimeLevel", Where::FIRST_OF_MODE, "TIME_PER_LEVEL", false},
    {"TutorialGameModeTimeWord", Where::FIRST_OF_MODE, "TIME_PER_WORD", false},
    {"TutorialTimeChallenge", Where::CHALLENGE_UNLOCK, nullptr, false},
    {"TutorialFirstEnterWordStackGame", Where::WORD_STACK, nullptr, true},
    {"TutorialDailyQuest", Where::DAILY_QUEST_UNLOCK, nullptr, false},
};

class TutorialWalkTest : public TutorialTest {
 protected:
  // Launches with every shipped lesson seen but `id`, at the row's levels, and brings in its screen.
  void Reach(const WalkRow& row) {
    ClearSaved();
    std::string others;
    const auto text = ReadTextFile(ShippedDataDir() / "Tutorials.json");
    const auto shipped = ParseTutorialData(*text);
    for (const TutorialData& t : *shipped) {
      if (t.Id != row.id) others += (others.empty() ? "" : ",") + t.Id;
    }
    saved[TutorialProgress::kStoreKey] = others;
    Launch();
    const ConfigDataModel& config = services->config->ConfigDataModel();
    int level = 1;
    if (row.where == Where::FIRST_OF_MODE) {
      level = 0;
      for (const LevelDataModel& l : services->generator->LevelData()->items) {
        if (l.GameMode == row.mode) {
          level = l.Level;
          break;
        }
      }
      ASSERT_GT(level, 0) << row.mode << " is not in the level table";
    } else if (row.where == Where::HINT_UNLOCK) {
      level = config.UNLOCK_BOOST_HINT;
    } else if (row.where == Where::CHALLENGE_UNLOCK) {
      level = config.TIME_CHALLENGE_CONFIG->unlockLevel;
    } else if (row.where == Where::DAILY_QUEST_UNLOCK) {
      level = config.DAILY_QUEST_CONFIG->unlockLevel;
    }
    services->account->MoveToLevel(level);
    AnswerConsent(true);
    host.StepSeconds(1);
    if (row.where == Where::HOME) return;
    ScreenData data{row.where == Where::WORD_STACK ? GameType::WORD_STACK : GameType::WORD_SEARCH};
    if (row.where == Where::CHALLENGE_UNLOCK) data.push_back(GameMode::TIME_CHALLENGE);
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, data);
  }
};

TEST_F(TutorialWalkTest, EveryShippedLessonFindsTheObjectsItNamesAtEachStep) {
  const auto text = ReadTextFile(ShippedDataDir() / "Tutorials.json");
  ASSERT_TRUE(text.has_value());
  const auto shipped = ParseTutorialData(*text);
  ASSERT_TRUE(shipped.has_value());
  // A new lesson gets its row here.
  for (const TutorialData& t : *shipped) {
    const bool walked = std::any_of(std::begin(kRows), std::end(kRows), [&](const WalkRow& r) { return t.Id == r.id; });
    EXPECT_TRUE(walked) << t.Id << " has no row";
  }
  // Past the day's quest start time, so that the quest lesson's notice comes with its level.
  ScopedFixedClock morning(20000 * kMillisPerDay + 10 * kMillisPerHour);
  for (const WalkRow& row : kRows) {
    SCOPED_TRACE(row.id);
    Reach(row);
    ASSERT_TRUE(StepUntil([&] { return Tutorial().IsThisTutorialActive(row.id); })) << "it never started";
    const TutorialData& tutorial = *Tutorial().Progress().CurrentTutorial();
    for (size_t i = 0; i < tutorial.Actions.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      ASSERT_EQ(Tutorial().Progress().CurrentStep(), static_cast<int>(i));
      const TutorialActionData& step = tutorial.Actions[i];
      std::vector<std::string> names;
      for (const auto& h : step.highlightData) names.push_back(h.objectName);
      for (const auto& a : step.arrows) names.push_back(a.targetObject);
      for (const auto& m : step.SendMessageData) names.push_back(m.objectName);
      if (step.toastMessageData && !step.toastMessageData->relativeObject.empty())
        names.push_back(step.toastMessageData->relativeObject);
      for (const std::string& name : names) EXPECT_NE(Node::Find(name), nullptr) << name;
      if (!step.highlightData.empty() || (i == 0 && row.controllerLifts)) {
        EXPECT_FALSE(Tutorial().LiftedObjects().empty());
      }
      EXPECT_EQ(Tutorial().ArrowCount(), step.arrows.size());
      if (step.toastMessageData) {
        EXPECT_FALSE(BubbleText().empty());
      }
      Tutorial().CompleteTutorialStep();
      host.Step();
    }
    EXPECT_FALSE(Tutorial().HasActiveTutorial());
    EXPECT_NE(services->store->GetTextOr("tut", "").find(row.id), std::string::npos);
  }
}

// The canvas rectangle of every lifted letter tile (the board itself is lifted whole in word search).
std::vector<Rect> LiftedLetters(const std::vector<Node*>& lifted) {
  std::vector<Rect> rects;
  std::function<void(const Node&)> walk = [&](const Node& node) {
    if (!node.ActiveSelf()) return;
    if (node.Name() == BoardTileViewModel::kNodeName || node.Name() == WSLetterTileViewModel::kNodeName) {
      rects.push_back(CanvasRectOf(node));
      return;
    }
    for (const auto& child : node.Children()) walk(*child);
  };
  for (const Node* n : lifted) walk(*n);
  return rects;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(TutorialWalkTest, TheFirstStepOfBothGameTypesKeepsTheBubbleOffTheLiftedLetters) {
  for (const WalkRow& row : {kRows[1], kRows[8]}) {
    SCOPED_TRACE(row.id);
    Reach(row);
    ASSERT_TRUE(StepUntil([&] { return Tutorial().IsThisTutorialActive(row.id); }));
    host.StepSeconds(1.5f);  // the hint line grows, the tiles settle
    ASSERT_NE(Tutorial().CurrentBubble(), nullptr);
    const Rect bubble = CanvasRectOf(*Tutorial().CurrentBubble()->GetNode());
    const std::vector<Rect> letters = LiftedLetters(Tutorial().LiftedObjects());
    ASSERT_FALSE(letters.empty());
    for (const Rect& letter : letters) EXPECT_FALSE(Overlap(bubble, letter));
    // On the canvas, with the margins of the look.
    EXPECT_GE(bubble.x, -Engine::kCanvasWidth / 2 + 48 - 1);
    EXPECT_LE(bubble.x + bubble.width, Engine::kCanvasWidth / 2 - 48 + 1);
    EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{});
    EXPECT_TRUE(SaveAtBothSizes(host, "tutorial", std::string(row.id) + "_step0"));
  }
}

}  // namespace
}  // namespace wg::test
