// Drag selection: direction sectors, shrinking and growing, the silent reselect on a direction change, the edge.
#include "wordsearch/model/current_selecting_word_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/wordsearch/model/word_search_test_support.h"

namespace wg {
namespace {

// A displayed tile 100 units wide; screen y points up, so row 0 is the highest.
class FakeTile : public ISelectableTile {
 public:
  explicit FakeTile(BoardTileModel& model) : _model(model) {}
  BoardTileModel& GetBoardTileModel() const override { return _model; }
  // Rows grow downwards while y grows upwards, hence the minus sign: cell (1, 2) has its centre at
  // (100, -200).
  Vector2 GetCenterPosition() const override {
    const BoardPositionModel cell = _model.Position();
    return {100.0f * static_cast<float>(cell.x), -100.0f * static_cast<float>(cell.y)};
  }
  float GetHalfSize() const override { return 50; }
  // Records the call as text, so a test can compare what a tile was told and in what order. The
  // index counts from 1 at the root, and " silent" marks a selection caused by a change of
  // direction.
  void OnSelected(int index, bool directionChanged) override {
    notes.push_back("select " + std::to_string(index) + (directionChanged ? " silent" : ""));
  }
  void OnDeselected(ConnectActionStatus status) override { notes.push_back("deselect " + EnumName(status)); }
  // This overload is noted as "step back", unlike the one above, so tests can tell a tile dropped
  // by dragging back from one let go with the whole selection. The size is what remains selected.
  void OnDeselected(ConnectActionStatus status, int selectionSize) override {
    notes.push_back("step back " + EnumName(status) + " " + std::to_string(selectionSize));
  }
  std::vector<std::string> notes;

 private:
  // Refers to a cell owned by the board's grid, so the grid has to outlive the tile.
  BoardTileModel& _model;
};

// A board of fake tiles, one for each grid cell, that the selection can query by column and row.
// Tests reach the same tiles through Tile to read their notes.
class FakeBoard : public ISelectableTileBoard {
 public:
  // Tiles are created in the order of grid.Cells(), and Tile relies on that order to turn a
  // position into an index.
  explicit FakeBoard(const std::vector<std::string>& rows) : grid(test::MakeBoard(rows, {})) {
    for (const auto& cell : grid.Cells()) tiles.push_back(std::make_unique<FakeTile>(*cell));
  }
  ISelectableTile* GetTileAt(int x, int y) const override { return Tile(x, y); }
  // Cells are stored column by column: on a 4 by 4 board, (1, 2) is index 1 * 4 + 2 = 6. A
  // position outside the grid gives null, which is how the selection learns that it has reached
  // the edge.
  FakeTile* Tile(int x, int y) const {
    if (!grid.Contains(x, y)) return nullptr;
    return tiles[static_cast<std::size_t>(x) * static_cast<std::size_t>(grid.Height()) + static_cast<std::size_t>(y)]
        .get();
  }
  // Forgets earlier calls on every tile, so the next comparison covers only the step under test.
  void ClearNotes() {
    for (auto& tile : tiles) tile->notes.clear();
  }

  // Declared before `tiles` so that it is built first and destroyed last, since the tiles hold
  // references into it.
  BoardTileGrid grid;
  std::vector<std::unique_ptr<FakeTile>> tiles;
};

class SelectionTest : public ::testing::Test {
 protected:
  // Positions are column first: Tile(1, 0) is 'b' and Tile(0, 1) is 'e'.
  FakeBoard board{{"abcd", "efgh", "ijkl", "mnop"}};
  FingerReleasedEvent released;
  // Has to come after `board` and `released`, because it is constructed from both.
  CurrentSelectingWordModel selection{board, released};

