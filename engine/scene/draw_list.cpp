// Draw list building.
#include "engine/scene/draw_list.h"

namespace wg {

void DrawList::Reset(int canvasWidth, int canvasHeight, Color clear) {
  _vertices.clear();
  _indices.clear();
  _batches.clear();
  _width = canvasWidth;
  _height = canvasHeight;
  _clear = clear;
}

void DrawList::AddPolygon(const Texture* texture, const DrawVertex* vertices, int count) {
  if (count < 3) return;
  const int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), vertices, vertices + count);
  if (_batches.empty() || _batches.back().texture != texture) {
    _batches.push_back({texture, static_cast<int>(_indices.size()), 0});
  }
  for (int i = 1; i + 1 < count; ++i) {
    _indices.push_back(base);
    _indices.push_back(base + i);
    _indices.push_back(base + i + 1);
  }
  _batches.back().indexCount += (count - 2) * 3;
}

}  // namespace wg
