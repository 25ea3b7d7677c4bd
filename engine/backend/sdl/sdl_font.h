// Turns TrueType font bytes into a glyph-atlas Font with SDL_ttf.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/scene/font.h"

namespace wg::SdlFont {

inline constexpr int kAtlasPixelSize = 72;
// Latin-1 and a few typographic signs; null when the bytes are not a font. With a cache folder set, the atlas
// built for these very bytes is read from there, and one built here is kept there for the next launch.
std::shared_ptr<Font> Load(const std::vector<uint8_t>& bytes, int pixelSize = kAtlasPixelSize);
// Where built atlases are kept (the player's folder); empty, the default, keeps none.
void SetCacheFolder(std::filesystem::path folder);
inline constexpr const char* kCacheFileName = "font-atlas.bin";
// Makes Font::Decode use Load.
void InstallDecoder();

}  // namespace wg::SdlFont
