// Textures, sprites and atlases.
#include "engine/scene/texture.h"

#include <atomic>
#include <mutex>

namespace wg {
namespace {
// Gives each texture a unique id, builds its halvings and looks up sprites by name. A dying
// texture posts its id to a shared list, which Drain empties; one mutex guards both ends, so the
// two may run on different threads.
std::atomic<uint64_t> g_nextTextureId{1};
// Never destroyed: textures held by other statics die at exit, after ordinary statics are gone.
std::mutex& ReleaseMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::vector<uint64_t>& Released() {
  static auto* ids = new std::vector<uint64_t>;
  return *ids;
}
}  // namespace

Texture::Texture(Bitmap pixels) : _id(g_nextTextureId++), _pixels(std::move(pixels)) {}

Texture::Texture(Bitmap pixels, WithHalvings) : Texture(std::move(pixels)) {
  const Bitmap* last = &_pixels;
  // Both sides must stay at 16 or more: 100x40 gets a 50x20 copy, then stops because 40 / 4 is 10.
  while (last->width / 2 >= kSmallestHalving && last->height / 2 >= kSmallestHalving) {
    _halvings.push_back(last->Halved());
    // Taken afresh after each push_back, which may have moved the bitmaps.
    last = &_halvings.back();
  }
}

Texture::~Texture() {
  std::lock_guard lock(ReleaseMutex());
  Released().push_back(_id);
}

std::vector<uint64_t> TextureReleases::Drain() {
  std::lock_guard lock(ReleaseMutex());
  std::vector<uint64_t> out;
  // The swap empties the shared list, so an id is handed out once.
  out.swap(Released());
  return out;
}

std::shared_ptr<Sprite> MakeSprite(std::string name, std::shared_ptr<Texture> texture, SliceBorder border) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  // Reads the texture before the move below empties the pointer; it must not be null.
  sprite->region = Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  sprite->texture = std::move(texture);
  sprite->border = border;
  return sprite;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it = _sprites.find(name);
  return it == _sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : _sprites) names.push_back(name);
  return names;
}

}  // namespace wg
