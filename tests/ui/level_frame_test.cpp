// A level's frame on canvases of each shape: the board's square clear of the banner's band, the side panel
// between the top bar's band and the banner's, the boost band at its foot, and the word panel's scale there.
#include "ui/level_frame.h"

#include <gtest/gtest.h>

#include "ui/screen_layout.h"

namespace wg {
namespace {

constexpr float kTop = 320;
constexpr float kBanner = 80;
constexpr float kBoosts = 170;

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f &&
         inner.x + inner.width <= outer.x + outer.width + 0.01f &&
         inner.y + inner.height <= outer.y + outer.height + 0.01f;
}

TEST(LevelFrame, ALandscapeFrameKeepsItsPartsInTheirAreasAndClearOfTheBands) {
  // 1280 × 720, a 4 : 3 tablet on its side (the board limited by the side panel's width), a window barely wider
  // than tall.
  for (const Vector2 canvas : {Vector2{3413.3f, 1920}, Vector2{2560, 1920}, Vector2{1930, 1920}}) {
    SCOPED_TRACE(canvas.x);
    const LevelFrame frame = LevelFrame::Of(canvas, kTop, kBanner, kBoosts);
    ASSERT_TRUE(frame.landscape);
    const Rect area = ScreenLayout::LevelBoardArea(canvas);
    const float bannerTop = -canvas.y / 2 + kBanner;
    EXPECT_FLOAT_EQ(frame.board.width, frame.board.height);
    EXPECT_TRUE(Inside(frame.board, area));
    EXPECT_GE(frame.board.y, bannerTop + LevelFrame::kGap - 0.01f);
    // As large as the square allows: the whole height above the banner, or the area's whole width.
    EXPECT_NEAR(frame.board.width, std::min(area.width, area.y + area.height - (bannerTop + LevelFrame::kGap)), 0.01f);
    const Rect panel = ScreenLayout::LevelSidePanel(canvas);
    EXPECT_TRUE(Inside(frame.side, panel));
    EXPECT_FLOAT_EQ(frame.side.y, bannerTop);
    EXPECT_FLOAT_EQ(frame.side.y + frame.side.height, canvas.y / 2 - kTop);
    EXPECT_TRUE(Inside(frame.boosts, frame.side));
    EXPECT_FLOAT_EQ(frame.boosts.height, kBoosts);
    const Rect column = frame.ColumnAboveBoosts();
    EXPECT_GE(column.y, frame.boosts.y + frame.boosts.height + LevelFrame::kGap);
    EXPECT_TRUE(Inside(column, frame.side));
  }
}

TEST(LevelFrame, PortraitCanvasesKeepTheTallLayout) {
  for (const Vector2 canvas : {Vector2{1080, 1920}, Vector2{886, 1920}, Vector2{1920, 1920}}) {
    SCOPED_TRACE(canvas.x);
    EXPECT_FALSE(LevelFrame::Of(canvas, kTop, kBanner, kBoosts).landscape);
  }
}

TEST(LevelFrame, TheWordPanelGrowsWithAWideSidePanelWithinItsBounds) {
  struct Case {
    float sideWidth, panelWidth, scale;
  };
  const Case cases[] = {
      {1068, 1020, 1.0f},                                  // just room for itself and its gaps
      {1200, 1020, (1200 - 2 * LevelFrame::kGap) / 1020},  // as wide as the side panel allows
      {1445, 1020, LevelFrame::kLargestSideScale},         // never past the largest
      {900, 1020, 1.0f},                                   // never smaller than itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sideWidth);
    LevelFrame frame;
    frame.landscape = true;
    frame.side = {0, 0, c.sideWidth, 1000};
    EXPECT_FLOAT_EQ(frame.SideScaleFor(c.panelWidth), c.scale);
  }
}

}  // namespace
}  // namespace wg
