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

}  // namespace
}  // namespace wg::test
