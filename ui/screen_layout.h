// Where the screens go on a canvas of any shape. The canvas is always 1920 units high; a window wider than
// tall makes it wider than 1080. Home, popups, toasts and the level end stay in a portrait-wide column at the
// centre; a level in landscape puts its board on the left and its word list, timer and boosts on the right.
// Rectangles are in layout units from the canvas centre, y up (x, y is the lower left corner).
#pragma once

#include "engine/platform/vector.h"

namespace wg::ScreenLayout {

inline constexpr float kPortraitWidth = 1080;
inline constexpr float kMargin = 48;
// The right-hand column of a landscape level is never narrower than a portrait screen's content.
inline constexpr float kSidePanelMinWidth = 1080;

// Wider than tall.
[[nodiscard]] bool IsLandscape(Vector2 canvas);
// The portrait-wide column at the centre, the full height of the canvas (the whole canvas when narrower).
[[nodiscard]] Rect PortraitColumn(Vector2 canvas);
// A landscape level: the board's square on the left, as large as the height and the side panel allow,
// and the side panel filling the rest (both inside the margins). In portrait both are the portrait column.
[[nodiscard]] Rect LevelBoardArea(Vector2 canvas);
[[nodiscard]] Rect LevelSidePanel(Vector2 canvas);
// The column the top bar's contents sit in: over the side panel in a landscape level, else the portrait column.
[[nodiscard]] Rect TopBarColumn(Vector2 canvas, bool inLevel);

}  // namespace wg::ScreenLayout
