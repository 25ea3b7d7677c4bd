// Pictures through SDL: rendering a frame to a software surface, PNG files in and out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/bitmap.h"
#include "engine/scene/draw_list.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace wg {

class Engine;
class SdlRenderer;

namespace SdlPicture {
// A software renderer drawing into a surface of its own, frame after frame (what it keeps, such as its
// pre-scaled pictures, lasts as long as it does).
class Offscreen {
 public:
  // `trianglesOnly` draws every polygon as triangles, as the GPU renderers are handed them.
  Offscreen(int width, int height, bool trianglesOnly = false);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;
  // The list drawn over black (the canvas scaled to fit, letterboxed); empty when the surface could not be made.
  [[nodiscard]] Bitmap Draw(const DrawList& list);
  [[nodiscard]] size_t ScaledCopyCount() const;

 private:
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<SdlRenderer> _draw;
};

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
