// Textures every scene can use without assets: the smooth white disc behind shapes and rounded corners.
#pragma once

#include <memory>

#include "engine/scene/texture.h"

namespace wg::BuiltinTextures {

inline constexpr int kDiscSize = 128;
// A white disc filling kDiscSize × kDiscSize with a smooth edge; its centre is plain white.
const std::shared_ptr<Texture>& Disc();

}  // namespace wg::BuiltinTextures
