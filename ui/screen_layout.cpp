// Where the screens go on a canvas of any shape.
#include "ui/screen_layout.h"

#include <algorithm>

namespace wg::ScreenLayout {

// Computes screen rectangles from the canvas size alone, without stored state. The side panel is
// derived from the board and the top bar from the side panel, so a change to the board's size
// moves all three.
bool IsLandscape(Vector2 canvas) { return canvas.x > canvas.y; }

Rect PortraitColumn(Vector2 canvas) {
  const float width = std::min(canvas.x, kPortraitWidth);
  return {-width / 2, -canvas.y / 2, width, canvas.y};
}

Rect LevelBoardArea(Vector2 canvas) {
  if (!IsLandscape(canvas)) return PortraitColumn(canvas);
  // On a 2400 × 1920 canvas the height allows 1824 and the width 2400 - 144 - 1080 = 1176, so the
  // side is 1176 and the panel gets exactly 1080.
  const float side = std::max(0.0f, std::min(canvas.y - 2 * kMargin, canvas.x - 3 * kMargin - kSidePanelMinWidth));
  return {-canvas.x / 2 + kMargin, -side / 2, side, side};
}

Rect LevelSidePanel(Vector2 canvas) {
  if (!IsLandscape(canvas)) return PortraitColumn(canvas);
  const Rect board = LevelBoardArea(canvas);
  const float left = board.x + board.width + kMargin;
  return {left, -canvas.y / 2, canvas.x / 2 - kMargin - left, canvas.y};
}

Rect TopBarColumn(Vector2 canvas, bool inLevel) {
  if (!inLevel || !IsLandscape(canvas)) return PortraitColumn(canvas);
  const Rect panel = LevelSidePanel(canvas);
  const float width = std::min(panel.width, kPortraitWidth);
  return {panel.x + (panel.width - width) / 2, -canvas.y / 2, width, canvas.y};
}

}  // namespace wg::ScreenLayout
