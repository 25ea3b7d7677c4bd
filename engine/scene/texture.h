// Pictures the renderer can draw: a texture (shared pixels), a sprite (a region of one) and a sprite atlas.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/vector.h"
#include "engine/scene/bitmap.h"

namespace wg {

// Pixels plus an id by which each renderer caches its own copy on the device.
// A dying texture posts its id so that renderers free their copies
// (TextureReleases::Drain, called by the renderer once a frame).
class Texture {
 public:
  explicit Texture(Bitmap pixels);
  // With halved copies down to kSmallestHalving pixels, for a picture drawn much smaller than it is: a
  // renderer samples the copy nearest the drawn size, so its edges stay smooth (a software renderer samples
  // the nearest pixel, and even linear filtering skips pixels past half size).
  struct WithHalvings {};
  Texture(Bitmap pixels, WithHalvings);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  [[nodiscard]] uint64_t Id() const { return _id; }
  [[nodiscard]] int Width() const { return _pixels.width; }
  [[nodiscard]] int Height() const { return _pixels.height; }
  [[nodiscard]] const Bitmap& Pixels() const { return _pixels; }
  // Each half the size of the one before, the first half of Pixels(); empty for most textures.
  [[nodiscard]] const std::vector<Bitmap>& Halvings() const { return _halvings; }
  static constexpr int kSmallestHalving = 16;

 private:
  uint64_t _id;
  Bitmap _pixels;
  std::vector<Bitmap> _halvings;
};

namespace TextureReleases {
std::vector<uint64_t> Drain();
}

// Borders of a nine-slice sprite in texture pixels.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  [[nodiscard]] bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect region;         // in texture pixels (x, y from the top left)
  SliceBorder border;  // nine-slice borders, zero when the sprite stretches as a whole
  [[nodiscard]] Vector2 Size() const { return {region.width, region.height}; }
};

// Makes a sprite that covers a whole texture.
std::shared_ptr<Sprite> MakeSprite(std::string name, std::shared_ptr<Texture> texture, SliceBorder border = {});

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name = "") : _name(std::move(name)) {}
  void Add(std::shared_ptr<Sprite> sprite) { _sprites[sprite->name] = std::move(sprite); }
  // None for an empty or absent name.
  [[nodiscard]] std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  [[nodiscard]] std::vector<std::string> SpriteNames() const;
  [[nodiscard]] const std::string& Name() const { return _name; }

 private:
  std::string _name;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _sprites;
};

}  // namespace wg
