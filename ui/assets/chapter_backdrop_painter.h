// Draws the chapter backdrops in code: each chapter its own sky, palette and shapes (hills, clouds, waves,
// mountains, stars, petals, snow, leaves, lights, towers), under the game's soft vertical blue tint
// (or the dark theme's deep one).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/bitmap.h"
#include "ui/look.h"

namespace wg::ChapterBackdropPainter {

inline constexpr int kChapterCount = 10;
// The screen shows the picture over the whole canvas, 1920 high, cutting off what is wider than the canvas.
// Nothing lies beyond the canvas: the software renderer of the screenshots mis-clips a textured triangle that
// reaches far off the screen. Three canvas units a pixel: soft shapes stay smooth at both screen sizes and
// painting stays quick.
inline constexpr float kUnitsPerPixel = 3;
inline constexpr int kWidth = static_cast<int>(1080 / kUnitsPerPixel);
inline constexpr int kHeight = static_cast<int>(1920 / kUnitsPerPixel);
// A wider canvas gets a wider picture, painted in steps (a window dragged wider repaints now and then, not
// every frame) up to the widest screens; a canvas wider still has the widest one scaled up over it.
inline constexpr float kWidthStep = 360;
inline constexpr float kWidestPainted = 4680;
inline constexpr char kWidthMark = '@';

// "chapter_1" … "chapter_10", the light theme's.
const std::vector<std::string>& ChapterPictureNames();
// The picture of chapter 1 … kChapterCount in a theme: "chapter_N", or "chapter_N_dark" under the dark tint, so
// that each theme's is painted once and kept under its own name.
std::string PictureName(int chapter, Look::Theme theme);

// The width a picture for a canvas that wide is painted at: the portrait 1080 for a canvas up to that wide.
[[nodiscard]] float PaintedWidth(float canvasWidth);
// The name of that picture painted for a canvas that wide: the name itself up to the portrait width.
[[nodiscard]] std::string NameForCanvas(std::string_view name, float canvasWidth);

// The backdrop of chapter 1 … kChapterCount under the theme's tint, for a canvas that wide.
Bitmap PaintChapter(int chapter, Look::Theme theme = Look::Theme::Light, float canvasWidth = 1080);

// The picture of a name above (either theme's, with or without its width), else nullopt.
std::optional<Bitmap> Paint(std::string_view name);

}  // namespace wg::ChapterBackdropPainter
