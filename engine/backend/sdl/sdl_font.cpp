// Glyph atlas building with SDL_ttf.
#include "engine/backend/sdl/sdl_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/backend/sdl/font_atlas_file.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"

namespace wg::SdlFont {
namespace {

std::mutex g_mutex;  // SDL_ttf is not meant for two threads at once; it also guards the cache folder
std::filesystem::path g_cacheFolder;

// 95 printable ASCII characters, 96 from Latin-1 and 9 signs make 200; the gap from 127 to 159
// holds only control codes. The list also goes into the cache key, so changing it makes a kept
// atlas stop matching.
std::u32string AtlasCodePoints() {
  std::u32string codePoints;
  for (char32_t c = 32; c < 127; ++c) codePoints.push_back(c);
  for (char32_t c = 160; c < 256; ++c) codePoints.push_back(c);
  for (char32_t c : {U'\u2026', U'\u2022', U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u20AC'})
    codePoints.push_back(c);
  return codePoints;
}

// Both ways through Load, a kept atlas and a fresh one, end here; the atlas is taken by value so
// its pixels and glyphs can be moved on.
std::shared_ptr<Font> MakeFont(FontAtlasFile::Atlas atlas) {
  return std::make_shared<Font>(std::make_shared<Texture>(std::move(atlas.pixels)), atlas.pixelSize, atlas.ascent,
                                atlas.lineHeight, std::move(atlas.glyphs));
}

// Every glyph hinted and drawn by FreeType: the dear part of a launch without a kept atlas.
std::optional<FontAtlasFile::Atlas> BuildAtlas(const std::vector<uint8_t>& bytes, int pixelSize,
                                               const std::u32string& codePoints) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
    return std::nullopt;
  }
  // The stream reads `bytes` in place, so they must outlive the open font; the 1 below hands the
  // stream to SDL_ttf to close.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (font == nullptr) {
    Log::Error(std::string("Cannot read the font: ") + TTF_GetError());
    return std::nullopt;
  }

  constexpr int kAtlasWidth = 1024;
  constexpr int kPad = 2;
  struct Placed {
    char32_t c;
    SDL_Surface* surface;
    int x, y, advance;
  };
  std::vector<Placed> placed;
  // Glyphs are packed in rows from left to right: x and y are the next free corner, shelf the
  // tallest glyph of the current row.
  int x = kPad, y = kPad, shelf = 0;
  for (char32_t c : codePoints) {
    if (!TTF_GlyphIsProvided32(font, c)) continue;
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
    SDL_Surface* surface = nullptr;
    // Spaces get no picture, and neither does a glyph that fails to render, but both still keep
    // their advance.
    if (c != U' ' && c != U'\u00A0') {
      SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
      if (rendered) {
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
      }
    }
    const int w = surface ? surface->w : 0, h = surface ? surface->h : 0;
    // With x = 1000 and w = 30, 1032 passes 1024, so the glyph starts a new row at x = 2; a shelf
    // of 80 moves y from 2 to 84.
    if (x + w + kPad > kAtlasWidth) {
      x = kPad;
      y += shelf + kPad;
      shelf = 0;
    }
    placed.push_back({c, surface, x, y, advance});
    x += w + kPad;
    shelf = std::max(shelf, h);
  }
  // The height is known only once everything is placed, which is why the surfaces are held until
  // now. It is the next power of two: 509 rows needed give 512.
  int height = 1;
  while (height < y + shelf + kPad) height *= 2;
  Bitmap atlas(kAtlasWidth, height);
  std::unordered_map<char32_t, Glyph> glyphs;
  for (const Placed& p : placed) {
    Glyph g;
    g.advance = static_cast<float>(p.advance);
    if (p.surface) {
      SDL_LockSurface(p.surface);
      for (int row = 0; row < p.surface->h; ++row) {
        const auto* src =
            static_cast<const uint8_t*>(p.surface->pixels) + static_cast<ptrdiff_t>(row) * p.surface->pitch;
        // Copied row by row, since a surface's pitch may be wider than its pixels.
        std::memcpy(&atlas.rgba[(static_cast<size_t>(p.y + row) * kAtlasWidth + p.x) * 4], src,
                    static_cast<size_t>(p.surface->w) * 4);
      }
      SDL_UnlockSurface(p.surface);
      // The rendered glyph starts at the pen and at the font's ascent line.
      g.region = Rect{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.surface->w),
                      static_cast<float>(p.surface->h)};
      SDL_FreeSurface(p.surface);
    }
    glyphs[p.c] = g;
  }
  FontAtlasFile::Atlas built;
  built.pixels = std::move(atlas);
  built.pixelSize = static_cast<float>(pixelSize);
  built.ascent = static_cast<float>(TTF_FontAscent(font));
  built.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  built.glyphs = std::move(glyphs);
  TTF_CloseFont(font);
  return built;
}

}  // namespace

std::shared_ptr<Font> Load(const std::vector<uint8_t>& bytes, int pixelSize) {
  // Held through reading, building and writing, so a second load waits and can then find the file
  // the first one kept.
  std::lock_guard lock(g_mutex);
  const std::u32string codePoints = AtlasCodePoints();
  // An empty folder must stay an empty path: joined with the name it would point into the working
  // directory.
  const std::filesystem::path cacheFile = g_cacheFolder.empty() ? g_cacheFolder : g_cacheFolder / kCacheFileName;
  const uint64_t key =
      FontAtlasFile::KeyOf({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, pixelSize, codePoints);
  if (!cacheFile.empty()) {
    if (const auto text = ReadTextFile(cacheFile)) {
      // There is one file for one atlas, so another font or size fails the key check and its own
      // atlas then replaces the kept one.
      if (auto kept = FontAtlasFile::Decode(*text, key)) return MakeFont(std::move(*kept));
    }
  }
  auto built = BuildAtlas(bytes, pixelSize, codePoints);
  if (!built) return nullptr;
  // A folder that cannot be written only means the next launch builds the atlas again.
  if (!cacheFile.empty() && !WriteTextFileAtomically(cacheFile, FontAtlasFile::Encode(key, *built))) {
    Log::Info("The font's atlas could not be kept in " + cacheFile.string() + "; the next launch builds it again");
  }
  // Moved from only after Encode has read it.
  return MakeFont(std::move(*built));
}

void SetCacheFolder(std::filesystem::path folder) {
  // A load already running finishes with the old folder.
  std::lock_guard lock(g_mutex);
  g_cacheFolder = std::move(folder);
}

void InstallDecoder() {
  // The lambda lets the default pixel size apply, as the decoder is given only bytes.
  Font::SetDecoder([](const std::vector<uint8_t>& bytes) { return Load(bytes); });
}

}  // namespace wg::SdlFont
