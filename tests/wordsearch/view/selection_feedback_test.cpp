// What a word-search level answers besides a found word, by pointer: a missed selection shakes its letters and is
// heard (a tap is neither), and a timed level ticks through its last seconds only.
#include <algorithm>
#include <filesystem>

#include "account/account_manager.h"
#include "engine/scene/transform_extension.h"
#include "tests/wordsearch/view/word_search_view_fixture.h"
#include "ui/assets/my_template_manager.h"
#include "wordsearch/view/connecting_word_view_model.h"
#include "wordsearch/view/timer_view_model.h"

namespace wg::test {
namespace {

class SelectionFeedback : public WordSearchViewTest {
 protected:
  [[nodiscard]] size_t Played(const std::string& clip, size_t from = 0) {
    const auto& started = host.Audio().Started();
    return static_cast<size_t>(
        std::count(started.begin() + static_cast<std::ptrdiff_t>(std::min(from, started.size())), started.end(), clip));
  }
  [[nodiscard]] ConnectingWordViewModel* LettersLabel() const { return controller->connectingWordViewModel; }
  // The label's sideways swing from its place over the next `seconds`, as the lowest and highest offsets seen.
  std::pair<float, float> SwingOver(float seconds, float restX) {
    float low = 0, high = 0;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      host.Step();
      const float dx = LettersLabel()->GetNode()->LocalPosition().x - restX;
      low = std::min(low, dx);
      high = std::max(high, dx);
    }
    return {low, high};
  }
};

TEST_F(SelectionFeedback, AMissShakesItsLettersAndIsHeardATapAndAFoundWordAreNot) {
  struct Case {
    const char* name;
    Vector2Int from, to;
    bool wrong;  // shaken and heard
    const char* lettersKept;
    int presses = 1;  // a tap marks a first letter; a second on it takes the mark back
  };
  // Row 0 of the star board reads "yzzczzf"; the word "xghi" runs right from the centre.
  const Case cases[] = {
      {"three letters that are no word", {0, 0}, {2, 0}, true, "YZZ"},
      {"a tap on one letter, and one more to take it back", {0, 0}, {0, 0}, false, "", 2},
      {"a listed word", {3, 3}, {6, 3}, false, ""},
      {"the same word again", {3, 3}, {6, 3}, true, "XGHI"},
  };
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  host.StepSeconds(0.5f);
  ASSERT_NE(LettersLabel(), nullptr);
  const Vector2 rest = LettersLabel()->GetNode()->LocalPosition();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = host.Audio().Started().size();
    for (int press = 0; press < c.presses; ++press)
      Drag(Centre(Tile(c.from.x, c.from.y)), Centre(Tile(c.to.x, c.to.y)));
    EXPECT_EQ(Played("Wrong_Word", before), c.wrong ? 1u : 0u);
    EXPECT_EQ(LettersLabel()->IsShakingWrongWord(), c.wrong);
    EXPECT_EQ(LettersLabel()->WordText()->Text(), c.lettersKept);
    const auto [low, high] = SwingOver(0.3f, rest.x);
    if (c.wrong) {
      // Six units each way, twice: right, left, right and back.
      EXPECT_NEAR(high, 6, 0.75f);
      EXPECT_NEAR(low, -6, 0.75f);
    } else {
      EXPECT_EQ(low, 0);
      EXPECT_EQ(high, 0);
    }
    host.StepSeconds(0.2f);
    EXPECT_FALSE(LettersLabel()->IsShakingWrongWord());
    EXPECT_EQ(LettersLabel()->WordText()->Text(), "");
    EXPECT_EQ(LettersLabel()->GetNode()->LocalPosition(), rest);
  }
  EXPECT_EQ(Played("tile_connect_6"), 1u);  // the one found word
}

TEST_F(SelectionFeedback, ALettersLabelShowsAndSitsAboveOnlyTheBoardItSitsBeside) {
  // A second level's controller in the same process, off the canvas so it takes no touch.
  Node* otherNode = TransformExtension::InstantiateElement(
      &host.Root(), MyTemplateManager::LoadTemplate(WordSearchGameViewModel::kTemplate, *context));
  ASSERT_NE(otherNode, nullptr);
  otherNode->SetLocalPosition({5000, 300});
  auto* other = otherNode->GetComponent<WordSearchGameViewModel>();
  ConnectingWordViewModel* otherLabel = other->connectingWordViewModel;
  // The other board is the one registered last when the labels place themselves.
  TestGameScreen otherScreen(*services);
  controller->StartGame(MakeLevel(GameMode::NORMAL, 7, StarWords()), screen.get(), nullptr);
  other->StartGame(MakeLevel(GameMode::NORMAL, 7, StarWords()), &otherScreen, nullptr);
  host.StepSeconds(1.5f);
  EXPECT_NEAR(LettersLabel()->GetNode()->LayoutPosition().y, board->TopEdgeLayoutY() + 16, 0.01f);
  EXPECT_NEAR(otherLabel->GetNode()->LayoutPosition().y, other->boardViewModel->TopEdgeLayoutY() + 16, 0.01f);

  Drag(Centre(Tile(0, 0)), Centre(Tile(2, 0)), false);
  EXPECT_EQ(LettersLabel()->WordText()->Text(), "YZZ");
  EXPECT_EQ(otherLabel->WordText()->Text(), "");
  Release(Centre(Tile(2, 0)));
  EXPECT_TRUE(LettersLabel()->IsShakingWrongWord());
  EXPECT_FALSE(otherLabel->IsShakingWrongWord());
  EXPECT_EQ(otherLabel->BackgroundSize().x, 0);
}

