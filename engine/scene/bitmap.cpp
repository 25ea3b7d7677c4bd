// Bitmap pixel access.
#include "engine/scene/bitmap.h"

#include <algorithm>

namespace wg {
namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void Bitmap::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Bitmap::Blend(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0) return;
  const Color d = At(x, y);
  const float outA = c.a + d.a * (1 - c.a);
  if (outA <= 0) return;
  auto mix = [&](float s, float t) { return (s * c.a + t * d.a * (1 - c.a)) / outA; };
  Set(x, y, Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA));
}

}  // namespace wg
