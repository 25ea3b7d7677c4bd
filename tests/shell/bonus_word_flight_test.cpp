// Bonus words seen by a player who only drags and taps: a new one flies from the letters bubble into the top
// bar's bonus-word button, the same word again shakes the button, and the button's popup lists it and closes
// by its own close button.
#include <cmath>

#include "engine/platform/random.h"
#include "engine/scene/widgets.h"
#include "features/views/popup_bonus_word_view_model.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "tests/wordstack/model/word_stack_runs.h"
#include "ui/assets/picture_names.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {
namespace {

// The fixture finds a level whose opening board holds a bonus word and returns the word's cells;
// the tests drag across those cells and follow the result in the model, the account and the drawn
// nodes. The word is read from the same cells, so no test depends on a particular word. A bonus
// word leaves the board as it was, which lets the same cells be dragged twice. Screens and flights
// come and go, so the helpers look them up afresh at each call.
class BonusWordFlightTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Seeded before the launch, so whatever draws on Random from there on starts from the same
    // state in every run.
    Random::SeedAll(8);
    LaunchPastConsent();
  }
  // Null while no game screen exists, which EnterFromHome relies on as it waits for one.
  static WordStackGameViewModel* Game() {
    GameScreenViewModel* screen = GameScreenViewModel::Instance();
    return screen ? screen->WordStack() : nullptr;
  }
  bool EnterFromHome() {
    TapNode("WordStackButton");
    // Steps one frame at a time and returns on the first playable one. The screen and then its
    // board may still be missing, so both are tested before the state; 400 frames bound the wait.
    for (int frame = 0; frame < 400; ++frame) {
      host.Step();
      if (Game() && Game()->Board() && Game()->Board()->State() == WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE)
        return true;
    }
    return false;
  }
  // The first word-stack level whose opening board holds a bonus word, entered from home; its cells.
  std::vector<Vector2Int> EnterALevelWithABonusWord() {
    for (int level = 1; level < 40; ++level) {
      EXPECT_EQ(services->account->MoveToWordStackLevel(level), StoreResult::OK);
      if (!EnterFromHome()) {
        ADD_FAILURE() << "the word-stack board of level " << level << " never became playable";
        return {};
      }
      // The level is entered first because the search runs on the live board, not on level data.
      if (auto cells = FindBonusRun(*Game()->Manager(), *services->dictionary)) return *cells;
      // EnterFromHome taps a button of the home screen, so the next level can only be tried after
      // going back and giving the change a second.
      TapNode("HomeButton");
      host.StepSeconds(1);
    }
    ADD_FAILURE() << "no opening board with a bonus word";
    return {};
  }
  // Only the two end tiles are used, so the cells must be in order along one line, and there must
  // be at least one. A failed assertion leaves this helper but not the calling test.
  void DragCells(const std::vector<Vector2Int>& cells) {
    WSLetterTileViewModel* first = Game()->Board()->Tile(cells.front().x, cells.front().y);
    WSLetterTileViewModel* last = Game()->Board()->Tile(cells.back().x, cells.back().y);
    ASSERT_TRUE(first && last);
    Drag(first->GetNode()->LayoutPosition(), last->GetNode()->LayoutPosition());
  }
  static Node* Flight() { return Node::Find("BonusWordFlight"); }
};

