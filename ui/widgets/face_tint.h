// A tint over a button's face that multiplies the colour the face was built with, so an "unlocked" white
// leaves the face as designed and the lock's grey darkens it, and the label colour that reads on the result.
#pragma once

#include "engine/scene/color.h"
#include "engine/scene/component.h"

namespace wg {

class Image;

class FaceTint : public Cloneable<FaceTint> {
 public:
  // The tint of `face`, made on first use from the colour the face shows then (its own colour).
  static FaceTint& Of(Image& face);
  // Draws the face in its own colour times `tint`, channel by channel; returns that colour.
  Color SetTint(Color tint);
  [[nodiscard]] Color FaceColor() const { return _faceColor; }
  [[nodiscard]] Color Tint() const { return _tint; }

 private:
  Color _faceColor = Colors::White;
  Color _tint = Colors::White;
};

namespace Ui {

[[nodiscard]] constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// The contrast ratio of two opaque colours, 1 (the same) to 21 (black on white).
[[nodiscard]] float ContrastRatio(Color a, Color b);
// The look's dark or white text, whichever reads better on `fill`.
[[nodiscard]] Color ReadableTextOn(Color fill);

}  // namespace Ui
}  // namespace wg
