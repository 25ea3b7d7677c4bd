// The atlas file: a header, the glyph table, the pixels, and a digest of all before it. The pixels are kept as
// each glyph's alpha when the atlas is white glyphs on clear (as SDL_ttf draws them), else as RGBA.
#include "engine/backend/sdl/font_atlas_file.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/text_digest.h"

namespace wg::FontAtlasFile {
namespace {

constexpr char kMagic[4] = {'W', 'G', 'F', 'A'};
// No atlas of a font at a sane size comes near these; they keep a damaged header from asking for gigabytes.
constexpr int32_t kMaxSide = 8192;
constexpr uint32_t kMaxGlyphs = 65536;

// Eight bytes at a time: FNV-1a byte by byte costs milliseconds over a few megabytes of pixels.
uint64_t BlockDigest(std::string_view bytes) {
  uint64_t digest = 0x9E3779B97F4A7C15ULL ^ bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    digest = (digest ^ word) * 0xFF51AFD7ED558CCDULL;
    digest ^= digest >> 32;
  }
  return TextDigest(bytes.substr(i), digest);
}

enum class Pixels : uint8_t { Rgba = 0, GlyphAlpha = 1 };

// A glyph's region in whole pixels (the builder places glyphs at whole pixels).
struct Box {
  int x, y, w, h;
};
Box BoxOf(const Glyph& glyph) {
  // A value no atlas can hold becomes -1, which no region passes (and no float out of an int's range is cast).
  const auto whole = [](float v) { return v >= 0 && v <= static_cast<float>(kMaxSide) ? static_cast<int>(v) : -1; };
  return {whole(glyph.region.x), whole(glyph.region.y), whole(glyph.region.width), whole(glyph.region.height)};
}

// Paints a glyph's region white with the alpha given for each of its pixels; false when the region reaches
// outside the bitmap or is not in whole pixels.
template <typename AlphaOf>
bool PaintGlyph(Bitmap& out, const Glyph& glyph, AlphaOf alphaOf) {
  const Box b = BoxOf(glyph);
  if (static_cast<float>(b.x) != glyph.region.x || static_cast<float>(b.y) != glyph.region.y ||
      static_cast<float>(b.w) != glyph.region.width || static_cast<float>(b.h) != glyph.region.height || b.x < 0 ||
      b.y < 0 || b.w < 0 || b.h < 0 || b.x + b.w > out.width || b.y + b.h > out.height) {
    return false;
  }
  for (int y = b.y; y < b.y + b.h; ++y) {
    uint8_t* row =
        &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(b.x)) *
                  4];
    for (int x = 0; x < b.w; ++x, row += 4) {
      row[0] = row[1] = row[2] = 255;
      row[3] = alphaOf(b.x + x, y);
    }
  }
  return true;
}

// The glyphs in a fixed order, so that their alpha follows the table.
std::vector<std::pair<char32_t, Glyph>> Ordered(const std::unordered_map<char32_t, Glyph>& glyphs) {
  std::vector<std::pair<char32_t, Glyph>> ordered(glyphs.begin(), glyphs.end());
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return ordered;
}

template <typename T>
void Put(std::string& out, T value) {
  static_assert(std::is_trivially_copyable_v<T>);
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Reads the file front to back; any read past the end leaves it failed.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : _bytes(bytes) {}
  template <typename T>
  T Get() {
    T value{};
    if (_failed || _bytes.size() - _at < sizeof(T)) {
      _failed = true;
      return value;
    }
    std::memcpy(&value, _bytes.data() + _at, sizeof(T));
    _at += sizeof(T);
    return value;
  }
  bool Copy(uint8_t* out, std::size_t size) {
    if (_failed || _bytes.size() - _at < size) return !(_failed = true);
    std::memcpy(out, _bytes.data() + _at, size);
    _at += size;
    return true;
  }
  [[nodiscard]] bool Failed() const { return _failed; }
  [[nodiscard]] std::size_t Left() const { return _bytes.size() - _at; }

 private:
  std::string_view _bytes;
  std::size_t _at = 0;
  bool _failed = false;
};

}  // namespace

uint64_t KeyOf(std::string_view fontBytes, int pixelSize, std::u32string_view codePoints) {
  uint64_t key = BlockDigest(fontBytes);
  key = TextDigest(std::to_string(pixelSize) + ":" + std::to_string(kVersion) + ":", key);
  return TextDigest({reinterpret_cast<const char*>(codePoints.data()), codePoints.size() * sizeof(char32_t)}, key);
}

