// Whether each visible label reads on what is drawn under it, judged from a picture's own pixels.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/bitmap.h"
#include "tests/shell/shell_pictures.h"
#include "ui/widgets/face_tint.h"

namespace wg::test {

// The pixels of a picture that a rectangle of its canvas (layout units from the centre, y up) covers:
// columns left..right and rows top..bottom, half open, cut to the picture.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  [[nodiscard]] int Count() const { return std::max(0, right - left) * std::max(0, bottom - top); }
};

inline PixelBox PixelsOf(const Rect& r, Vector2 canvas, const Bitmap& picture) {
  const float k = static_cast<float>(picture.width) / canvas.x;  // pixels a unit; the picture has the canvas's shape
  const auto column = [&](float x) {
    return std::clamp(static_cast<int>(std::lround((x + canvas.x / 2) * k)), 0, picture.width);
  };
  const auto row = [&](float y) {
    return std::clamp(static_cast<int>(std::lround((canvas.y / 2 - y) * k)), 0, picture.height);
  };
  return {column(r.x), row(r.y + r.height), column(r.x + r.width), row(r.y)};
}

inline bool NearColour(Color a, Color b, float within) {
  return std::abs(a.r - b.r) <= within && std::abs(a.g - b.g) <= within && std::abs(a.b - b.b) <= within;
}

// What a box of the picture shows besides the text: the mean of the commonest colour (in steps of a sixteenth)
// among the pixels that are not the text's colour (the glyphs' insides; their soft edges are spread thin over
// many steps). Nullopt when every pixel there is the text's colour: the text cannot be told from what is under it.
inline std::optional<Color> ColourUnderText(const Bitmap& picture, PixelBox box, Color text) {
  constexpr float kGlyphTolerance = 0.04f;
  struct Bucket {
    int count = 0;
    float r = 0, g = 0, b = 0;
  };
  std::vector<Bucket> buckets(size_t{16} * 16 * 16);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const Color c = picture.At(x, y);
      if (NearColour(c, text, kGlyphTolerance)) continue;
      const auto step = [](float v) { return std::min(15, static_cast<int>(v * 16)); };
      Bucket& bucket = buckets[(step(c.r) * 16 + step(c.g)) * 16 + step(c.b)];
      ++bucket.count, bucket.r += c.r, bucket.g += c.g, bucket.b += c.b;
    }
  }
  const auto most = std::max_element(buckets.begin(), buckets.end(),
                                     [](const Bucket& a, const Bucket& b) { return a.count < b.count; });
  if (most->count == 0) return std::nullopt;
  const auto n = static_cast<float>(most->count);
  return Color{most->r / n, most->g / n, most->b / n, 1};
}

inline std::string HexOf(Color c) {
  const auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return text.data();
}

// A label the player is not meant to read now: something drawn after it, outside its own tree, covers all
// its text with at least half its opacity (a popup's dim or card, a toast).
inline bool CoveredLater(const std::vector<DrawnNode>& drawn, size_t label, const Rect& text) {
  for (size_t k = label + 1; k < drawn.size(); ++k) {
    const auto* image = drawn[k].node->GetComponent<Image>();
    if (image && drawn[k].alpha * image->GetColor().a >= 0.5f && !drawn[k].node->IsDescendantOf(drawn[label].node) &&
        Inside(text, drawn[k].rect, 0))
      return true;
  }
  return false;
}

// Every visible label of the scene whose text, as drawn in `picture` (a frame of a canvas of size `canvas`),
// has less than `minimum` : 1 contrast with what is under it, each named with its parent, with its ratio and its two
// colours.
inline std::vector<std::string> LowContrastLabels(const Bitmap& picture, Vector2 canvas, float minimum = 4.5f) {
  constexpr int kFewestPixels = 24;  // less of a label than this in the picture (sliding in, off the edge) is not read
  const std::vector<DrawnNode> drawn = DrawnNodes();
  std::vector<std::string> found;
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (!ShowsText(drawn[i])) continue;
    const Rect text = TextRect(drawn[i]);
    const PixelBox box = PixelsOf(text, canvas, picture);
    if (box.Count() < kFewestPixels || CoveredLater(drawn, i, text)) continue;
    const auto& label = *drawn[i].node->GetComponent<Label>();
    const Color own = label.GetColor().WithAlpha(1);
    const std::optional<Color> under = ColourUnderText(picture, box, own);
    // Drawn with less than full opacity, the text lands as a mix of its colour and what is under it.
    const Color ink = under ? Color::Lerp(*under, own, drawn[i].alpha * label.GetColor().a) : own;
    const float ratio = under ? Ui::ContrastRatio(ink, *under) : 1.0f;
    if (ratio >= minimum) continue;
    std::array<char, 16> shown{};
    std::snprintf(shown.data(), shown.size(), "%.2f", static_cast<double>(ratio));
    // With its parent's name: many labels are a button's "Text".
    const Node* parent = drawn[i].node->Parent();
    found.push_back((parent ? parent->Name() + "/" : "") + drawn[i].node->Name() + " \"" + label.Text() + "\" " +
                    shown.data() + " : 1 (" + HexOf(ink) + " on " + (under ? HexOf(*under) : "the same colour") + ")");
  }
  return found;
}

}  // namespace wg::test
