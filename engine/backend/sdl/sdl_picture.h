// Pictures through SDL: rendering a frame to a software surface, PNG files in and out.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/scene/bitmap.h"

namespace wg {

class Engine;

namespace SdlPicture {
// Draws the engine's current frame at width × height (the canvas is scaled to fit, letterboxed).
[[nodiscard]] Bitmap RenderOffscreen(Engine& engine, int width, int height);
[[nodiscard]] bool SavePng(const Bitmap& bitmap, const std::filesystem::path& path);
[[nodiscard]] std::optional<Bitmap> LoadPng(const std::filesystem::path& path);
}  // namespace SdlPicture

}  // namespace wg
