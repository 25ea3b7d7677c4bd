// Where a level's board and side panel go on canvases of each shape.
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

namespace wg {
namespace {

// Checks the rectangles ScreenLayout gives for a canvas size, in coordinates whose origin is the
// canvas centre, so a left edge is negative. On a landscape canvas the board, the side panel and
// three margins share the width; otherwise the board area and the top bar both fall back to the
// portrait column.
TEST(ScreenLayout, ALandscapeLevelHasASquareBoardLeftOfAPanelAtLeastPortraitWide) {
  struct Case {
    Vector2 canvas;
    float boardSide;
  };
  // 1280 × 720, a 4 : 3 tablet on its side, a window barely wider than tall.
  for (const Case& c : {Case{{3413.3f, 1920}, 1824}, Case{{2560, 1920}, 1336}, Case{{1930, 1920}, 706}}) {
    SCOPED_TRACE(c.canvas.x);
    const Rect board = ScreenLayout::LevelBoardArea(c.canvas);
    const Rect panel = ScreenLayout::LevelSidePanel(c.canvas);
    // At 2560 wide, 2560 - 1336 leaves 1224 for the panel and three margins, and 1930 - 706 leaves
    // the same 1224: the board gives way, not the panel.
    EXPECT_NEAR(board.width, c.boardSide, 0.5f);
    EXPECT_EQ(board.width, board.height);
    EXPECT_FLOAT_EQ(board.x, -c.canvas.x / 2 + ScreenLayout::kMargin);
    EXPECT_GE(panel.width, ScreenLayout::kSidePanelMinWidth - 0.5f);
    EXPECT_NEAR(panel.x, board.x + board.width + ScreenLayout::kMargin, 0.01f);
    EXPECT_NEAR(panel.x + panel.width, c.canvas.x / 2 - ScreenLayout::kMargin, 0.01f);
    const Rect bar = ScreenLayout::TopBarColumn(c.canvas, true);
    EXPECT_GE(bar.x, panel.x);
    EXPECT_LE(bar.x + bar.width, panel.x + panel.width + 0.01f);
  }
}

TEST(ScreenLayout, PortraitAndScreensOutsideALevelUseTheCentredColumn) {
  for (const Vector2 canvas : {Vector2{1080, 1920}, Vector2{886, 1920}, Vector2{1440, 1920}}) {
    SCOPED_TRACE(canvas.x);
    const Rect column = ScreenLayout::PortraitColumn(canvas);
    // 886 stays 886, while 1440 is cut to 1080.
    EXPECT_FLOAT_EQ(column.width, std::min(canvas.x, 1080.0f));
    EXPECT_FLOAT_EQ(column.x, -column.width / 2);
    EXPECT_EQ(ScreenLayout::LevelBoardArea(canvas), column);
    EXPECT_EQ(ScreenLayout::TopBarColumn(canvas, true), column);
  }
  // A landscape canvas, but `false` says no level is shown.
  const Rect home = ScreenLayout::TopBarColumn({3413, 1920}, false);
  EXPECT_FLOAT_EQ(home.width, 1080);
  EXPECT_FLOAT_EQ(home.x, -540);
}

}  // namespace
}  // namespace wg
