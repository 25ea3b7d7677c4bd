// Pictures pre-scaled to the size a software renderer draws them at. SDL's software renderer scales and
// blends a scaled copy through temporary surfaces on every draw; an unscaled blended copy is many times faster,
// and a screen draws the same pictures at the same sizes frame after frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace wg {

struct Bitmap;

class SdlScaledCopies {
 public:
  explicit SdlScaledCopies(SDL_Renderer* renderer) : _renderer(renderer) {}
  ~SdlScaledCopies();
  SdlScaledCopies(const SdlScaledCopies&) = delete;
  SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

  struct Key {
    uint64_t texture;
    int level;
    int sourceX, sourceY, sourceWidth, sourceHeight;
    int width, height;
    uint32_t color;  // RGBA multiplied into the copy (0xFFFFFFFF: as it is)
    bool operator==(const Key&) const = default;
  };
  // The part of `pixels` (the texture's level) at that size and in that colour, made on first use; null when it
  // cannot be made. SDL blends a copy of its own colour much faster than one it must colour as it blends.
  SDL_Texture* Get(const Key& key, const Bitmap& pixels);
  // Forgets every copy of a texture that is gone.
  void Release(uint64_t texture);
  // Ends a frame: copies unused for a while are dropped (a size seen only during an animation).
  void EndFrame();
  [[nodiscard]] std::size_t Count() const { return _copies.size(); }

 private:
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Copy {
    SDL_Texture* texture;
    int64_t lastUsed;
  };
  static constexpr int64_t kUnusedFrames = 240;
  static constexpr std::size_t kMostCopies = 4096;

  SDL_Renderer* _renderer;
  std::unordered_map<Key, Copy, KeyHash> _copies;
  int64_t _frame = 0;
};

}  // namespace wg
