// Pre-scaled pictures for the software renderer.
#include "engine/backend/sdl/sdl_scaled_copies.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/scene/bitmap.h"

namespace wg {

// Mixes in every field that equality compares, so copies differing only in size, level or colour
// spread over the buckets; a field added to Key belongs here too.
size_t SdlScaledCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>()(k.texture);
  for (int v : {k.level, k.sourceX, k.sourceY, k.sourceWidth, k.sourceHeight, k.width, k.height})
    h = h * 1000003u ^ static_cast<size_t>(v);
  h = h * 1000003u ^ k.color;
  return h;
}

namespace {
// Multiplies each pixel of an RGBA32 surface by a colour (RGBA, one byte each from the top).
void Tint(SDL_Surface& surface, uint32_t color) {
  // RGBA32 keeps its bytes in memory as R, G, B, A on any machine, so byte x of a row takes factor
  // x % 4.
  const uint32_t mul[4] = {color >> 24, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF};
  for (int y = 0; y < surface.h; ++y) {
    auto* p = static_cast<uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
    // Adding 127 rounds to nearest: 200 times 200 is 40000, which gives 157 where plain division
    // would give 156.
    for (int x = 0; x < surface.w * 4; ++x) p[x] = static_cast<uint8_t>((p[x] * mul[x % 4] + 127) / 255);
  }
}
}  // namespace

// Must run while the SDL renderer still exists, since destroying a renderer frees its textures as
// well.
SdlScaledCopies::~SdlScaledCopies() {
  for (auto& [key, copy] : _copies) SDL_DestroyTexture(copy.texture);
}

// The cache keeps ownership of the returned texture: a later Get that evicts, Release or EndFrame
// may destroy it, so callers should ask again rather than hold the pointer. A failure is not
// remembered, and the next call tries again.
SDL_Texture* SdlScaledCopies::Get(const Key& key, const Bitmap& pixels) {
  if (auto it = _copies.find(key); it != _copies.end()) {
    it->second.lastUsed = _frame;
    return it->second.texture;
  }
  if (key.width <= 0 || key.height <= 0 || key.sourceWidth <= 0 || key.sourceHeight <= 0 ||
      key.sourceX + key.sourceWidth > pixels.width || key.sourceY + key.sourceHeight > pixels.height)
    return nullptr;
  // Wraps the bitmap's memory without copying it, so `pixels` must outlive this surface; freeing
  // the surface leaves that memory alone.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()), pixels.width,
                                                           pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* texture = nullptr;
  if (source != nullptr && scaled != nullptr) {
    const SDL_Rect from{key.sourceX, key.sourceY, key.sourceWidth, key.sourceHeight};
    // Kept in the usual format of a window's surface (and of the offscreen one), so a copy blits without
    // converting each pixel.
    const bool stretched = from.w == key.width && from.h == key.height
                               ? SDL_BlitSurface(source, &from, scaled, nullptr) == 0
                               : SDL_SoftStretchLinear(source, &from, scaled, nullptr) == 0;
    if (stretched && key.color != 0xFFFFFFFFu) Tint(*scaled, key.color);
    SDL_Surface* converted = stretched ? SDL_ConvertSurfaceFormat(scaled, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (converted != nullptr) {
      texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.width, key.height);
      if (texture != nullptr) {
        // Copies the pixels into the texture, which lets the surfaces be freed below.
        SDL_UpdateTexture(texture, nullptr, converted->pixels, converted->pitch);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      }
    }
    SDL_FreeSurface(converted);
  }
  // SDL_FreeSurface accepts null, so failed steps share this cleanup.
  SDL_FreeSurface(scaled);
  SDL_FreeSurface(source);
  if (texture == nullptr) return nullptr;
  // Evicts before inserting, so the map never exceeds kMostCopies. The search is linear, but runs
  // only for a new copy when the map is full.
  if (_copies.size() >= kMostCopies) {
    auto oldest = std::min_element(_copies.begin(), _copies.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    SDL_DestroyTexture(oldest->second.texture);
    _copies.erase(oldest);
  }
  _copies.emplace(key, Copy{texture, _frame});
  return texture;
}

// Scans the whole map, because one texture's copies sit under many keys.
void SdlScaledCopies::Release(uint64_t texture) {
  for (auto it = _copies.begin(); it != _copies.end();) {
    if (it->first.texture == texture) {
      SDL_DestroyTexture(it->second.texture);
      it = _copies.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlScaledCopies::EndFrame() {
  ++_frame;
  // Sweeps only every 60th frame, so a copy goes 241 to 300 frames after its last use: one last
  // used in frame 10 survives the sweep at 240 and goes at 300.
  if (_frame % 60 != 0) return;
  for (auto it = _copies.begin(); it != _copies.end();) {
    if (_frame - it->second.lastUsed > kUnusedFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = _copies.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace wg
