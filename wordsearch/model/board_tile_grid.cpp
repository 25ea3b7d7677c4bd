// Board storage.
#include "wordsearch/model/board_tile_grid.h"

#include <algorithm>

namespace wg {

BoardTileGrid::BoardTileGrid(int width, int height) : _width(std::max(width, 0)), _height(std::max(height, 0)) {
  _cells.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
}

BoardTileModel* BoardTileGrid::At(int x, int y) const {
  if (!Contains(x, y)) return nullptr;
  return _cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y)].get();
}

void BoardTileGrid::Set(int x, int y, std::unique_ptr<BoardTileModel> tile) {
  if (!Contains(x, y)) return;
  _cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y)] =
      std::move(tile);
}

}  // namespace wg
