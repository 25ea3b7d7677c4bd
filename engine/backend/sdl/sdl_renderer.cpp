// SDL drawing of draw lists, with a device copy of each texture made on first use.
#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL.h>

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/texture.h"

namespace wg {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, texture] : _textures) SDL_DestroyTexture(texture);
}

SDL_Texture* SdlRenderer::TextureFor(const Texture& texture) {
  auto it = _textures.find(texture.Id());
  if (it != _textures.end()) return it->second;
  const Bitmap& pixels = texture.Pixels();
  SDL_Texture* t =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
  if (t == nullptr) {
    Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  _textures[texture.Id()] = t;
  return t;
}

void SdlRenderer::Draw(const DrawList& list) {
  for (uint64_t id : TextureReleases::Drain()) {
    auto it = _textures.find(id);
    if (it == _textures.end()) continue;
    SDL_DestroyTexture(it->second);
    _textures.erase(it);
  }
  const Color c = list.ClearColor();
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                         static_cast<Uint8>(c.b * 255), 255);
  SDL_RenderClear(_renderer);
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
  const int vertexCount = static_cast<int>(list.Vertices().size());
  for (const DrawBatch& batch : list.Batches()) {
    SDL_Texture* texture = batch.texture ? TextureFor(*batch.texture) : nullptr;
    SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, list.Indices().data() + batch.firstIndex,
                       batch.indexCount);
  }
}

void SdlRenderer::Present(const DrawList& list) {
  Draw(list);
  SDL_RenderPresent(_renderer);
}

}  // namespace wg
