// Draws a frame's draw list with an SDL renderer (a window's, or a software one on a surface).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/sdl_scaled_copies.h"
#include "engine/platform/vector.h"
#include "engine/scene/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Rect;

namespace wg {

class SdlRenderer final : public Renderer {
 public:
  // Does not own the SDL renderer; must be destroyed before it. A software renderer draws upright rectangles
  // by a quicker path unless `trianglesOnly`.
  explicit SdlRenderer(SDL_Renderer* renderer, bool trianglesOnly = false);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Present(const DrawList& list) override;
  // Draws without presenting (for the software renderer, whose surface is read afterwards).
  void Draw(const DrawList& list);
  // Shows a canvas on the renderer's output: scaled to fill all of it when it has the output's shape (to
  // within a pixel), with no logical size, so that SDL leaves no pixel's bar at an edge and reports pointers
  // in the window's own coordinates; else letterboxed into it through SDL's logical size.
  static void FitCanvas(SDL_Renderer* renderer, Vector2 canvas);
  // How many pre-scaled pictures the software path keeps.
  [[nodiscard]] size_t ScaledCopyCount() const { return _scaledCopies.Count(); }

 private:
  // The device copy of the texture, or of its halving `level` (0: the texture itself).
  SDL_Texture* TextureFor(const Texture& texture, size_t level);
  // The smallest halving still at least as large as the batch's largest triangle is drawn.
  [[nodiscard]] size_t LevelFor(const DrawList& list, const DrawBatch& batch) const;
  // Every batch as triangles (the GPU renderers).
  void DrawTriangles(const DrawList& list);
  // The software renderer: upright one-colour rectangles as fills and unscaled copies of pre-scaled pictures,
  // the rest as triangles, in the list's order.
  void DrawRectangles(const DrawList& list);
  // One upright rectangle of one colour (texture coordinates u0, v0, u1, v1 at its top left and bottom right)
  // drawn at `target` (output pixels), of which only `visible` shows; false when it must be drawn as triangles.
  bool DrawUpright(const Texture* texture, const float (&uv)[4], SDL_Color color, const SDL_Rect& target,
                   const SDL_Rect& visible);

  SDL_Renderer* _renderer;
  bool _software = false;
  SdlScaledCopies _scaledCopies;
  // The software path's lists, kept from frame to frame so that a frame allocates nothing.
  std::unique_ptr<struct SoftwareFrame> _softwareFrame;
  std::unordered_map<uint64_t, std::vector<SDL_Texture*>> _textures;  // by texture id, one a level
};

}  // namespace wg
