// The built-in disc texture.
#include "engine/scene/builtin_textures.h"

#include <algorithm>
#include <cmath>

namespace wg::BuiltinTextures {

// Draws the disc on the first call and hands every caller the same shared texture afterwards.
const std::shared_ptr<Texture>& Disc() {
  static const std::shared_ptr<Texture> disc = [] {
    Bitmap bitmap(kDiscSize, kDiscSize);
    const float r = kDiscSize / 2.0f;
    for (int y = 0; y < kDiscSize; ++y) {
      for (int x = 0; x < kDiscSize; ++x) {
        // Distances run from pixel centres, so with r = 64 columns 63 and 64 lie at -0.5 and 0.5.
        const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
        // The edge fades over one pixel: distance 63.5 gives 1, 64 gives 0.5, 64.5 gives 0.
        const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
        bitmap.Set(x, y, Color(1, 1, 1, coverage));
      }
    }
    return std::make_shared<Texture>(std::move(bitmap));
  }();
  return disc;
}

}  // namespace wg::BuiltinTextures