TEST_F(SelectionFeedback, ANewDragTakesTheShakingLabelBackAtOnceAndSoundOffKeepsTheShakeOnly) {
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  host.StepSeconds(0.5f);
  const Vector2 rest = LettersLabel()->GetNode()->LocalPosition();
  services->account->ToggleSound();
  ASSERT_FALSE(services->account->EnableSound());
  Drag(Centre(Tile(0, 0)), Centre(Tile(2, 0)));
  EXPECT_TRUE(LettersLabel()->IsShakingWrongWord());
  EXPECT_EQ(Played("Wrong_Word"), 0u);
  host.StepFrames(4);
  EXPECT_NE(LettersLabel()->GetNode()->LocalPosition(), rest);
  // The next finger down, mid-shake: the label is in its place with the new letter.
  Drag(Centre(Tile(3, 3)), Centre(Tile(5, 3)), false);
  EXPECT_FALSE(LettersLabel()->IsShakingWrongWord());
  EXPECT_EQ(LettersLabel()->GetNode()->LocalPosition(), rest);
  EXPECT_NE(LettersLabel()->WordText()->Text(), "YZZ");
  EXPECT_FALSE(LettersLabel()->WordText()->Text().empty());
  const auto picture = std::filesystem::temp_directory_path() / "wordgame_screenshots" / "feedback";
  std::filesystem::create_directories(picture);
  Release(Centre(Tile(5, 3)));
  host.StepFrames(4);
  EXPECT_TRUE(host.SaveScreenshot(picture / "word_search_miss_shaking_540x960.png", 540, 960));
  EXPECT_TRUE(host.SaveScreenshot(picture / "word_search_miss_shaking_1080x1920.png", 1080, 1920));
  services->account->ToggleSound();
}

TEST_F(SelectionFeedback, ATimedLevelTicksOnceForEachOfItsLastFiveSecondsAndNotBeforeOrWhilePaused) {
  Play(MakeLevel(GameMode::TIME_PER_LEVEL, 7, StarWords()));
  const float left = controller->GamePlayModel()->GetTimeLeftSeconds();
  ASSERT_GT(left, 10);
  host.StepSeconds(left - 6.2f);
  EXPECT_EQ(Played("Timer_Tick"), 0u);
  EXPECT_EQ(controller->Timer()->timerText->Text(), "00:06");
  // The clock stands still under a popup, and so do the ticks.
  screen->popupOpen = true;
  host.StepSeconds(3);
  EXPECT_EQ(Played("Timer_Tick"), 0u);
  screen->popupOpen = false;
  struct Step {
    float seconds;  // further
    const char* shows;
    size_t ticks;  // so far
  };
  for (const Step s : {Step{0.4f, "00:05", 1}, Step{0.5f, "00:05", 1}, Step{0.6f, "00:04", 2}, Step{2.0f, "00:02", 4},
                       Step{1.0f, "00:01", 5}}) {
    host.StepSeconds(s.seconds);
    EXPECT_EQ(controller->Timer()->timerText->Text(), s.shows);
    EXPECT_EQ(Played("Timer_Tick"), s.ticks) << s.shows;
  }
  host.StepSeconds(2.5f);
  EXPECT_EQ(screen->ends, std::vector<GameStatus>{GameStatus::LOSE});
  EXPECT_EQ(Played("Timer_Tick"), 5u);  // none for the zero: the loss has its own sound
}

TEST_F(SelectionFeedback, TheLastSecondsAreSilentWithTheSoundOff) {
  services->account->ToggleSound();
  Play(MakeLevel(GameMode::TIME_PER_LEVEL, 7, StarWords()));
  host.StepSeconds(controller->GamePlayModel()->GetTimeLeftSeconds() + 0.5f);
  EXPECT_EQ(screen->ends, std::vector<GameStatus>{GameStatus::LOSE});
  EXPECT_EQ(Played("Timer_Tick"), 0u);
  services->account->ToggleSound();
}

}  // namespace
}  // namespace wg::test
