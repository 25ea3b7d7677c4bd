// Turns TrueType font bytes into a glyph-atlas Font with SDL_ttf.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/font.h"

namespace wg::SdlFont {

inline constexpr int kAtlasPixelSize = 72;
// Latin-1 and a few typographic signs; null when the bytes are not a font.
std::shared_ptr<Font> Load(const std::vector<uint8_t>& bytes, int pixelSize = kAtlasPixelSize);
// Makes Font::Decode use Load.
void InstallDecoder();

}  // namespace wg::SdlFont
