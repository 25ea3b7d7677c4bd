// Draws a frame's draw list with an SDL renderer (a window's, or a software one on a surface).
#pragma once

#include <cstdint>
#include <unordered_map>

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

 private:
  SDL_Texture* TextureFor(const Texture& texture);
  SDL_Renderer* _renderer;
  std::unordered_map<uint64_t, SDL_Texture*> _textures;
};

}  // namespace wg
