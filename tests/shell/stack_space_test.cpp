// The word-stack board fills the room between the word panel and the boost panel in the real game screen:
// its tiles are as large as the room allows (at most the look's largest), it stands centred in it, and a
// finger's drag finds the letters under it at that scale. For the smallest and largest boards the shipped
// levels build, on 16:9 and 19.5:9 screens (where the panels move into the bands the smaller level leaves)
// and under a top inset. With pictures.
#include <algorithm>
#include <string>
#include <vector>

#include "core/word_search_utils.h"
#include "engine/platform/screen.h"
#include "shell/screens/game_screen_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "tests/wordstack/view/word_stack_view_fixture.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/boost/boost_view_model.h"
#include "ui/look.h"
#include "wordstack/model/word_stack_game_manager.h"
#include "wordstack/view/word_stack_look.h"
#include "wordstack/view/ws_connecting_word_view_model.h"
#include "wordstack/view/ws_main_word_item_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg::test {
namespace {

struct Span {
  float low = 1e9f, high = -1e9f;
  void Add(float a, float b) { low = std::min({low, a, b}), high = std::max({high, a, b}); }
};
struct Extent {
  Span x, y;
  void Add(const Node& node) {
    const Rect r = CanvasRectOf(node);
    x.Add(r.x, r.x + r.width);
    y.Add(r.y, r.y + r.height);
  }
};

class StackSpaceTest : public ShellTest {
 protected:
  void TearDown() override {
    ShellTest::TearDown();
    ScreenInfo::Current().Set(1080, 1920);
  }
  WordStackGameViewModel* OpenStack() {
    LaunchPastConsent();
    TapNode("WordStackButton");
    host.StepSeconds(4);
    PutAwayPopups();
    return GameScreenViewModel::Instance() ? GameScreenViewModel::Instance()->WordStack() : nullptr;
  }
  // A board of `width` × `height`, every cell a letter, the floor row opening with the listed "cab".
  void StartBoard(WordStackGameViewModel& game, int width, int height) {
    const std::string letters = "defghijklmnop";
    std::vector<std::string> rows(static_cast<size_t>(height), letters.substr(0, static_cast<size_t>(width)));
    rows[0] = ("cab" + letters).substr(0, static_cast<size_t>(width));
    game.StartLevel(MakeStackLevel({"cab"}, rows), std::nullopt, services->dictionary.get(), services->random);
    host.StepSeconds(4);
  }
  // A room's edge given in the controller's units, on the canvas.
  static float OnCanvas(const WordStackGameViewModel& game, float y) {
    return game.GetNode()->WorldMatrix().Apply({0, y}).y;
  }
};

TEST_F(StackSpaceTest, TheBoardTakesAllTheRoomItMayAndStandsCentredInItForTheShippedExtremes) {
  // The smallest, the widest-lowest, the narrowest-tallest and the largest boards the shipped levels build.
  struct Board {
    int width, height;
  };
  const Board boards[] = {{4, 3}, {3, 5}, {7, 3}, {3, 6}, {10, 5}, {6, 13}, {10, 13}};
  struct Shape {
    int width, height;
    float inset;
    const char* name;
  };
  for (const Shape shape :
       {Shape{1080, 1920, 0, "16x9"}, Shape{1080, 2340, 0, "19.5x9"}, Shape{1080, 1920, 90, "inset"}}) {
    SCOPED_TRACE(shape.name);
    ScreenInfo::Current().Set(shape.width, shape.height);
    ScreenInfo::Current().safeArea =
        Rect{0, shape.inset, static_cast<float>(shape.width), static_cast<float>(shape.height) - shape.inset};
    WordStackGameViewModel* game = OpenStack();
    ASSERT_NE(game, nullptr);
    for (const Board b : boards) {
      const std::string name = std::to_string(b.width) + "x" + std::to_string(b.height);
      SCOPED_TRACE(name);
      StartBoard(*game, b.width, b.height);
      WSLetterBoardViewModel* board = game->Board();
      ASSERT_EQ(board->BoardWidth(), b.width);
      ASSERT_EQ(board->BoardHeight(), b.height);
      Extent tiles, words, boosts;
      for (WSLetterTileViewModel* tile : board->Tiles()) tiles.Add(*tile->GetNode());
      for (WSMainWordItemViewModel* item : game->WordPanel()->Items()) words.Add(*item->GetNode());
      for (BoostItemViewModel* item : GameScreenViewModel::Instance()->BoostPanel()->boostItemViewModels)
        boosts.Add(*item->GetNode());
      const Rect bubble = CanvasRectOf(*game->ConnectingWordViewModel()->GetNode());
      const Rect corner = CanvasRectOf(*board->Tile(0, 0)->GetNode());
      const float pitch = CanvasRectOf(*board->Tile(1, 0)->GetNode()).x - corner.x;
      EXPECT_NEAR(CanvasRectOf(*board->Tile(0, 1)->GetNode()).y - corner.y, pitch, 0.1f);

      // As large as the room allows: the look's largest tile, or the width between the margins, or the
      // height with a row kept for a shuffle that makes the board one higher.
      const float toCanvas = CanvasRectOf(*game->GetNode()).width / Engine::kCanvasWidth;
      const float canvasWidth =
          std::min(WordSearch::Utils::CalculateCanvasWidthBaseScreenHeight(), Engine::kCanvasWidth);
      const float roomWidth = canvasWidth - 2 * Look::kSideMargin;
      const float roomBottom = OnCanvas(*game, board->RoomBottom());
      const float roomTop = OnCanvas(*game, board->RoomTop());
      const float roomHeight = static_cast<float>(board->GridMaxHeight()) * toCanvas;
      const int rows = std::min(WSLetterBoardManager::MAX_BOARD_HEIGHT, b.height + 1);
      const float fits = std::min({WordStackLook::kLargestTile, roomWidth / static_cast<float>(b.width),
                                   roomHeight / static_cast<float>(rows)});
      EXPECT_NEAR(pitch, fits, 1.0f) << "room " << roomWidth << " x " << roomHeight;
      EXPECT_GE(pitch, std::min(Look::kMinTouchTarget, fits) - 0.5f);

      // Centred across; centred up and down unless the shuffle's row needs the room above.
      EXPECT_NEAR(tiles.x.low + tiles.x.high, 0, 1.0f);
      const float below = tiles.y.low - roomBottom;
      const float above = roomBottom + roomHeight - tiles.y.high;
      EXPECT_GE(below, -0.5f);
      const float shuffleRow = pitch * static_cast<float>(rows - b.height);  // none at the tallest board
      EXPECT_GE(above, shuffleRow - 0.5f);
      if (above - shuffleRow > 1.0f) {
        EXPECT_NEAR(below, above, 1.0f) << "not centred";
      }

      // The word panel, then the letters' bubble, then the board, then the boost panel, each clear of the next.
      EXPECT_LE(roomTop, bubble.y + 0.5f);
      EXPECT_LT(bubble.y + bubble.height, words.y.low);
      EXPECT_LT(tiles.y.high, bubble.y);
      EXPECT_GT(tiles.y.low, boosts.y.high);
      // Under the top bar's title and over the advertisement banner, on a tall screen too.
      EXPECT_LE(words.y.high, CanvasRectOf(*Node::Find("Title")).y);
      const Rect banner = CanvasRectOf(*Node::Find("Banner"));
      EXPECT_GE(boosts.y.low, banner.y + banner.height);
      EXPECT_LE(boosts.y.low, banner.y + banner.height + 60) << "a band left empty over the banner";
      EXPECT_GE(words.y.high, CanvasRectOf(*Node::Find("Title")).y - 120) << "a band left empty under the bar";
      EXPECT_GE(tiles.x.low, -canvasWidth / 2 + Look::kSideMargin - 0.5f);
      EXPECT_LE(tiles.x.high, canvasWidth / 2 - Look::kSideMargin + 0.5f);
      EXPECT_TRUE(SaveAtBothSizes(host, "stack_space", name + "_" + shape.name));
    }
    TapNode("HomeButton");
    host.StepSeconds(1);
  }
}

TEST_F(StackSpaceTest, AFingersDragFindsTheLettersUnderItAtTheLargestAndTheSmallestScale) {
  WordStackGameViewModel* game = OpenStack();
  ASSERT_NE(game, nullptr);
  // The shipped first level, as the player meets it: a listed word dragged tile to tile is found.
  const auto info = game->Manager()->LetterBoardManager().CheatSolveOneWord();
  ASSERT_TRUE(info);
  WSLetterBoardViewModel* board = game->Board();
  const auto centre = [&](Vector2Int cell) { return board->Tile(cell.x, cell.y)->GetNode()->LayoutPosition(); };
  Drag(centre(info->Positions.front()), centre(info->Positions.back()));
  EXPECT_EQ(board->State(), WSLetterBoardViewModel::PuzzleBoardState::DESTROY_GEMS);
  host.StepSeconds(3);
  // Boards at the look's largest tile and at the smallest the room allows.
  for (const auto& [width, height] : {std::pair{4, 3}, std::pair{10, 13}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    StartBoard(*game, width, height);
    ASSERT_EQ(board->State(), WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE);
    const Rect last = CanvasRectOf(*board->Tile(2, 0)->GetNode());
    // A drag that ends past the word's last tile, on the next one, reads one letter more: no word.
    Drag(centre({0, 0}), centre({3, 0}));
    EXPECT_EQ(board->State(), WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE);
    host.StepSeconds(1);
    // Held over the word: the letters' bubble shows it above the board, clear of every tile.
    const auto pixel = [](Vector2 at) {
      return Vector2{at.x + Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2 - at.y};
    };
    host.PointerDown(pixel(centre({0, 0})));
    host.Step();
    for (int i = 1; i <= 6; ++i) {
      host.PointerMove(pixel(centre({0, 0}) + (centre({2, 0}) - centre({0, 0})) * (static_cast<float>(i) / 6)));
      host.Step();
    }
    host.StepSeconds(0.3f);
    ASSERT_EQ(game->ConnectingWordViewModel()->WordText()->Text(), "CAB");
    const Rect bubble = CanvasRectOf(*game->ConnectingWordViewModel()->Bubble());
    EXPECT_GT(bubble.width, 0);
    for (WSLetterTileViewModel* tile : board->Tiles())
      EXPECT_FALSE(Overlap(bubble, CanvasRectOf(*tile->GetNode()), 0)) << "the bubble over " << tile->Letter();
    EXPECT_TRUE(
        SaveAtBothSizes(host, "stack_space", "dragging_" + std::to_string(width) + "x" + std::to_string(height)));
    host.PointerUp(pixel(centre({2, 0})));
    host.Step();
    EXPECT_EQ(board->State(), WSLetterBoardViewModel::PuzzleBoardState::DESTROY_GEMS);
    host.StepSeconds(3);
    // Again, ending near the last tile's edge rather than its centre: an edge of a tile counts as the tile.
    StartBoard(*game, width, height);
    Drag(centre({0, 0}), {last.x + last.width * 0.8f, last.y + last.height * 0.3f});
    EXPECT_EQ(board->State(), WSLetterBoardViewModel::PuzzleBoardState::DESTROY_GEMS);
    host.StepSeconds(3);
  }
}

}  // namespace
}  // namespace wg::test
