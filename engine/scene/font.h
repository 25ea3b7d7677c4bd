// A font as a glyph atlas with metrics: text is laid out here and drawn as textured quads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/vector.h"
#include "engine/scene/texture.h"

namespace wg {

struct Glyph {
  float advance = 0;  // pen advance in atlas pixels
  Rect region;        // in the atlas texture; empty for blanks
  float left = 0;     // from the pen to the glyph's left edge
  float top = 0;      // from the line's top (ascent line) down to the glyph's top edge
};

// Metrics are at `pixelSize`; any other size scales them linearly.
class Font {
 public:
  Font(std::shared_ptr<Texture> atlas, float pixelSize, float ascent, float lineHeight,
       std::unordered_map<char32_t, Glyph> glyphs);

  // A metrics-only font (no pictures) with a fixed advance, for when no font file is loaded.
  static std::shared_ptr<Font> Fallback();
  // The font labels use unless they name one; the fallback until set.
  static std::shared_ptr<Font> Default();
  static void SetDefault(std::shared_ptr<Font> font);
  // Turns font file bytes into a Font; provided by the front end (it needs a TrueType rasteriser).
  using Decoder = std::function<std::shared_ptr<Font>(const std::vector<uint8_t>& bytes)>;
  static void SetDecoder(Decoder decoder);
  static std::shared_ptr<Font> Decode(const std::vector<uint8_t>& bytes);

  [[nodiscard]] const std::shared_ptr<Texture>& Atlas() const { return _atlas; }
  [[nodiscard]] float PixelSize() const { return _pixelSize; }
  [[nodiscard]] float Ascent() const { return _ascent; }
  [[nodiscard]] float LineHeight() const { return _lineHeight; }
  // The glyph of a code point, else '?', else null.
  [[nodiscard]] const Glyph* Find(char32_t codePoint) const;
  // Width of the widest line and height of all lines, at `size`.
  [[nodiscard]] Vector2 Measure(std::string_view utf8, float size) const;

 private:
  std::shared_ptr<Texture> _atlas;
  float _pixelSize;
  float _ascent;
  float _lineHeight;
  std::unordered_map<char32_t, Glyph> _glyphs;
};

// UTF-8 to code points; a broken sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace wg
