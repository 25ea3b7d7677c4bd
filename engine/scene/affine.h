// 2D affine transform (rotation, scale, translation) of layout points.
#pragma once

#include <cmath>

#include "engine/platform/vector.h"

namespace wg {

// | a c tx |
// | b d ty |
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D FromTrs(Vector2 position, float rotationDegrees, Vector2 scale) {
    const float rad = rotationDegrees * 0.017453292f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
  }
  [[nodiscard]] Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ o: first o, then this.
  [[nodiscard]] Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // A collapsed transform (a zero scale) inverts to the identity's collapse: every point maps to the origin.
  [[nodiscard]] Affine2D Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    const float id = 1 / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  // Uniform scale factor of the linear part (length of the x axis).
  [[nodiscard]] float ScaleX() const { return std::sqrt(a * a + b * b); }
  [[nodiscard]] float ScaleY() const { return std::sqrt(c * c + d * d); }
};

}  // namespace wg
