// The board view: drags in the four directions burst a word and the letters fall or slide, touches and
// actions wait for animations, two fingers do nothing, the grid is kept centred and shuffles do not rescale,
// and the tiles show wrong and already-found selections.
#include "wordstack/view/ws_letter_board_view_model.h"

#include "engine/scene/animator.h"
#include "engine/scene/widgets.h"
#include "tests/wordstack/view/word_stack_view_fixture.h"
#include "wordstack/view/ws_main_word_item_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg::test {
namespace {

using Board = WordStackViewTest;
using State = WSLetterBoardViewModel::PuzzleBoardState;

// One drag over "dog" and the letter to follow afterwards. That letter must occur once on the
// board, because the search by letter would otherwise settle on the last match.
struct DirectionCase {
  const char* name;
  std::vector<std::string> rows;  // floor first
  Vector2Int from;
  Vector2Int to;
  char tracked;             // a letter that falls or slides
  Vector2Int trackedAfter;  // where it ends
};

TEST_F(Board, ADragInEachDirectionBurstsTheWordAndTheOtherLettersFallOrSlideToTheirNewCells) {
  // The expected cells follow from gravity: in "up" the first column reads d, o, g, x from the
  // floor, so removing three letters drops the x from row 3 to row 0.
  const std::vector<DirectionCase> cases = {
      {"right", {"dog", "cat"}, {0, 0}, {2, 0}, 'c', {0, 0}},
      {"left", {"god", "tac"}, {2, 0}, {0, 0}, 'c', {2, 0}},
      {"up", {"dc", "oa", "gt", "x."}, {0, 0}, {0, 2}, 'x', {0, 0}},
      {"down", {"gc", "oa", "dt", "x."}, {0, 2}, {0, 0}, 'x', {0, 0}},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ListenToReleases();
    PlayLevel(MakeStackLevel({"dog", "cat"}, c.rows));
    WSLetterTileViewModel* cat = nullptr;
    for (WSLetterTileViewModel* tile : board->Tiles()) {
      if (tile->Letter() == c.tracked) cat = tile;
    }
    ASSERT_NE(cat, nullptr);
    std::vector<WSLetterTileViewModel*> dog;
    // Each part is the sign of the difference: from x 2 to x 0 gives 0 - 1 = -1, and equal
    // coordinates give 0.
    const Vector2Int step{(c.to.x > c.from.x) - (c.to.x < c.from.x), (c.to.y > c.from.y) - (c.to.y < c.from.y)};
    // The tiles are gathered before the drag, as the cells belong to other tiles or none
    // afterwards. The loop has no bound of its own and relies on the two ends lying on one
    // straight line.
    for (Vector2Int cell = c.from;; cell = {cell.x + step.x, cell.y + step.y}) {
      dog.push_back(Tile(cell.x, cell.y));
      if (cell == c.to) break;
    }
    DragCells(c.from, c.to);
    ASSERT_FALSE(releases.empty());
    EXPECT_EQ(releases.back(), std::make_pair(ConnectActionStatus::CORRECT_WORD, std::string("dog")));
    // The word's tiles are hidden right at the release, before the other letters begin to move.
    for (WSLetterTileViewModel* tile : dog) EXPECT_FALSE(tile->parent->ActiveSelf());
    EXPECT_EQ(board->State(), State::DESTROY_GEMS);
    host.StepSeconds(1.5f);
    EXPECT_EQ(board->State(), State::SWAPPABLE);
    EXPECT_EQ(cat->Pos(), c.trackedAfter);
    // The very same tile object must now be registered in the new cell, not a fresh one with the
    // same letter.
    EXPECT_EQ(board->Tile(c.trackedAfter.x, c.trackedAfter.y), cat);
    const Vector2 rest = board->GetTileLocalPosition(c.trackedAfter.x, c.trackedAfter.y);
    EXPECT_NEAR(cat->GetNode()->LocalPosition().y, rest.y, 0.5f);
    EXPECT_EQ(controller->Manager()->FoundWords(), std::vector<std::string>{"dog"});
  }
}

TEST_F(Board, TouchesDuringAFallAreIgnoredAndAHintUsedDuringItPlaysAfterIt) {
  PlayLevel(MakeStackLevel({"dog", "cat", "owl"}, {"dog", "cat", "owl"}));
  DragCells({0, 0}, {2, 0});
  // The burst plays before the fall, so frames are stepped until the fall begins, 60 at most.
  for (int i = 0; i < 60 && board->State() != State::GEM_DROP_DOWN; ++i) host.Step();
  ASSERT_EQ(board->State(), State::GEM_DROP_DOWN);
  // A press now starts nothing.
  host.PointerDown(Pixel(Centre(Tile(0, 1))));
  // A frame has to pass for the press to be handled at all, otherwise the check below would prove
  // nothing.
  host.Step();
  EXPECT_FALSE(board->IsConnectingWord());
  // The boost reports success at once, but its effect waits in the board's queue, so no tile is
  // marked yet.
  ASSERT_EQ(controller->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_EQ(board->QueuedActionCount(), 1u);
  for (WSLetterTileViewModel* tile : board->Tiles()) EXPECT_FALSE(tile->Hinted());
  // The finger is lifted so that the drag at the end is a new press with a single pointer.
  host.PointerUp(Pixel(Centre(Tile(0, 1))));
  host.StepSeconds(1.0f);
  ASSERT_EQ(board->State(), State::SWAPPABLE);
  EXPECT_EQ(board->QueuedActionCount(), 0u);
  int hinted = 0;
  for (WSLetterTileViewModel* tile : board->Tiles()) hinted += tile->Hinted() ? 1 : 0;
  EXPECT_EQ(hinted, 1);
  // After the fall the same drag selects.
  Drag(Centre(Tile(0, 0)), Centre(Tile(2, 0)), false);
  // The drag was not released, so the selection is still open and can be observed.
  EXPECT_TRUE(board->IsConnectingWord());
}

TEST_F(Board, TwoFingersOnTheScreenDoNothing) {
  PlayLevel(MakeStackLevel({"dog", "cat"}, {"dog", "cat"}));
  // Pointer 7 stays down while pointer 8 drags over a valid word, so only the second finger can be
  // what prevents the selection.
  host.PointerDown({40, 40}, 7);  // a finger beside the board
  host.Step();
  Drag(Centre(Tile(0, 0)), Centre(Tile(2, 0)), false, 8);
  EXPECT_FALSE(board->IsConnectingWord());
  EXPECT_TRUE(controller->Manager()->FoundWords().empty());
}

TEST_F(Board, LettersInColumnsZeroToTwoOfSevenAreDrawnTwoColumnsToTheRight) {
  // Four columns are empty on the right and half of them, 2, is the shift: the letters move from
  // columns 0-2 to 2-4, the middle of seven.
  PlayLevel(MakeStackLevel({"dog"}, {"dog...."}));
  ASSERT_EQ(board->BoardWidth(), 7);
  for (int x = 0; x < 3; ++x) {
    EXPECT_NEAR(Tile(x, 0)->GetNode()->LocalPosition().x, board->GetTileLocalPosition(x + 2, 0).x, 0.01f);
  }
  PlayLevel(MakeStackLevel({"dog"}, {"dog...."}));  // one empty column on the right: no shift
  // A single spare column halves to 0 whole columns, so the letters stay where they are.
  PlayLevel(MakeStackLevel({"dog"}, {"dog."}));
  EXPECT_NEAR(Tile(0, 0)->GetNode()->LocalPosition().x, board->GetTileLocalPosition(0, 0).x, 0.01f);
}

TEST_F(Board, AShuffleMovesTheTilesToTheirNewCellsInAThirdOfASecondWithoutRescalingTheBoard) {
  PlayLevel(MakeStackLevel({"dog", "cat", "owl", "bee"}, {"dogcat", "owlbee"}));
  // Scale and size are noted first, since fitting the grid again to the shuffled letters would
  // change them.
  const Vector2 scale = board->BoardGrid()->LocalScale();
  const Vector2 size = board->BoardGrid()->Size();
  ASSERT_TRUE(controller->Shuffle());
  EXPECT_EQ(board->State(), State::SHUFFLE);
  // The shuffle must be over within this time, with the board playable again.
  host.StepSeconds(0.32f);
  EXPECT_EQ(board->State(), State::SWAPPABLE);
  EXPECT_EQ(board->BoardGrid()->LocalScale(), scale);
  EXPECT_EQ(board->BoardGrid()->Size(), size);
  // The engine's grid is the reference: each tile view has to show the letter stored for its cell
  // and rest at that cell's position.
  const WSLetterGrid& letters = controller->Manager()->LetterBoardManager().LetterList();
  int tiles = 0;
  for (WSLetterTileViewModel* tile : board->Tiles()) {
    ++tiles;
    ASSERT_NE(letters.Get(tile->X(), tile->Y()), nullptr);
    EXPECT_EQ(letters.Get(tile->X(), tile->Y())->Letter(), tile->Letter());
    const Vector2 rest = board->GetTileLocalPosition(tile->X(), tile->Y());
    EXPECT_LT((tile->GetNode()->LocalPosition() - rest).Length(), 0.5f);
  }
  // Two full rows of six letters; none may be lost or doubled by the shuffle.
  EXPECT_EQ(tiles, 12);
}

TEST_F(Board, AWrongSelectionShakesAlongItsDirectionAndAnAlreadyFoundWordRotates) {
  struct Case {
    const char* name;
    Vector2Int from, to;
    const char* trigger;
  };
  ListenToReleases();
  // None of the first three drags spells a listed word: the columns read "ddc" and "aoo", and the
  // top row's part reads "at". Nothing bursts, so the board stays the same for all three.
  PlayLevel(MakeStackLevel({"dog", "cat"}, {"dog", "dog", "cat"}));
  for (const Case c :
       {Case{"vertical", {0, 0}, {0, 2}, "ShakeVertical"}, Case{"vertical down", {1, 2}, {1, 0}, "ShakeVertical"},
        Case{"horizontal", {1, 2}, {2, 2}, "ShakeHorizontal"}}) {
    SCOPED_TRACE(c.name);
    // Fetched before the drag, because the animation state is read from this tile right after the
    // release.
    WSLetterTileViewModel* first = Tile(c.from.x, c.from.y);
    DragCells(c.from, c.to);
    EXPECT_EQ(releases.back().first, ConnectActionStatus::WRONG_WORD);
    EXPECT_EQ(first->TileAnimator()->CurrentState(), c.trigger);
    host.StepSeconds(0.5f);
  }
  // Bursts the lower "dog". The upper one falls to the floor row, so the same drag now spells a
  // word that has already been found.
  DragCells({0, 0}, {2, 0});
  host.StepSeconds(1.5f);
  ASSERT_EQ(board->State(), State::SWAPPABLE);
  WSLetterTileViewModel* again = Tile(0, 0);
  DragCells({0, 0}, {2, 0});
  EXPECT_EQ(releases.back().first, ConnectActionStatus::ALREADY_FOUND_WORD);
  EXPECT_EQ(again->TileAnimator()->CurrentState(), "Rotate");
  EXPECT_EQ(Tile(0, 0), again);  // nothing burst
}

TEST_F(Board, AFreshLevelPausesASecondAndFallsRowByRowThenTheBoostPanelComesInAfterTheLastTileLands) {
  // An emptied record makes this a fresh start, which is the case that has the pause.
  services->store->SetText(AccountManager::kWordStackInProgressKey, "");
  ASSERT_TRUE(StartAccountLevel());
  // Just short of the one second pause, so the board must not have left its initial state.
  host.StepSeconds(0.95f);
  EXPECT_EQ(board->State(), State::NONE);
  const std::vector<WSLetterTileViewModel*> tiles = board->Tiles();
  ASSERT_FALSE(tiles.empty());
  const float startY = tiles.front()->GetNode()->LocalPosition().y;
  // The tiles exist during the pause but wait above the board, higher than the row just over its
  // top.
  EXPECT_GT(startY, board->GetTileLocalPosition(0, board->BoardHeight()).y);
  host.StepFrames(4);
  EXPECT_LT(tiles.front()->GetNode()->LocalPosition().y, startY);  // the floor row left first
  // A negative time means that the boost panel has not been told to come in yet.
  EXPECT_LT(panel->transitionInAt, 0);
  StepUntilPlayable();
  EXPECT_GE(panel->transitionInAt, 1.0);
  EXPECT_EQ(screen->transitionsIn, 1);
  // By the time the board is playable every tile must be at rest in its own cell.
  for (WSLetterTileViewModel* tile : board->Tiles()) {
    EXPECT_LT((tile->GetNode()->LocalPosition() - board->GetTileLocalPosition(tile->X(), tile->Y())).Length(), 0.5f);
  }
}

}  // namespace
}  // namespace wg::test
