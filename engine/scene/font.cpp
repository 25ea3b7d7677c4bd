// Font metrics, the default font and UTF-8 decoding.
#include "engine/scene/font.h"

#include <algorithm>
#include <mutex>

#include "engine/scene/decoder_slot.h"

namespace wg {
namespace {
// Guards g_default, which Default and SetDefault may use from different threads.
std::mutex g_fontMutex;
std::shared_ptr<Font> g_default;
DecoderSlot<Font::Decoder> g_decoder;
}  // namespace

Font::Font(std::shared_ptr<Texture> atlas, float pixelSize, float ascent, float lineHeight,
           std::unordered_map<char32_t, Glyph> glyphs)
    : _atlas(std::move(atlas)),
      _pixelSize(pixelSize),
      _ascent(ascent),
      _lineHeight(lineHeight),
      _glyphs(std::move(glyphs)) {}

std::shared_ptr<Font> Font::Fallback() {
  static const std::shared_ptr<Font> fallback = [] {
    std::unordered_map<char32_t, Glyph> glyphs;
    // Covers printable ASCII. '?' is among these glyphs, so Find on this font doesn't return null.
    for (char32_t c = 32; c < 127; ++c) glyphs[c] = Glyph{c == ' ' ? 30.0f : 55.0f, {}, 0, 0};
    return std::make_shared<Font>(nullptr, 100.0f, 90.0f, 120.0f, std::move(glyphs));
  }();
  return fallback;
}

std::shared_ptr<Font> Font::Default() {
  std::lock_guard lock(g_fontMutex);
  // Fallback doesn't take g_fontMutex, so calling it under the lock can't deadlock. Setting a null
  // default brings the fallback back.
  return g_default ? g_default : Fallback();
}

void Font::SetDefault(std::shared_ptr<Font> font) {
  std::lock_guard lock(g_fontMutex);
  g_default = std::move(font);
}

void Font::SetDecoder(Decoder decoder) { g_decoder.Set(std::move(decoder)); }

std::shared_ptr<Font> Font::Decode(const std::vector<uint8_t>& bytes) {
  const Decoder decoder = g_decoder.Get();
  // Without a decoder the result is null; calling an empty std::function would throw.
  return decoder ? decoder(bytes) : nullptr;
}

const Glyph* Font::Find(char32_t codePoint) const {
  auto it = _glyphs.find(codePoint);
  if (it == _glyphs.end()) it = _glyphs.find(U'?');
  return it == _glyphs.end() ? nullptr : &it->second;
}

// Adds up advances in atlas pixels and scales once at the end. With the fallback font at size 50,
// k is 0.5, so "Hi\nyou" measures 165 × 0.5 = 82.5 wide and 2 × 120 × 0.5 = 120 high. A trailing
// newline counts as one more line.
Vector2 Font::Measure(std::string_view utf8, float size) const {
  const float k = size / _pixelSize;
  float widest = 0, line = 0;
  int lines = 1;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == U'\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      continue;
    }
    if (const Glyph* g = Find(c)) line += g->advance;
  }
  widest = std::max(widest, line);
  if (utf8.empty()) return {0, _lineHeight * k};
  return {widest * k, static_cast<float>(lines) * _lineHeight * k};
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The number of continuation bytes, read from the lead byte's high bits; -1 marks a byte that
    // can't start a sequence.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra == 0) {
      out.push_back(c);
      ++i;
      continue;
    }
    bool ok = extra > 0 && i + extra < text.size();
    // Keeps the lead byte's payload bits. For C3 A9, extra is 1 and the mask 0x1F leaves 3; the
    // loop then gives (3 << 6) | 0x29 = 0xE9.
    char32_t cp = ok ? (c & (0x3F >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips just one byte, so a valid character after a broken sequence survives: E2 82 41 gives
      // U+FFFD twice, then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace wg
