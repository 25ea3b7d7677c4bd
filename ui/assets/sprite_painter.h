// Draws the game's pictures in code: the general atlas icons and the wheel slices.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/bitmap.h"
#include "ui/look.h"

namespace wg::SpritePainter {

// "Hint-Icon", "Fire-Icon", "Shuffle-Icon", "Coin-Icon", "Bolt-Icon", "Music-Icon", "Music-Off", "SoundOn",
// "SoundOff", "popup_btn_89", "Tx_star_02", plus the button and panel pieces of the game's views.
const std::vector<std::string>& GeneralSpriteNames();
// "BIG_SLICE_60_BLUE", "_ORANGE", "_GREEN", "_PINK", "_YELLOW", "_RED".
const std::vector<std::string>& SliceSpriteNames();

// The picture of a name above or of a chapter backdrop (ChapterBackdropPainter), else nullopt, in the current
// theme or in `theme`.
std::optional<Bitmap> Paint(std::string_view name);
std::optional<Bitmap> Paint(std::string_view name, Look::Theme theme);
// Whether a name is painted differently in the dark theme (the panel face and the buttons' rims).
[[nodiscard]] bool IsThemed(std::string_view name);
// The name a painted picture is kept under: a themed one's differs by theme, so neither lingers in the other.
[[nodiscard]] std::string CacheKey(std::string_view name, Look::Theme theme);

}  // namespace wg::SpritePainter
