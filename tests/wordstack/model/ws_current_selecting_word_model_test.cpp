// The four-direction drag selection against stand-in tiles laid out one world unit apart.
#include "wordstack/model/ws_current_selecting_word_model.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace wg {
namespace {

using Dir = WSSelectionDirection;

// Records the calls the selection makes on a tile. Its world position equals its grid cell, so a
// finger at (2, 0) is exactly on the centre of the tile in column 2.
struct FakeTile : IWSLetterTile {
  FakeTile(int x, int y, char character) : letter(x, y, character) {}
  WSLetterModel letter;
  int selected = 0;
  // Counts OnDeselectedWithSound, the call a tile gets when it drops out of the selection while
  // the drag goes on.
  int deselectedQuietly = 0;
  // Statuses received when the finger is released, one entry per OnDeselected call.
  std::vector<ConnectActionStatus> released;
  [[nodiscard]] const WSLetterModel& LetterModel() const override { return letter; }
  [[nodiscard]] Vector2 WorldPosition() const override {
    return {static_cast<float>(letter.X()), static_cast<float>(letter.Y())};
  }
  // Tiles 0.9 units wide.
  [[nodiscard]] std::array<Vector2, 4> WorldCorners() const override {
    // The corners run clockwise from the bottom left, 0.45 from the centre, which leaves a gap of
    // 0.1 between neighbours.
    const Vector2 c = WorldPosition();
    return {Vector2{c.x - 0.45f, c.y - 0.45f}, Vector2{c.x - 0.45f, c.y + 0.45f}, Vector2{c.x + 0.45f, c.y + 0.45f},
            Vector2{c.x + 0.45f, c.y - 0.45f}};
  }
  void OnSelected(int, bool) override { ++selected; }
  void OnDeselectedWithSound(ConnectActionStatus, int) override { ++deselectedQuietly; }
  void OnDeselected(ConnectActionStatus status, WSSelectionDirection) override { released.push_back(status); }
};

// Rows drawn top first; '.' has no tile.
struct FakeBoard : IWSLetterTileBoard {
  // Owns the tiles. The model works with plain pointers to them, so a board has to outlive its
  // model; the tests declare it first.
  std::map<std::pair<int, int>, std::unique_ptr<FakeTile>> tiles;
  explicit FakeBoard(std::vector<std::string> rowsTopFirst) {
    const int height = static_cast<int>(rowsTopFirst.size());
    for (int row = 0; row < height; ++row) {
      // The grid counts rows from the floor: with three rows drawn, row 0 becomes y = 2 and row 2
      // becomes y = 0.
      const int y = height - 1 - row;
      for (int x = 0; x < static_cast<int>(rowsTopFirst[row].size()); ++x) {
        const char c = rowsTopFirst[row][x];
        if (c != '.') tiles[{x, y}] = std::make_unique<FakeTile>(x, y, c);
      }
    }
  }
  [[nodiscard]] IWSLetterTile* GetWSLetterTileViewModelByPos(int x, int y) const override { return Tile(x, y); }
  [[nodiscard]] FakeTile* Tile(int x, int y) const {
    const auto it = tiles.find({x, y});
    // A gap and a cell beyond the edge look the same to the caller: both give null.
    return it == tiles.end() ? nullptr : it->second.get();
  }
};

// A sector includes its lower bound and excludes its upper one: 45 is already RIGHT and 135
// already BOTTOM. TOP wraps around zero, covering 315 up to 360 and 0 up to 45.
TEST(WSCurrentSelectingWordModel, SectorsOfTheAngle) {
  struct Case {
    float angle;
    Dir direction;
  };
  for (const auto& c : std::vector<Case>{{0, Dir::TOP},
                                         {44, Dir::TOP},
                                         {44.99f, Dir::TOP},
                                         {45, Dir::RIGHT},
                                         {134.9f, Dir::RIGHT},
                                         {135, Dir::BOTTOM},
                                         {224.9f, Dir::BOTTOM},
                                         {225, Dir::LEFT},
                                         {314.9f, Dir::LEFT},
                                         {315, Dir::TOP},
                                         {359.9f, Dir::TOP}}) {
    EXPECT_EQ(WSCurrentSelectingWordModel::GetDirectionByAngle(c.angle), c.direction) << c.angle;
  }
}

// The angle is measured from the root tile's centre, so a selection has to be started first. A
// finger to the left gives 270, not -90, which keeps the result within the ranges the sector
// lookup expects.
TEST(WSCurrentSelectingWordModel, AngleIsClockwiseFromStraightUp) {
  FakeBoard board({"a"});
  WSCurrentSelectingWordModel model(board);
  model.StartConnectTile(board.Tile(0, 0));
  EXPECT_NEAR(model.GetAngelBetweenRootTile({0, 3}), 0, 1e-4);
  EXPECT_NEAR(model.GetAngelBetweenRootTile({3, 0}), 90, 1e-4);
  EXPECT_NEAR(model.GetAngelBetweenRootTile({0, -3}), 180, 1e-4);
  EXPECT_NEAR(model.GetAngelBetweenRootTile({-3, 0}), 270, 1e-4);
  EXPECT_NEAR(model.GetAngelBetweenRootTile({1, 1}), 45, 1e-4);
}

// Follows one drag through all its stages on the same model, so each step depends on the selection
// left by the one before.
TEST(WSCurrentSelectingWordModel, GrowsShrinksAndRestartsOnAnotherSector) {
  FakeBoard board({"t..", "a..", "cow"});
  WSCurrentSelectingWordModel model(board);
  model.StartConnectTile(board.Tile(0, 0));
  EXPECT_TRUE(model.IsConnectingWord());
  model.DoUpdate({0.1f, 2.0f});  // up: reaches the bottom edge of row 2
  EXPECT_EQ(model.Direction(), Dir::TOP);
  EXPECT_EQ(model.CurrentWord(), "cat");
  EXPECT_EQ(model.GetCurrentSelectedTilesPos(), (std::vector<Vector2Int>{{0, 0}, {0, 1}, {0, 2}}));
  // The centre of row 2 is now 1.0 beyond the finger, more than half a tile (0.45), so 't' is
  // dropped while 'a' stays.
  model.DoUpdate({0.0f, 1.0f});  // back toward the root
  EXPECT_EQ(model.CurrentWord(), "ca");
  EXPECT_EQ(board.Tile(0, 2)->deselectedQuietly, 1);
  model.DoUpdate({0.0f, 9.0f});  // past the top: the run ends at the board's edge
  EXPECT_EQ(model.CurrentWord(), "cat");
  // The finger is about 88 degrees from straight up, inside the RIGHT sector.
  model.DoUpdate({5.0f, 0.2f});  // into the right sector: only the root stays, then the run to the right
  EXPECT_EQ(model.Direction(), Dir::RIGHT);
  EXPECT_EQ(model.CurrentWord(), "cow");
  // One call in total: 'a' survived the earlier step back and left the selection at the change of
  // direction.
  EXPECT_EQ(board.Tile(0, 1)->deselectedQuietly, 1);
  // Releasing hands the status to the selected tiles and empties the word.
  model.OnFingerReleased(ConnectActionStatus::CORRECT_WORD, model.Direction());
  EXPECT_FALSE(model.IsConnectingWord());
  EXPECT_EQ(model.CurrentWord(), "");
  EXPECT_EQ(board.Tile(2, 0)->released, (std::vector<ConnectActionStatus>{ConnectActionStatus::CORRECT_WORD}));
  EXPECT_EQ(model.Direction(), Dir::RIGHT);  // kept for the next selection
}

// The finger is far past 'd', but letters behind a gap are not joined to the word.
TEST(WSCurrentSelectingWordModel, RunStopsAtTheFirstEmptyCell) {
  FakeBoard board({"ab.d"});
  WSCurrentSelectingWordModel model(board);
  model.StartConnectTile(board.Tile(0, 0));
  model.DoUpdate({10.0f, 0.0f});
  EXPECT_EQ(model.CurrentWord(), "ab");
  std::vector<IWSLetterTile*> run;
  // The run from 'd' ends at once, because x = 2 is empty.
  model.GetTilesByDirection(board.Tile(3, 0), Dir::LEFT, -1, run);
  EXPECT_EQ(run.size(), 1u);
  // The limit of 1 keeps 'b' out although it is next to 'a'. The vector is reused and its size
  // stays 1, so results of earlier calls do not add up.
  model.GetTilesByDirection(board.Tile(0, 0), Dir::RIGHT, 1, run);
  EXPECT_EQ(run.size(), 1u);
  // A value outside the four directions leaves one tile in the vector as well.
  model.GetTilesByDirection(board.Tile(0, 0), static_cast<Dir>(9), -1, run);
  EXPECT_EQ(run.size(), 1u);
}

// The tile's centre is 1.0 from the start and half its width is 0.45, so it comes into range at
// 0.55. The values 0.56 and 0.54 lie on either side, away from float rounding at the limit itself.
TEST(WSCurrentSelectingWordModel, RangeCountsWithinHalfATileOfTheCentre) {
  FakeBoard board({"ab"});
  const auto& tile = *board.Tile(1, 0);
  EXPECT_TRUE(WSCurrentSelectingWordModel::IsTileInDragRange(tile, {0, 0}, 0.56f));
  EXPECT_FALSE(WSCurrentSelectingWordModel::IsTileInDragRange(tile, {0, 0}, 0.54f));
  EXPECT_TRUE(WSCurrentSelectingWordModel::IsTileInDragRange(tile, {1, 0}, 0.0f));  // its own centre
}

TEST(WSCurrentSelectingWordModel, ADragShortOfTheLastCentreByAFewPixelsStillTakesItsLetter) {
  // Tiles one unit apart and 0.9 wide: a finger 0.05 short of a centre is a few pixels on a phone.
  FakeBoard board({"abc", "def", "ghi"});
  struct Case {
    Vector2Int root;
    Vector2 finger;
    std::string word;
  };
  // A letter is taken once the finger is within 0.45 of its centre: the second letter from 0.55
  // along the run, the third from 1.55. So 1.95 takes three letters, 1.3 takes two and 0.54 takes
  // the root alone.
  for (const Case& c : {
           Case{{0, 0}, {1.95f, 0}, "ghi"},       // right, short
           Case{{0, 0}, {2.0f, 0}, "ghi"},        // right, on the centre
           Case{{0, 0}, {1.3f, 0}, "gh"},         // right, past the middle one only
           Case{{0, 0}, {1.0f - 0.46f, 0}, "g"},  // farther than half a tile short
           Case{{0, 0}, {0, 1.96f}, "gda"},       // up, short
           Case{{2, 2}, {2, 0.04f}, "cfi"},       // down, short
           Case{{2, 2}, {0.06f, 2}, "cba"},       // left, short
           Case{{2, 2}, {-0.3f, 2}, "cba"},       // left, past the edge
       }) {
    // A new model per case, so that no selection or direction carries over from the case before.
    WSCurrentSelectingWordModel model(board);
    model.StartConnectTile(board.Tile(c.root.x, c.root.y));
    model.DoUpdate(c.finger);
    EXPECT_EQ(model.CurrentWord(), c.word) << c.finger.x << ", " << c.finger.y;
  }
}

}  // namespace
}  // namespace wg
