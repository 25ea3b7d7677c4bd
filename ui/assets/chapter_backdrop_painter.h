// Draws the chapter backdrops in code: each chapter its own sky, palette and shapes (hills, clouds, waves,
// mountains, stars, petals, snow, leaves, lights, towers), under the game's soft vertical blue tint.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/bitmap.h"

namespace wg::ChapterBackdropPainter {

inline constexpr int kChapterCount = 10;
// The screen stretches the picture this far past each edge of the 1080 × 1920 canvas (wider and taller
// screens see more of it), so the shapes that matter sit inside the canvas.
inline constexpr float kOverscanUnits = 400;
// Three canvas units a pixel: soft shapes stay smooth at both screen sizes and painting stays quick.
inline constexpr float kUnitsPerPixel = 3;
inline constexpr int kWidth = static_cast<int>((1080 + 2 * kOverscanUnits) / kUnitsPerPixel);
inline constexpr int kHeight = static_cast<int>((1920 + 2 * kOverscanUnits) / kUnitsPerPixel);

// "chapter_1" … "chapter_10".
const std::vector<std::string>& ChapterPictureNames();

// The backdrop of chapter 1 … kChapterCount.
Bitmap PaintChapter(int chapter);

// The picture of a name above, else nullopt.
std::optional<Bitmap> Paint(std::string_view name);

}  // namespace wg::ChapterBackdropPainter
