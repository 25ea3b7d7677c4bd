// CPU-side RGBA8 picture: pixels drawn by code, decoded from files, or read back from a render.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/color.h"

namespace wg {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row-major, 4 bytes a pixel, not premultiplied

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
  [[nodiscard]] Color At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color::Bytes(p[0], p[1], p[2], p[3]);
  }
  void Set(int x, int y, Color c);
  // Source-over blending of a colour onto one pixel.
  void Blend(int x, int y, Color c);
  // Half the width and height (rounded up), each pixel the alpha-weighted mean of the two by two it covers.
  [[nodiscard]] Bitmap Halved() const;

  // Turns picture file bytes (PNG) into a bitmap; provided by the front end (it needs an image library).
  using Decoder = std::function<std::optional<Bitmap>(const std::vector<uint8_t>& bytes)>;
  static void SetDecoder(Decoder decoder);
  // Nullopt when no decoder is set or the bytes are not a picture.
  static std::optional<Bitmap> Decode(const std::vector<uint8_t>& bytes);
};

}  // namespace wg