std::string Encode(uint64_t key, const Atlas& atlas) {
  const Bitmap& pixels = atlas.pixels;
  // Kept as glyph alpha only when that paints back exactly the same pixels.
  Bitmap painted(pixels.width, pixels.height);
  bool glyphAlpha = true;
  for (const auto& [codePoint, glyph] : atlas.glyphs) {
    glyphAlpha = glyphAlpha && PaintGlyph(painted, glyph, [&pixels](int x, int y) {
                   return pixels.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                                       static_cast<std::size_t>(x)) *
                                          4 +
                                      3];
                 });
  }
  glyphAlpha = glyphAlpha && painted.rgba == pixels.rgba;
  const auto ordered = Ordered(atlas.glyphs);
  std::string out;
  out.reserve(64 + ordered.size() * 32 + (glyphAlpha ? pixels.rgba.size() / 4 : pixels.rgba.size()));
  out.append(kMagic, sizeof(kMagic));
  Put(out, kVersion);
  Put(out, key);
  Put(out, atlas.pixelSize);
  Put(out, atlas.ascent);
  Put(out, atlas.lineHeight);
  Put(out, static_cast<int32_t>(pixels.width));
  Put(out, static_cast<int32_t>(pixels.height));
  Put(out, static_cast<uint32_t>(ordered.size()));
  for (const auto& [codePoint, glyph] : ordered) {
    Put(out, static_cast<uint32_t>(codePoint));
    for (const float value : {glyph.advance, glyph.region.x, glyph.region.y, glyph.region.width, glyph.region.height,
                              glyph.left, glyph.top}) {
      Put(out, value);
    }
  }
  Put(out, glyphAlpha ? Pixels::GlyphAlpha : Pixels::Rgba);
  if (glyphAlpha) {
    for (const auto& [codePoint, glyph] : ordered) {
      const Box b = BoxOf(glyph);
      for (int y = b.y; y < b.y + b.h; ++y) {
        for (int x = b.x; x < b.x + b.w; ++x) {
          out.push_back(
              static_cast<char>(pixels.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                                             static_cast<std::size_t>(x)) *
                                                4 +
                                            3]));
        }
      }
    }
  } else {
    out.append(reinterpret_cast<const char*>(pixels.rgba.data()), pixels.rgba.size());
  }
  Put(out, BlockDigest(out));
  return out;
}

std::optional<Atlas> Decode(std::string_view bytes, uint64_t key) {
  if (bytes.size() < sizeof(kMagic) + sizeof(uint64_t) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
    return std::nullopt;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - sizeof(uint64_t));
  uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + body.size(), sizeof(stored));
  Reader in(body.substr(sizeof(kMagic)));
  if (in.Get<uint32_t>() != kVersion || in.Get<uint64_t>() != key) return std::nullopt;
  // Only the right file's digest is worth working out; it vouches for everything read after it.
  if (BlockDigest(body) != stored) return std::nullopt;
  Atlas atlas;
  atlas.pixelSize = in.Get<float>();
  atlas.ascent = in.Get<float>();
  atlas.lineHeight = in.Get<float>();
  const auto width = in.Get<int32_t>();
  const auto height = in.Get<int32_t>();
  const auto count = in.Get<uint32_t>();
  if (in.Failed() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || count > kMaxGlyphs) {
    return std::nullopt;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const auto codePoint = static_cast<char32_t>(in.Get<uint32_t>());
    Glyph glyph;
    glyph.advance = in.Get<float>();
    glyph.region.x = in.Get<float>();
    glyph.region.y = in.Get<float>();
    glyph.region.width = in.Get<float>();
    glyph.region.height = in.Get<float>();
    glyph.left = in.Get<float>();
    glyph.top = in.Get<float>();
    atlas.glyphs[codePoint] = glyph;
  }
  const auto mode = in.Get<Pixels>();
  if (in.Failed()) return std::nullopt;
  atlas.pixels = Bitmap(width, height);
  if (mode == Pixels::Rgba) {
    if (!in.Copy(atlas.pixels.rgba.data(), atlas.pixels.rgba.size())) return std::nullopt;
  } else if (mode == Pixels::GlyphAlpha) {
    std::size_t area = 0;
    for (const auto& [codePoint, glyph] : atlas.glyphs) {
      const Box b = BoxOf(glyph);
      area += static_cast<std::size_t>(std::max(b.w, 0)) * static_cast<std::size_t>(std::max(b.h, 0));
    }
    if (in.Left() != area) return std::nullopt;
    std::vector<uint8_t> alpha(area);
    in.Copy(alpha.data(), area);
    // The alpha runs glyph by glyph in the table's order, each region row by row.
    std::size_t at = 0;
    for (const auto& [codePoint, glyph] : Ordered(atlas.glyphs)) {
      const Box b = BoxOf(glyph);
      const std::size_t start = at;
      if (!PaintGlyph(atlas.pixels, glyph, [&](int x, int y) {
            return alpha[start + static_cast<std::size_t>(y - b.y) * static_cast<std::size_t>(b.w) +
                         static_cast<std::size_t>(x - b.x)];
          })) {
        return std::nullopt;
      }
      at += static_cast<std::size_t>(b.w) * static_cast<std::size_t>(b.h);
    }
  } else {
    return std::nullopt;
  }
  if (in.Left() != 0) return std::nullopt;
  return atlas;
}

}  // namespace wg::FontAtlasFile
