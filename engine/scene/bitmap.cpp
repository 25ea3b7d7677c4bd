// Bitmap pixel access.
#include "engine/scene/bitmap.h"

#include <algorithm>

#include "engine/scene/decoder_slot.h"

namespace wg {
namespace {
// Stores float colours as bytes, blends and shrinks pictures, and passes file decoding to one
// decoder shared by the whole program. Blend reads with At and writes with Set, so each blend
// rounds to bytes again. ToByte clamps to 0..1 and rounds to nearest: 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
DecoderSlot<Bitmap::Decoder> g_decoder;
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
  // At does no bounds check, so points outside must be turned away before it is called.
  if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0) return;
  const Color d = At(x, y);
  const float outA = c.a + d.a * (1 - c.a);
  if (outA <= 0) return;
  // Pixels are not premultiplied, so the weighted sum is divided by the resulting alpha: white at
  // alpha 0.5 over opaque black gives outA 1 and channels of 0.5.
  auto mix = [&](float s, float t) { return (s * c.a + t * d.a * (1 - c.a)) / outA; };
  Set(x, y, Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA));
}

Bitmap Bitmap::Halved() const {
  Bitmap out((width + 1) / 2, (height + 1) / 2);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Colours are weighted by their alpha, so a transparent pixel's colour cannot darken an edge.
      uint32_t sum[4] = {0, 0, 0, 0};
      int count = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          // An odd size repeats its last column or row: at width 3, output x = 1 reads column 2
          // twice.
          const int sx = std::min(2 * x + dx, width - 1), sy = std::min(2 * y + dy, height - 1);
          const uint8_t* p = &rgba[(static_cast<size_t>(sy) * width + sx) * 4];
          for (int c = 0; c < 3; ++c) sum[c] += static_cast<uint32_t>(p[c]) * p[3];
          sum[3] += p[3];
          ++count;
        }
      }
      uint8_t* q = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      // Adding half the divisor rounds to nearest; four fully transparent pixels give black
      // instead of a division by zero.
      for (int c = 0; c < 3; ++c) q[c] = sum[3] > 0 ? static_cast<uint8_t>((sum[c] + sum[3] / 2) / sum[3]) : 0;
      q[3] = static_cast<uint8_t>((sum[3] + count / 2) / count);
    }
  }
  return out;
}

void Bitmap::SetDecoder(Decoder decoder) { g_decoder.Set(std::move(decoder)); }

std::optional<Bitmap> Bitmap::Decode(const std::vector<uint8_t>& bytes) {
  const Decoder decoder = g_decoder.Get();
  if (!decoder) return std::nullopt;
  return decoder(bytes);
}

}  // namespace wg
