// Whether a frame must be presented: an idle screen (nothing moves, nothing changed) is neither drawn nor presented.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/draw_list.h"

namespace wg {

// Compares each frame's draw list with the last one presented. Textures never change their pixels (a new picture
// is a new texture with a new id), so equal lists over equal texture ids make the same picture.
class FrameChange {
 public:
  // True when `list` must be presented: a forced frame, or a picture that differs from the last one presented.
  // Presenting is then taken for done.
  [[nodiscard]] bool ShouldPresent(const DrawList& list);
  // The window lost its picture (shown again, resized, exposed): the next frame is presented whatever it holds.
  void Invalidate() { _valid = false; }

 private:
  void Remember(const DrawList& list);
  [[nodiscard]] bool SameAsLast(const DrawList& list) const;

  bool _valid = false;
  DrawList _last;
  std::vector<uint64_t> _lastTextures;  // the ids of _last's batches: its texture pointers may be dangling by now
};

}  // namespace wg
