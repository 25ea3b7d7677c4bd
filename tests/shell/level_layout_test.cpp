// The level's layout rules in the real game screen: the quest button keeps clear of the word panel, the
// board, the word list and the top bar's own buttons in both game types and at both screen shapes; word-stack
// tiles sit at least a finger's target apart wherever the room allows it, for every board width the game
// ships; and the board keeps its gap above the boost panel in both game types. With pictures.
#include <algorithm>
#include <cstdio>

#include "engine/platform/screen.h"
#include "engine/scene/widgets.h"
#include "shell/screens/game_screen_view_model.h"
#include "tests/shell/daily_quest_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "tests/wordstack/view/word_stack_view_fixture.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/boost/boost_view_model.h"
#include "ui/look.h"
#include "ui/widgets/layout_helpers.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/main_words_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/word_stack_look.h"
#include "wordstack/view/ws_connecting_word_view_model.h"
#include "wordstack/view/ws_main_word_item_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg::test {
namespace {

bool Intersects(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b) {
  if (a.width <= 0 && a.height <= 0) return b;
  const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
  return {left, bottom, std::max(a.x + a.width, b.x + b.width) - left,
          std::max(a.y + a.height, b.y + b.height) - bottom};
}
std::string Show(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
         std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height));
}

class LevelLayoutTest : public DailyQuestShellTest {
 protected:
  void TearDown() override {
    DailyQuestShellTest::TearDown();
    ScreenInfo::Current().Set(1080, 1920);
  }
  // The word panel, the board and the boost buttons of the running level, as drawn on the canvas.
  struct LevelRects {
    Rect words, board, boosts;
  };
  static LevelRects Measure(GameType type) {
    LevelRects rects;
    GameScreenViewModel* screen = GameScreenViewModel::Instance();
    if (type == GameType::WORD_SEARCH) {
      WordSearchGameViewModel* game = screen->WordSearch();
      rects.words = CanvasRectOf(*game->mainWordsViewModel->GetNode()->FindChild("Wrapper"));
      // The board as drawn: its white face and the darker rim under it.
      Node* background = game->boardViewModel->GetNode()->FindChild("Background");
      rects.board = Union(CanvasRectOf(*background->FindChild("Face")), CanvasRectOf(*background->FindChild("Rim")));
    } else {
      WordStackGameViewModel* game = screen->WordStack();
      for (WSMainWordItemViewModel* item : game->WordPanel()->Items())
        rects.words = Union(rects.words, CanvasRectOf(*item->GetNode()));
      for (WSLetterTileViewModel* tile : game->Board()->Tiles())
        rects.board = Union(rects.board, CanvasRectOf(*tile->GetNode()));
    }
    for (BoostItemViewModel* item : screen->BoostPanel()->boostItemViewModels)
      rects.boosts = Union(rects.boosts, CanvasRectOf(*item->GetNode()));
    return rects;
  }
};

TEST_F(LevelLayoutTest, TheQuestButtonKeepsClearOfThePanelTheBoardAndTheBarInBothGamesAtBothScreenShapes) {
  struct Shape {
    int width, height;
    const char* name;
  };
  for (const Shape shape : {Shape{1080, 1920, "16x9"}, Shape{1080, 2340, "19.5x9"}}) {
    SCOPED_TRACE(shape.name);
    ScreenInfo::Current().Set(shape.width, shape.height);
    ClearSaved();
    LaunchWith(Quest(DailyQuestType::FIND_WORD, 1, DailyQuestStatus::IN_PROGRESS, kNow));
    for (const GameType type : {GameType::WORD_SEARCH, GameType::WORD_STACK}) {
      SCOPED_TRACE(type == GameType::WORD_SEARCH ? "word search" : "word stack");
      TapNode(type == GameType::WORD_SEARCH ? "LevelButton" : "WordStackButton");
      host.StepSeconds(4);
      ASSERT_TRUE(Button().IsShown());
      const Rect button = CanvasRectOf(*Button().button);
      const Rect ring = CanvasRectOf(*Button().button->FindChild("DailyQuestRingTrack"));
      const LevelRects level = Measure(type);
      for (const Rect& drawn : {button, ring}) {
        EXPECT_FALSE(Intersects(drawn, level.words)) << Show(drawn) << " over the word panel " << Show(level.words);
        EXPECT_FALSE(Intersects(drawn, level.board)) << Show(drawn) << " over the board " << Show(level.board);
      }
      Node* bar = TopBarViewModel::Instance()->GetNode()->FindChild("Bar");
      for (const char* name : {"HomeButton", "EnergyBar", "GoldBar", "BonusWordButton"})
        EXPECT_FALSE(Intersects(button, CanvasRectOf(*bar->FindChild(name)))) << name;
      // The title's text, centred in its row, ends before the button begins.
      Label* title = TopBarViewModel::Instance()->titleViewModel->_title;
      const Rect row = CanvasRectOf(*title->GetNode());
      EXPECT_LT(row.x + row.width / 2 + title->PreferredWidth() * row.width / title->GetNode()->Size().x / 2, button.x);
      // A finger's target, however small it is drawn.
      const float toCanvas = CanvasRectOf(*bar).width / bar->Size().x;
      EXPECT_GE(button.width, Look::kMinTouchTarget * toCanvas - 0.5f);
      EXPECT_GE(button.height, Look::kMinTouchTarget * toCanvas - 0.5f);
      EXPECT_TRUE(SaveAtBothSizes(
          host, "level_layout",
          std::string(type == GameType::WORD_SEARCH ? "search" : "stack") + "_quest_button_" + shape.name));
      GoHome();
    }
  }
}

