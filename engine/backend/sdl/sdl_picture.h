// Pictures through SDL: rendering a frame to a software surface, PNG files in and out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/scene/bitmap.h"

namespace wg {

class Engine;

namespace SdlPicture {
// Draws the engine's current frame at width × height (the canvas is scaled to fit, letterboxed).
[[nodiscard]] Bitmap RenderOffscreen(Engine& engine, int width, int height);
[[nodiscard]] bool SavePng(const Bitmap& bitmap, const std::filesystem::path& path);
[[nodiscard]] std::optional<Bitmap> LoadPng(const std::filesystem::path& path);
// A picture file's bytes (PNG) as straight-alpha RGBA, else nullopt.
[[nodiscard]] std::optional<Bitmap> DecodePng(const std::vector<uint8_t>& bytes);
// Makes Bitmap::Decode use DecodePng.
void InstallDecoder();
}  // namespace SdlPicture

}  // namespace wg
