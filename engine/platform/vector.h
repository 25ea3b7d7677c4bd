// Small float vectors shared by rule code and views.
#pragma once

#include <cmath>

namespace wg {

// Plain value types whose components start at zero; the operators work component by component and
// return a new value, leaving their operands as they were. Equality is exact, with no tolerance,
// so two float results that differ only by rounding compare unequal.
struct Vector2 {
  float x = 0;
  float y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // A zero s gives infinities or NaN, so callers keep it nonzero.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vector2&) const = default;
  // For (3, 4) this is sqrt(9 + 16) = 5.
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vector3&) const = default;
};

struct Vector2Int {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const Vector2Int&) const = default;
};

// Without constructors this stays an aggregate: braces fill x, y, width, height in that order.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace wg