  using Notes = std::vector<std::string>;
};

// Each sector includes its lower bound and excludes its upper one: 22.4 is still TOP, 22.5 is
// already TOP_RIGHT. TOP straddles the wrap, so angles from 337.5 up to 360 belong to it as well
// as those from 0 to 22.5.
TEST(SelectionDirection, EachDirectionOwnsTheFortyFiveDegreesAroundItsOwnAngle) {
  struct Case {
    float angle;
    WordDirection expected;
  };
  for (const Case c :
       {Case{0, WordDirection::TOP}, Case{22.4f, WordDirection::TOP}, Case{22.5f, WordDirection::TOP_RIGHT},
        Case{67.4f, WordDirection::TOP_RIGHT}, Case{67.5f, WordDirection::RIGHT}, Case{180, WordDirection::BOTTOM},
        Case{247.5f, WordDirection::LEFT}, Case{337.4f, WordDirection::TOP_LEFT}, Case{337.5f, WordDirection::TOP},
        Case{350, WordDirection::TOP}, Case{359.99f, WordDirection::TOP}, Case{360, WordDirection::TOP}}) {
    EXPECT_EQ(CurrentSelectingWordModel::GetDirectionFromAngle(c.angle), c.expected) << c.angle;
  }
}

// Screen y points up, so a finger 100 above the root is at 0 degrees and one 100 to the right is
// at 90. To the left the result is 270 rather than -90, since the sectors are defined on positive
// angles.
TEST(SelectionDirection, TheFingerAngleStartsStraightUpAndGrowsClockwise) {
  const Vector2 root{50, 50};
  EXPECT_FLOAT_EQ(CurrentSelectingWordModel::GetAngleFromCenter(root, {50, 150}), 0);
  EXPECT_FLOAT_EQ(CurrentSelectingWordModel::GetAngleFromCenter(root, {150, 50}), 90);
  EXPECT_FLOAT_EQ(CurrentSelectingWordModel::GetAngleFromCenter(root, {50, -50}), 180);
  EXPECT_FLOAT_EQ(CurrentSelectingWordModel::GetAngleFromCenter(root, {-50, 50}), 270);
  EXPECT_NEAR(CurrentSelectingWordModel::GetAngleFromCenter(root, {150, 150}), 45, 1e-4);
}

// The order of these calls matters. Steps 0 to 7 give step * -45, so 7 gives -315 and 2 gives -90;
// the out-of-range 9 and -1 then repeat the -90 of the last valid call.
TEST(SelectionDirection, RotationIsMinusFortyFiveDegreesPerStepAndRemembersTheLastValue) {
  EXPECT_FLOAT_EQ(CurrentSelectingWordModel::GetRotationByDirection(0), 0);
  EXPECT_FLOAT_EQ(CurrentSelectingWordModel::GetRotationByDirection(7), -315);
  EXPECT_FLOAT_EQ(CurrentSelectingWordModel::GetRotationByDirection(2), -90);
  EXPECT_FLOAT_EQ(CurrentSelectingWordModel::GetRotationByDirection(9), -90);
  EXPECT_FLOAT_EQ(CurrentSelectingWordModel::GetRotationByDirection(-1), -90);
}

TEST_F(SelectionTest, AFingerOnTheRootSelectsTheRootOnly) {
  selection.StartConnectTile(board.Tile(1, 1));
  // The returned tile is the neighbour in the dragged direction, even though a distance of 0
  // selects nothing beyond the root. The selected end is what GetLastTile reports.
  EXPECT_EQ(selection.OnConnectingTiles(WordDirection::TOP, 0, board.Tile(1, 1)), board.Tile(1, 0));
  EXPECT_EQ(selection.CurrentWord(), "f");
  // The selection starts out facing TOP, so this drag changes no direction and the root is
  // selected with its sound.
  EXPECT_EQ(board.Tile(1, 1)->notes, (Notes{"select 1"}));
  EXPECT_EQ(selection.GetLastTile(), board.Tile(1, 1));
}

TEST_F(SelectionTest, DraggingBackDropsTheFarTileWithTheStepSound) {
  FakeTile* root = board.Tile(0, 0);
  selection.StartConnectTile(root);
  (void)selection.OnConnectingTiles(WordDirection::RIGHT, 0, root);  // TOP → RIGHT: a change of direction
  // The turn to RIGHT reselected the root silently; clearing the notes leaves only the calls made
  // by the longer drag that follows.
  board.ClearNotes();
  (void)selection.OnConnectingTiles(WordDirection::RIGHT, 210, root);
  // Centres lie at 100, 200 and 300 along the row, and a tile counts from 50 before its centre. At
  // 210 the third tile is in, while the fourth would need 250.
  EXPECT_EQ(selection.CurrentWord(), "abc");
  EXPECT_EQ(board.Tile(1, 0)->notes, (Notes{"select 2"}));
  EXPECT_EQ(board.Tile(2, 0)->notes, (Notes{"select 3"}));

  board.ClearNotes();
  (void)selection.OnConnectingTiles(WordDirection::RIGHT, 120, root);
  EXPECT_EQ(selection.CurrentWord(), "ab");
  // At 120 the third tile, which needs 150, drops out. Only that tile is told, with the two that
  // remain; the others get no second call.
  EXPECT_EQ(board.Tile(2, 0)->notes, (Notes{"step back WRONG_WORD 2"}));
  EXPECT_TRUE(board.Tile(1, 0)->notes.empty());
  EXPECT_TRUE(root->notes.empty());
}

// A turn rebuilds the selection: all the old tiles are deselected, then the new run is selected
// from the root. The root therefore appears in both halves, and the order of its notes shows that
// clearing comes first.
TEST_F(SelectionTest, ANewDirectionClearsSilentlyAndReselectsFromTheRootWithoutSounds) {
  FakeTile* root = board.Tile(0, 0);
  selection.StartConnectTile(root);
  (void)selection.OnConnectingTiles(WordDirection::RIGHT, 210, root);
  board.ClearNotes();

  (void)selection.OnConnectingTiles(WordDirection::BOTTOM_RIGHT, 150, root);
  EXPECT_EQ(selection.Direction(), WordDirection::BOTTOM_RIGHT);
  // The first diagonal centre is about 141 from the root and the next about 283, so a distance of
  // 150 reaches just one step, to 'f'.
  EXPECT_EQ(selection.CurrentWord(), "af");
  EXPECT_EQ(root->notes, (Notes{"deselect WRONG_WORD", "select 1 silent"}));
  EXPECT_EQ(board.Tile(1, 0)->notes, (Notes{"deselect WRONG_WORD"}));
  EXPECT_EQ(board.Tile(2, 0)->notes, (Notes{"deselect WRONG_WORD"}));
  EXPECT_EQ(board.Tile(1, 1)->notes, (Notes{"select 2 silent"}));
}

TEST_F(SelectionTest, ATileCountsOnceTheFingerIsWithinHalfATileOfItsCentre) {
  // Tiles are 100 wide; the finger sits on the straight line from the root, `short` units before the centre of
  // the tile `reach` steps away (negative: past it).
  struct Case {
    int rootX, rootY;
    WordDirection direction;
    int reach;
    float shortOf;
    std::string word;
  };
  // Neighbouring centres on a diagonal are farther apart than on a row or column, so distances
  // there have to be scaled by the square root of two.
  const float diagonal = 100 * std::sqrt(2.0f);
  for (const Case& c : {
           Case{0, 0, WordDirection::RIGHT, 3, 4, "abcd"},         // UPO for UPON, before
           Case{0, 0, WordDirection::RIGHT, 3, 0, "abcd"},         // on the centre
           Case{0, 0, WordDirection::RIGHT, 2, -30, "abc"},        // past it, not yet near the next
           Case{0, 0, WordDirection::RIGHT, 3, 49, "abcd"},        // just inside half a tile
           Case{0, 0, WordDirection::RIGHT, 3, 51, "abc"},         // just outside it
           Case{3, 3, WordDirection::TOP, 3, 6, "plhd"},           // up
           Case{3, 0, WordDirection::LEFT, 2, 3, "dcb"},           // left
           Case{1, 0, WordDirection::BOTTOM, 3, 5, "bfjn"},        // down
           Case{0, 3, WordDirection::TOP_RIGHT, 3, 6, "mjgd"},     // a diagonal
           Case{3, 3, WordDirection::TOP_LEFT, 2, 0, "pkf"},       // a diagonal, on the centre
           Case{0, 0, WordDirection::BOTTOM_RIGHT, 1, -20, "af"},  // a diagonal, past the centre
       }) {
    // Directions are numbered clockwise from TOP at 0, which makes the diagonals the odd ones.
    const bool diagonalRun = static_cast<int>(c.direction) % 2 == 1;
    // Three steps to the right with 49 short gives 251 and takes the fourth tile; with 51 short it
    // gives 249 and stops at the third. The limit is 250, half a tile before the centre at 300.
    const float distance = static_cast<float>(c.reach) * (diagonalRun ? diagonal : 100) - c.shortOf;
    FakeTile* root = board.Tile(c.rootX, c.rootY);
    selection.StartConnectTile(root);
    (void)selection.OnConnectingTiles(c.direction, distance, root);
    EXPECT_EQ(selection.CurrentWord(), c.word) << EnumName(c.direction) << " " << c.reach << " short " << c.shortOf;
    // The cases share one selection object, so each ends with a release that empties it before the
    // next root is set.
    released.Invoke("", ConnectActionStatus::WRONG_WORD, selection.CurrentSelectedTiles());
  }
}

// A distance far beyond the board is cut at the last tile that exists, and that tile is returned.
// From 'j' at (1, 2), TOP_LEFT has one step to (0, 1), since the next would be column -1.
TEST_F(SelectionTest, DraggingPastTheEdgeKeepsTheSelectionAtTheEdgeTile) {
  FakeTile* root = board.Tile(1, 2);
  selection.StartConnectTile(root);
  EXPECT_EQ(selection.OnConnectingTiles(WordDirection::RIGHT, 5000, root), board.Tile(3, 2));
  EXPECT_EQ(selection.CurrentWord(), "jkl");
  EXPECT_EQ(selection.OnConnectingTiles(WordDirection::TOP_LEFT, 5000, root), board.Tile(0, 1));
  EXPECT_EQ(selection.CurrentWord(), "je");
}

// The hidden tile holds 'm'. The word for display must not give it away, while the word for
// checking must contain it, or a hidden word could not be found.
TEST_F(SelectionTest, HiddenLettersShowAsQuestionMarksButAreCheckedWithTheirRealLetters) {
  board.Tile(0, 3)->GetBoardTileModel().OnHidden();
  FakeTile* root = board.Tile(0, 3);
  selection.StartConnectTile(root);
  (void)selection.OnConnectingTiles(WordDirection::TOP, 240, root);
  EXPECT_EQ(selection.CurrentWord(), "?ie");
  EXPECT_EQ(selection.CurrentWordRevealHiddenChar(), "mie");
}

TEST_F(SelectionTest, TheFingerReleaseShowsTheOutcomeOnEveryTileAndEmptiesTheSelection) {
  FakeTile* root = board.Tile(0, 0);
  selection.StartConnectTile(root);
  (void)selection.OnConnectingTiles(WordDirection::TOP, 0, root);
  (void)selection.OnConnectingTiles(WordDirection::BOTTOM, 110, root);
  board.ClearNotes();
  // A copy, taken before the release: the event empties the selection's own list.
  const std::vector<ISelectableTile*> selected = selection.CurrentSelectedTiles();
  released.Invoke(selection.CurrentWordRevealHiddenChar(), ConnectActionStatus::CORRECT_WORD, selected);
  // One note per tile: the release reports the outcome once and does not also step back through
  // the tiles.
  EXPECT_EQ(root->notes, (Notes{"deselect CORRECT_WORD"}));
  EXPECT_EQ(board.Tile(0, 1)->notes, (Notes{"deselect CORRECT_WORD"}));
  EXPECT_TRUE(selection.CurrentSelectedTiles().empty());
  EXPECT_EQ(selection.RootTile(), nullptr);
  EXPECT_EQ(selection.GetLastTile(), nullptr);
  EXPECT_EQ(selection.CurrentWord(), "");
}

// Two boards can hold selections at the same time, each bound to its own release event. Letting go
// on one must leave the word and the tiles of the other as they were.
TEST_F(SelectionTest, ASelectionLetsGoOnlyOnItsOwnBoardsRelease) {
  FakeBoard otherBoard{{"abcd", "efgh", "ijkl", "mnop"}};
  FingerReleasedEvent otherReleased;
  CurrentSelectingWordModel other{otherBoard, otherReleased};
  selection.StartConnectTile(board.Tile(0, 0));
  (void)selection.OnConnectingTiles(WordDirection::RIGHT, 200, board.Tile(0, 0));
  other.StartConnectTile(otherBoard.Tile(0, 0));
  board.ClearNotes();

  otherReleased.Invoke(other.CurrentWordRevealHiddenChar(), ConnectActionStatus::WRONG_WORD,
                       other.CurrentSelectedTiles());
  EXPECT_TRUE(other.CurrentSelectedTiles().empty());
  EXPECT_EQ(selection.CurrentWord(), "abc");
  EXPECT_TRUE(board.Tile(0, 0)->notes.empty());

  released.Invoke(selection.CurrentWordRevealHiddenChar(), ConnectActionStatus::WRONG_WORD,
                  selection.CurrentSelectedTiles());
  EXPECT_EQ(selection.CurrentWord(), "");
  EXPECT_EQ(board.Tile(0, 0)->notes, (Notes{"deselect WRONG_WORD"}));
}

TEST_F(SelectionTest, TilesByDirectionStopAtTheEdgeOrAfterTheAskedLength) {
  std::vector<ISelectableTile*> tiles{board.Tile(3, 3)};
  // The output vector is replaced, not extended: the tile at (3, 3) put in beforehand is gone.
  // Three tiles are asked for, but only two exist from (2, 0) to the edge.
  selection.GetTilesByDirection(board.Tile(2, 0), WordDirection::RIGHT, 3, tiles);
  EXPECT_EQ(tiles, (std::vector<ISelectableTile*>{board.Tile(2, 0), board.Tile(3, 0)}));
  selection.GetTilesByDirection(board.Tile(0, 0), WordDirection::BOTTOM_RIGHT, 2, tiles);
  EXPECT_EQ(tiles, (std::vector<ISelectableTile*>{board.Tile(0, 0), board.Tile(1, 1)}));
  // A length of zero or less means no limit: from (0, 3) upwards the run takes all four tiles of
  // the column.
  for (int length : {-1, 0}) {
    selection.GetTilesByDirection(board.Tile(0, 3), WordDirection::TOP, length, tiles);
    EXPECT_EQ(tiles.size(), 4u) << length;
  }
}

}  // namespace
}  // namespace wg
