// RGBA colour with float channels in 0..1.
#pragma once

#include <cstdint>

namespace wg {

// Holds a colour as four plain floats, opaque white unless told otherwise. The factories divide
// bytes by 255 to reach the float range, and nothing here clamps afterwards. Equality compares the
// floats exactly, so two nearly equal blends count as different.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // 0xRRGGBB (opaque) or, with alpha, from four bytes.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    // Bits above the low 24 are masked off: 0x2B3A67 gives r = 43 / 255, about 0.169.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }
  static constexpr Color Bytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }
  [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // t is not clamped, so a value above 1 carries each channel past the target.
  [[nodiscard]] static constexpr Color Lerp(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }
  constexpr bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
}  // namespace Colors

}  // namespace wg
