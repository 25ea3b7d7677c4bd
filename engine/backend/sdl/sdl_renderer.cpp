// SDL drawing of draw lists, with a device copy of each texture made on first use.
#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/log.h"
#include "engine/scene/texture.h"

namespace wg {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");

namespace {
void DestroyAll(const std::vector<SDL_Texture*>& levels) {
  for (SDL_Texture* t : levels) {
    if (t != nullptr) SDL_DestroyTexture(t);
  }
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, levels] : _textures) DestroyAll(levels);
}

SDL_Texture* SdlRenderer::TextureFor(const Texture& texture, size_t level) {
  auto& levels = _textures[texture.Id()];
  if (levels.size() <= level) levels.resize(level + 1, nullptr);
  if (levels[level] != nullptr) return levels[level];
  const Bitmap& pixels = level == 0 ? texture.Pixels() : texture.Halvings()[level - 1];
  SDL_Texture* t =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
  if (t == nullptr) {
    Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  levels[level] = t;
  return t;
}

void SdlRenderer::FitCanvas(SDL_Renderer* renderer, Vector2 canvas) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  if (w <= 0 || h <= 0 || canvas.x <= 0 || canvas.y <= 0) return;
  const float scale = static_cast<float>(h) / canvas.y;
  if (std::fabs(canvas.x * scale - static_cast<float>(w)) < 1) {
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetScale(renderer, scale, scale);
    return;
  }
  SDL_RenderSetLogicalSize(renderer, static_cast<int>(std::lround(canvas.x)), static_cast<int>(std::lround(canvas.y)));
}

size_t SdlRenderer::LevelFor(const DrawList& list, const DrawBatch& batch) const {
  const Texture& texture = *batch.texture;
  if (texture.Halvings().empty()) return 0;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
  const auto& v = list.Vertices();
  const auto& idx = list.Indices();
  // Output pixels per texture pixel, from the areas of each triangle on screen and in the texture.
  float largest = 0;
  for (int i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
    const DrawVertex& a = v[idx[i]];
    const DrawVertex& b = v[idx[i + 1]];
    const DrawVertex& c = v[idx[i + 2]];
    const float screen = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * scaleX * scaleY;
    const float texels = std::fabs((b.u - a.u) * (c.v - a.v) - (c.u - a.u) * (b.v - a.v)) *
                         static_cast<float>(texture.Width()) * static_cast<float>(texture.Height());
    if (texels > 0) largest = std::max(largest, std::sqrt(screen / texels));
  }
  if (largest <= 0) return 0;
  size_t level = 0;
  while (level < texture.Halvings().size() && largest * 2 <= 1) {
    largest *= 2;
    ++level;
  }
  return level;
}

void SdlRenderer::Draw(const DrawList& list) {
  for (uint64_t id : TextureReleases::Drain()) {
    auto it = _textures.find(id);
    if (it == _textures.end()) continue;
    DestroyAll(it->second);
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
    SDL_Texture* texture = batch.texture ? TextureFor(*batch.texture, LevelFor(list, batch)) : nullptr;
    SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, list.Indices().data() + batch.firstIndex,
                       batch.indexCount);
  }
}

void SdlRenderer::Present(const DrawList& list) {
  Draw(list);
  SDL_RenderPresent(_renderer);
}

}  // namespace wg
