// A built glyph atlas as a file's bytes and back, so that a later launch skips rasterising every glyph.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/bitmap.h"
#include "engine/scene/font.h"

namespace wg::FontAtlasFile {

// What a font's atlas is made of, before it becomes a Font.
struct Atlas {
  Bitmap pixels;
  float pixelSize = 0;
  float ascent = 0;
  float lineHeight = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
};

// Raise whenever the atlas's layout or the way glyphs are drawn into it changes: older files are then rebuilt.
inline constexpr uint32_t kVersion = 1;

// Names what an atlas was built from: the font's bytes, its pixel size and the glyphs asked for.
[[nodiscard]] uint64_t KeyOf(std::string_view fontBytes, int pixelSize, std::u32string_view codePoints);
[[nodiscard]] std::string Encode(uint64_t key, const Atlas& atlas);
// The atlas when `bytes` hold exactly the one built under `key`, whole and unchanged; nullopt for anything
// else (another font, an older version, a cut or altered file), so that a bad file is rebuilt, never trusted.
[[nodiscard]] std::optional<Atlas> Decode(std::string_view bytes, uint64_t key);

}  // namespace wg::FontAtlasFile
