// Draws a frame's draw list with an SDL renderer (a window's, or a software one on a surface).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/platform/vector.h"
#include "engine/scene/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace wg {

class SdlRenderer final : public Renderer {
 public:
  // Does not own the SDL renderer; must be destroyed before it.
  explicit SdlRenderer(SDL_Renderer* renderer);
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

 private:
  // The device copy of the texture, or of its halving `level` (0: the texture itself).
  SDL_Texture* TextureFor(const Texture& texture, size_t level);
  // The smallest halving still at least as large as the batch's largest triangle is drawn.
  [[nodiscard]] size_t LevelFor(const DrawList& list, const DrawBatch& batch) const;
  SDL_Renderer* _renderer;
  std::unordered_map<uint64_t, std::vector<SDL_Texture*>> _textures;  // by texture id, one a level
};

}  // namespace wg
