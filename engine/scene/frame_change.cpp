// Idle frames: the draw list against the last one presented.
#include "engine/scene/frame_change.h"

#include <cstring>

#include "engine/scene/texture.h"

namespace wg {
namespace {
static_assert(sizeof(DrawVertex) == 20, "vertices are compared byte for byte: no padding");

uint64_t TextureId(const Texture* texture) { return texture ? texture->Id() : 0; }

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // The empty case is settled first because data() may then be null, which memcmp must not be
  // given.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

bool FrameChange::ShouldPresent(const DrawList& list) {
  // The list is remembered before anything is presented, so a caller that gets true has to present
  // it, or call Invalidate if it could not.
  if (_valid && SameAsLast(list)) return false;
  Remember(list);
  return true;
}

bool FrameChange::SameAsLast(const DrawList& list) const {
  if (list.Width() != _last.Width() || list.Height() != _last.Height() || !(list.ClearColor() == _last.ClearColor()))
    return false;
  if (!SameBytes(list.Vertices(), _last.Vertices()) || !SameBytes(list.Indices(), _last.Indices())) return false;
  const auto& batches = list.Batches();
  // Remember fills _lastTextures from the same batches as _last, so equal sizes here also keep the
  // index into _last.Batches() in range.
  if (batches.size() != _lastTextures.size()) return false;
  for (size_t i = 0; i < batches.size(); ++i) {
    const DrawBatch& now = batches[i];
    const DrawBatch& then = _last.Batches()[i];
    if (now.firstVertex != then.firstVertex || now.vertexCount != then.vertexCount ||
        now.firstIndex != then.firstIndex || now.indexCount != then.indexCount)
      return false;
    // Compares ids because the vertices can be identical while the picture on them has changed.
    // Only the new list's texture pointers are followed.
    if (TextureId(now.texture) != _lastTextures[i]) return false;
  }
  return true;
}

void FrameChange::Remember(const DrawList& list) {
  _last = list;
  _lastTextures.clear();
  for (const DrawBatch& batch : list.Batches()) _lastTextures.push_back(TextureId(batch.texture));
  _valid = true;
}

}  // namespace wg
