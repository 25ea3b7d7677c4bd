// The word panel and the letters bubble: order by length, states on a resumed level, wrapping and shrinking
// in steps, the bubble's width.
#include "wordstack/view/ws_main_word_panel_view_model.h"

#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "tests/wordstack/view/word_stack_view_fixture.h"
#include "ui/assets/my_template_manager.h"
#include "wordstack/view/word_stack_flexible_grid.h"
#include "wordstack/view/ws_connecting_word_view_model.h"
#include "wordstack/view/ws_main_word_item_view_model.h"

namespace wg::test {
namespace {

using Panel = WordStackViewTest;
using ItemState = WSMainWordItemViewModel::State;

// Keeps the panel's own item order, so comparing the result with a literal list checks order,
// content and count at once.
std::vector<std::string> Shown(const WSMainWordPanelViewModel& list) {
  std::vector<std::string> shown;
  for (const WSMainWordItemViewModel* item : list.Items()) shown.push_back(item->Word());
  return shown;
}

// Both inputs go to the same panel, so the exact match after the second Init also shows that the
// first list's items are gone. In the second list "cat" and "dog" have "fish" and "tree" between
// them, yet must come out as neighbours in their given order; a sort that is not stable could swap
// them.
TEST_F(Panel, WordsAreListedShortestFirstAndWordsOfOneLengthKeepTheLevelsOrder) {
  WSMainWordPanelViewModel& words = *controller->WordPanel();
  words.Init({"tree", "at", "house"}, {}, {});
  EXPECT_EQ(Shown(words), (std::vector<std::string>{"at", "tree", "house"}));
  words.Init({"fish", "cat", "tree", "dog", "ox"}, {}, {});
  EXPECT_EQ(Shown(words), (std::vector<std::string>{"ox", "cat", "dog", "fish", "tree"}));
}

TEST_F(Panel, AResumedPanelShowsFoundWordsRevealedClearedWordsHighlightedAndTheOthersAsDots) {
  WSMainWordPanelViewModel& words = *controller->WordPanel();
  // The second argument holds the words already found, the third the ones cleared but not found;
  // "cow" is in neither and so stays hidden.
  words.Init({"cow", "pig", "hen"}, {"pig"}, {"hen"});
  const struct {
    const char* word;
    ItemState state;
    bool dots;
  } expected[] = {
      {"cow", ItemState::HIDDEN, true}, {"pig", ItemState::REVEALED, false}, {"hen", ItemState::HIGHLIGHT, false}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.word);
    WSMainWordItemViewModel* item = words.Find(e.word);
    // An assertion rather than an expectation, because the lines below dereference the item.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetState(), e.state);
    EXPECT_EQ(item->DotGrid()->ActiveSelf(), e.dots);
    // There is one dot per letter even when the dot grid is inactive, so this holds for all three
    // states.
    EXPECT_EQ(item->Dots().size(), std::string(e.word).size());
    // Only the words shown as text are checked for it; they were passed in lower case and must
    // appear in capitals.
    if (!e.dots) {
      EXPECT_EQ(item->RevealedText()->Text(), std::string(e.word) == "pig" ? "PIG" : "HEN");
      EXPECT_EQ(item->RevealedBackground()->GetColor(),
                e.state == ItemState::REVEALED ? item->_revealedColor : item->_highlightColor);
    }
  }
}

TEST_F(Panel, ALongListWrapsIntoRowsAndATallBlockShrinksInStepsForAtMostElevenTries) {
  WSMainWordPanelViewModel& words = *controller->WordPanel();
  WordStackFlexibleGrid& grid = *words.Grid();
  words.Init({"cat", "dog"}, {}, {});
  EXPECT_EQ(grid.Rows().size(), 1u);
  // Retry is the index of the try that fitted, so 0 means full size and goes with the scale of 1
  // below.
  EXPECT_EQ(grid.Retry(), 0);
  EXPECT_FLOAT_EQ(words.Items()[0]->GetNode()->LocalScale().x, 1.0f);

  // Nine six-letter words: two to a row at full size, five rows too tall; each try is 5 % smaller.
  const std::vector<std::string> nine = {"planet", "rocket", "meteor", "galaxy", "nebula",
                                         "comets", "saturn", "uranus", "photon"};
  words.Init(nine, {}, {});
  EXPECT_GT(grid.Rows().size(), 1u);
  EXPECT_GT(grid.Retry(), 0);
  EXPECT_LE(grid.GetTotalHeight(), grid.maxHeight);
  for (const auto& row : grid.Rows()) EXPECT_LE(row.size.x, grid.maxWidth);
  // The scale falls linearly from full size and does not compound: with a step of 0.05, a Retry of
  // 2 gives 1 - 0.05 * 2 = 0.9.
  const float k = 1 - grid.sizeReducePercentage * static_cast<float>(grid.Retry());
  for (const WSMainWordItemViewModel* item : words.Items()) EXPECT_FLOAT_EQ(item->GetNode()->LocalScale().x, k);
  // One try less would not have fitted.
  ASSERT_FALSE(grid.UpdateChildPositionAndScale(grid.Retry() - 1));

  // A block that fits at no try keeps the last try's scale, so its items never overlap.
  grid.maxHeight = 10;
  // The new height limit takes effect only when the grid is laid out again.
  grid.Init();
  EXPECT_EQ(grid.Retry(), WordStackFlexibleGrid::kMaxTries - 1);
  // Tries are numbered from 0, so the eleventh has index 10 and, at 5 % a step, leaves the items
  // at half size.
  EXPECT_FLOAT_EQ(words.Items()[0]->GetNode()->LocalScale().x, 1 - grid.sizeReducePercentage * 10);
}

TEST_F(Panel, TheBubbleIsEightyUnitsWiderThanItsTextAndZeroWideWithNoLetters) {
  WSConnectingWordViewModel& bubble = *controller->ConnectingWordViewModel();
  host.Step();
  for (const std::string letters : {"c", "cat", "catalogue"}) {
    // The event is raised directly, without a drag. No frame is stepped before the checks, so the
    // bubble has to resize inside the call.
    controller->Board()->OnUpdateSelectedLetters.Invoke(letters, ConnectActionStatus::NOTHING, "");
    EXPECT_FLOAT_EQ(bubble.Bubble()->Size().x, bubble.WordText()->PreferredWidth() + 80) << letters;
    // Rules out a text width of zero, with which the equality above would still hold at exactly
    // 80.
    EXPECT_GT(bubble.Bubble()->Size().x, 80);
    EXPECT_FLOAT_EQ(bubble.Bubble()->Size().y, WSConnectingWordViewModel::BACKGROUND_HEIGHT);
  }
  // The third argument carries a word while the letters are empty. The bubble must follow the
  // letters, and the 80 units of margin must go too, leaving 0 rather than 80.
  controller->Board()->OnUpdateSelectedLetters.Invoke("", ConnectActionStatus::WRONG_WORD, "catalogue");
  EXPECT_FLOAT_EQ(bubble.Bubble()->Size().x, 0);
  EXPECT_EQ(bubble.WordText()->Text(), "");
}

TEST_F(Panel, ABubbleShowsOnlyTheBoardItSitsBeside) {
  // A second level's controller in the same process, off the canvas so it takes no touch.
  Node* otherNode = TransformExtension::InstantiateElement(
      &host.Root(), MyTemplateManager::LoadTemplate(WordStackGameViewModel::kTemplate, *context));
  ASSERT_NE(otherNode, nullptr);
  otherNode->SetLocalPosition({5000, 0});
  WSConnectingWordViewModel& otherBubble =
      *otherNode->GetComponent<WordStackGameViewModel>()->ConnectingWordViewModel();
  WSConnectingWordViewModel& bubble = *controller->ConnectingWordViewModel();
  PlayLevel(MakeStackLevel({"dog", "cat"}, {"dog", "cat"}));

  // The last argument leaves the touch down, so the bubble can be examined in mid-drag; Release
  // below ends it over the same tile.
  DragCells({0, 0}, {2, 0}, false);
  EXPECT_EQ(bubble.WordText()->Text(), "DOG");
  // The other bubble is checked while this one is full, since after the release both are empty and
  // a shared event would go unnoticed.
  EXPECT_EQ(otherBubble.WordText()->Text(), "");
  EXPECT_FLOAT_EQ(otherBubble.Bubble()->Size().x, 0);
  Release(Centre(Tile(2, 0)));
  EXPECT_EQ(bubble.WordText()->Text(), "");
  EXPECT_EQ(otherBubble.WordText()->Text(), "");
}

}  // namespace
}  // namespace wg::test
