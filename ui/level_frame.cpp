// The level's frame on a canvas of any shape.
#include "ui/level_frame.h"

#include <algorithm>

#include "ui/screen_layout.h"

namespace wg {

LevelFrame LevelFrame::Of(Vector2 canvas, float topBand, float bottomBand, float boostHeight) {
  LevelFrame frame;
  frame.landscape = ScreenLayout::IsLandscape(canvas);
  if (!frame.landscape) return frame;
  const Rect panel = ScreenLayout::LevelSidePanel(canvas);
  const float bottom = panel.y + bottomBand;
  // The board's square keeps clear of the banner's band across the canvas foot, as the side panel does.
  const Rect area = ScreenLayout::LevelBoardArea(canvas);
  const float floor = std::max(area.y, bottom + kGap);
  const float height = area.y + area.height - floor;
  const float side = std::max(0.0f, std::min(area.width, height));
  frame.board = {area.x, floor + (height - side) / 2, side, side};
  const float top = std::max(bottom, panel.y + panel.height - topBand);
  frame.side = {panel.x, bottom, panel.width, top - bottom};
  frame.boosts = {panel.x, bottom + kGap, panel.width, boostHeight};
  return frame;
}

float LevelFrame::SideScaleFor(float width) const {
  if (width <= 0) return 1;
  return std::clamp((side.width - 2 * kGap) / width, 1.0f, kLargestSideScale);
}

Rect LevelFrame::ColumnAboveBoosts() const {
  const float bottom = boosts.y + boosts.height + 2 * kGap;
  const float top = side.y + side.height;
  return {side.x, bottom, side.width, std::max(0.0f, top - bottom)};
}

}  // namespace wg