TEST_F(BonusWordFlightTest, ANewBonusWordFliesIntoTheButtonAndTheSameWordAgainShakesIt) {
  const std::vector<Vector2Int> cells = EnterALevelWithABonusWord();
  ASSERT_FALSE(cells.empty());
  const std::string word = RunText(Game()->Manager()->LetterBoardManager(), cells);
  std::string upper = word;
  // Shifts a lower-case letter by the gap between the alphabets, 'c' (99) becoming 'C' (67); it
  // holds for a to z only.
  for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
  Node* button = TopBarViewModel::Instance()->bonusWordButton;
  // Both are taken before the drag, while the button is at rest: the layout position is compared
  // with the flight's, the local one measures the shake.
  const Vector2 buttonAt = button->LayoutPosition();
  const Vector2 buttonRest = button->LocalPosition();

  DragCells(cells);
  EXPECT_EQ(Game()->Manager()->BonusWords(), std::vector<std::string>{word});
  EXPECT_EQ(services->account->BonusWordCount(), 1);
  Node* flight = Flight();
  ASSERT_NE(flight, nullptr) << "the bonus word does not fly";
  ASSERT_NE(flight->GetComponent<Label>(), nullptr);
  EXPECT_EQ(flight->GetComponent<Label>()->Text(), upper);
  const Vector2 start = flight->LayoutPosition();
  EXPECT_GT(std::hypot(start.x - buttonAt.x, start.y - buttonAt.y), 300) << "it starts at the letters, far below";
  // Frame by frame to its landing, where it goes and the button bounces.
  Vector2 last = start;
  int frames = 0;
  // The node is looked up again each frame because it vanishes on landing, after which the old
  // pointer must not be used. The position is stored before the step, so last keeps the final
  // place seen.
  for (; frames < 60 && Flight() != nullptr; ++frames) {
    last = Flight()->LayoutPosition();
    if (frames == 4) {
      EXPECT_TRUE(SaveAtBothSizes(host, "bonus_word", "flight"));
    }
    host.Step();
  }
  EXPECT_EQ(Flight(), nullptr) << "the flight never ends";
  EXPECT_LT(std::hypot(last.x - buttonAt.x, last.y - buttonAt.y), 15) << "it ends at the bonus-word button";
  // Starts at the resting scale, so only real growth raises it. The peak is sought over 30 frames
  // because its exact frame is not fixed here.
  float largest = 1;
  for (int frame = 0; frame < 30; ++frame) {
    host.Step();
    largest = std::max(largest, button->LocalScale().x);
  }
  EXPECT_GT(largest, 1.05f) << "the button bounces as the word lands";
  host.StepSeconds(1);
  EXPECT_FLOAT_EQ(button->LocalScale().x, 1.0f);

  // The same word again: no flight, the button shakes and comes back to its place.
  DragCells(cells);
  // The repeat must count neither in the level's list nor in the account.
  EXPECT_EQ(Game()->Manager()->BonusWords().size(), 1u);
  EXPECT_EQ(services->account->BonusWordCount(), 1);
  EXPECT_EQ(Flight(), nullptr);
  float widest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    // Measured before the step, so the frame right after the drag counts too; the absolute value
    // takes a swing to either side.
    widest = std::max(widest, std::abs(button->LocalPosition().x - buttonRest.x));
    host.Step();
  }
  EXPECT_GT(widest, 3) << "the button does not shake";
  EXPECT_FLOAT_EQ(button->LocalPosition().x, buttonRest.x);
  EXPECT_FLOAT_EQ(button->LocalPosition().y, buttonRest.y);
}

TEST_F(BonusWordFlightTest, TheButtonsPopupListsTheLevelsBonusWordAndItsCloseButtonClosesIt) {
  const std::vector<Vector2Int> cells = EnterALevelWithABonusWord();
  ASSERT_FALSE(cells.empty());
  const std::string word = RunText(Game()->Manager()->LetterBoardManager(), cells);
  DragCells(cells);
  // Gives the flight and the bounce time to end before the button is tapped.
  host.StepSeconds(1.5f);

  TapNode("BonusWordButton");
  host.StepSeconds(0.6f);
  auto* popup = dynamic_cast<PopupBonusWordViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_BONUS_WORD));
  ASSERT_NE(popup, nullptr);
  // The one word just dragged, out of the 20 that fill the meter.
  EXPECT_EQ(popup->questProgressText->Text(), "1 / 20");
  // Guards the index below, and shows that the grid holds this level's word and nothing else.
  ASSERT_EQ(popup->wordGrid->Children().size(), 1u);
  std::string upper = word;
  for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
  EXPECT_EQ(popup->wordGrid->Children()[0]->GetComponent<Label>()->Text(), upper);
  // What the text promises is what it draws: a chest to open.
  EXPECT_NE(popup->questDescText->Text().find("chest"), std::string::npos);
  ASSERT_NE(popup->chest->FindChild("Picture"), nullptr);
  EXPECT_EQ(popup->chest->FindChild("Picture")->GetComponent<Image>()->GetSprite()->name, Pictures::kChest);
  EXPECT_TRUE(popup->closeButton->ActiveSelf());
  EXPECT_TRUE(SaveAtBothSizes(host, "bonus_word", "button_popup"));
  // Compared with an empty list, not just counted, so a failure prints the labels that are cut.
  EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{});

  TapNode("BonusWordCloseButton");
  host.StepSeconds(1);
  EXPECT_EQ(Popups().GetOpeningPopup(PopupType::POPUP_BONUS_WORD), nullptr);
  // The line above rules out this popup; this one also rules out another having opened in its
  // place.
  EXPECT_FALSE(Popups().HasOpeningPopup());
  // The level plays on under it.
  EXPECT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_GAME);
}

}  // namespace
}  // namespace wg::test
