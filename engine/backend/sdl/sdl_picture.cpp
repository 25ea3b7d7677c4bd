// Offscreen software rendering and PNG files.
#include "engine/backend/sdl/sdl_picture.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
// libpng itself: SDL_image would load every format's codec library on each launch to read only PNG.
#include <png.h>
#endif

#include <cstring>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace wg::SdlPicture {
namespace {

Bitmap FromSurface(SDL_Surface* source) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
  if (s == nullptr) return {};
  Bitmap b(s->w, s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(&b.rgba[static_cast<size_t>(y) * s->w * 4],
                static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return b;
}

}  // namespace

Offscreen::Offscreen(int width, int height, bool trianglesOnly) {
  // The usual format of a window's surface, so that what is drawn here is drawn as in a window.
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (_surface == nullptr) {
    Log::Error(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
    return;
  }
  _renderer = SDL_CreateSoftwareRenderer(_surface);
  if (_renderer == nullptr) {
    Log::Error(std::string("Cannot make a software renderer: ") + SDL_GetError());
    return;
  }
  _draw = std::make_unique<SdlRenderer>(_renderer, trianglesOnly);
}

Offscreen::~Offscreen() {
  _draw.reset();
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  if (_surface != nullptr) SDL_FreeSurface(_surface);
}

Bitmap Offscreen::Draw(const DrawList& list) {
  if (_draw == nullptr) return {};
  SdlRenderer::FitCanvas(_renderer, {static_cast<float>(list.Width()), static_cast<float>(list.Height())});
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  _draw->Draw(list);
  SDL_RenderFlush(_renderer);
  Bitmap out = FromSurface(_surface);
  // The frame is opaque; blending may have left the surface's alpha a step short of it.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}

size_t Offscreen::ScaledCopyCount() const { return _draw ? _draw->ScaledCopyCount() : 0; }

Bitmap RenderOffscreen(Engine& engine, int width, int height) {
  DrawList list;
  engine.BuildDrawList(list);
  return Offscreen(width, height).Draw(list);
}

#ifdef __EMSCRIPTEN__
// The browser build's SDL_image holds PNG alone (stb_image to read, miniz to write).
bool SavePng(const Bitmap& bitmap, const std::filesystem::path& path) {
  if (bitmap.Empty()) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bitmap.rgba.data()), bitmap.width,
                                                      bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) return false;
  const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  if (!ok) Log::Error("Cannot write " + path.string() + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

std::optional<Bitmap> LoadPng(const std::filesystem::path& path) {
  SDL_Surface* s = IMG_Load(path.string().c_str());
  if (s == nullptr) return std::nullopt;
  Bitmap b = FromSurface(s);
  SDL_FreeSurface(s);
  return b;
}

std::optional<Bitmap> DecodePng(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return std::nullopt;
  // The PNG loader itself: the generic one would pull in every format, which the browser build leaves out.
  SDL_Surface* s = IMG_LoadPNG_RW(stream);
  SDL_RWclose(stream);
  if (s == nullptr) return std::nullopt;
  Bitmap b = FromSurface(s);
  SDL_FreeSurface(s);
  if (b.Empty()) return std::nullopt;
  return b;
}
#else
namespace {
// Straight-alpha RGBA, as the file holds it; nullopt for anything libpng cannot read.
std::optional<Bitmap> FinishRead(png_image& image) {
  image.format = PNG_FORMAT_RGBA;
  if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
    png_image_free(&image);
    return std::nullopt;
  }
  Bitmap b(static_cast<int>(image.width), static_cast<int>(image.height));
  if (png_image_finish_read(&image, nullptr, b.rgba.data(), 0, nullptr) == 0) return std::nullopt;
  return b;
}
}  // namespace

bool SavePng(const Bitmap& bitmap, const std::filesystem::path& path) {
  if (bitmap.Empty()) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.width);
  image.height = static_cast<png_uint_32>(bitmap.height);
  image.format = PNG_FORMAT_RGBA;
  const bool ok = png_image_write_to_file(&image, path.string().c_str(), 0, bitmap.rgba.data(), 0, nullptr) != 0;
  if (!ok) Log::Error("Cannot write " + path.string() + ": " + image.message);
  return ok;
}

std::optional<Bitmap> LoadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.string().c_str()) == 0) return std::nullopt;
  return FinishRead(image);
}

std::optional<Bitmap> DecodePng(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return std::nullopt;
  return FinishRead(image);
}
#endif

void InstallDecoder() {
  Bitmap::SetDecoder([](const std::vector<uint8_t>& bytes) { return DecodePng(bytes); });
}

}  // namespace wg::SdlPicture
