// The screen's top inset (a notch, a status bar) in canvas units, which the top bar and what sits under it keep clear
// of.
#pragma once

namespace wg {

// Zero on desktop and in the browser; the safe area's top edge, in pixels from the top, scaled to the canvas.
[[nodiscard]] float TopInsetOnCanvas();

}  // namespace wg