// A word-stack board of `width` columns and `height` rows, every cell a letter, in the real game screen.
void StartStackBoard(GameServices& services, int width, int height) {
  const std::string letters = "abcdefghijklm";
  std::vector<std::string> rows(static_cast<size_t>(height), letters.substr(0, static_cast<size_t>(width)));
  GameScreenViewModel::Instance()->WordStack()->StartLevel(MakeStackLevel({"cab"}, rows), std::nullopt,
                                                           services.dictionary.get(), services.random);
}

TEST_F(LevelLayoutTest, WordStackTilesSitAFingersTargetApartWhereverTheRoomAllowsForEveryShippedWidth) {
  // Every width the shipped levels build, at a common height and at the tallest they reach.
  struct Case {
    int width, height;
  };
  const Case cases[] = {{3, 5},  {3, 6}, {4, 5}, {4, 11}, {5, 6},  {5, 12}, {6, 6},  {6, 13}, {7, 6},
                        {7, 13}, {8, 3}, {8, 7}, {8, 8},  {8, 13}, {9, 7},  {9, 13}, {10, 8}, {10, 13}};
  LaunchWith(std::nullopt);
  TapNode("WordStackButton");
  host.StepSeconds(4);
  PutAwayPopups();  // the day's quest
  WordStackGameViewModel* game = GameScreenViewModel::Instance()->WordStack();
  ASSERT_NE(game, nullptr);
  const float toCanvas = CanvasRectOf(*game->GetNode()).width / Engine::kCanvasWidth;  // the level is drawn scaled
  for (const Case c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    StartStackBoard(*services, c.width, c.height);
    host.StepSeconds(4);
    WSLetterBoardViewModel* board = game->Board();
    ASSERT_EQ(board->BoardWidth(), c.width);
    ASSERT_EQ(board->BoardHeight(), c.height);
    const Rect corner = CanvasRectOf(*board->Tile(0, 0)->GetNode());
    const float across = CanvasRectOf(*board->Tile(1, 0)->GetNode()).x - corner.x;
    const float up = CanvasRectOf(*board->Tile(0, 1)->GetNode()).y - corner.y;
    EXPECT_NEAR(across, up, 0.1f);
    // The room: between the side margins, and from the floor up to the letters' bubble less its gap, with
    // one row kept free for a shuffle that makes the board a row higher.
    const LevelRects level = Measure(GameType::WORD_STACK);
    const Rect bubble = CanvasRectOf(*game->ConnectingWordViewModel()->GetNode());
    const float roomWidth = Engine::kCanvasWidth - 2 * Look::kSideMargin;
    const float roomHeight = bubble.y - WordStackLook::kBubbleGap * toCanvas - level.board.y;
    const int rows = std::min(WSLetterBoardManager::MAX_BOARD_HEIGHT, c.height + 1);
    const float fits = std::min(roomWidth / static_cast<float>(c.width), roomHeight / static_cast<float>(rows));
    // A finger's target apart where the room holds it; where it cannot, as far apart as it allows.
    EXPECT_GE(across, std::min(Look::kMinTouchTarget, fits) - 0.5f) << "room for " << fits;
    EXPECT_LE(across, std::min(WordStackLook::kLargestTile, fits) + 0.5f) << "room for " << fits;
    EXPECT_GE(level.board.x, -Engine::kCanvasWidth / 2 + Look::kSideMargin - 0.5f);
    EXPECT_LE(level.board.x + level.board.width, Engine::kCanvasWidth / 2 - Look::kSideMargin + 0.5f);
    EXPECT_LE(level.board.y + up * static_cast<float>(rows), bubble.y + 0.5f);
    if ((c.width == 8 && c.height == 7) || (c.width == 10 && c.height == 13)) {
      EXPECT_TRUE(
          SaveAtBothSizes(host, "level_layout", "stack_" + std::to_string(c.width) + "x" + std::to_string(c.height)));
    }
  }
}

TEST_F(LevelLayoutTest, TheBoardKeepsTheLooksGapAboveTheBoostPanelInBothGames) {
  LaunchWith(std::nullopt);
  // The word-search boards of a small and a grown level, and a tall word-stack board.
  for (const int level : {9, 400}) {
    SCOPED_TRACE(level);
    ASSERT_EQ(services->account->MoveToLevel(level), StoreResult::OK);
    PutAwayPopups();  // the day's gift, at the grown level
    TapNode("LevelButton");
    host.StepSeconds(4);
    PutAwayPopups();
    const LevelRects rects = Measure(GameType::WORD_SEARCH);
    EXPECT_GE(rects.board.y - (rects.boosts.y + rects.boosts.height), 24.0f) << Show(rects.board) << Show(rects.boosts);
    EXPECT_TRUE(SaveAtBothSizes(host, "level_layout", "search_gap_level_" + std::to_string(level)));
    GoHome();
  }
  PutAwayPopups();
  TapNode("WordStackButton");
  host.StepSeconds(4);
  PutAwayPopups();
  ASSERT_NE(GameScreenViewModel::Instance(), nullptr);
  StartStackBoard(*services, 8, 13);
  host.StepSeconds(4);
  const LevelRects rects = Measure(GameType::WORD_STACK);
  EXPECT_GE(rects.board.y - (rects.boosts.y + rects.boosts.height), 24.0f) << Show(rects.board) << Show(rects.boosts);
}

}  // namespace
}  // namespace wg::test
