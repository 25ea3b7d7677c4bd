// Board storage.
#include "wordsearch/model/board_tile_grid.h"

#include <algorithm>

namespace wg {

// Allocates the cells and guards access to them: a negative size counts as 0, cells start empty,
// and At and Set share one bounds check. CellCount reads both sizes, so _cells must be initialised
// after them.
BoardTileGrid::BoardTileGrid(int width, int height)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _cells(std::make_unique<Slot[]>(CellCount())) {}

BoardTileModel* BoardTileGrid::At(int x, int y) const {
  if (!Contains(x, y)) return nullptr;
  return Tile(_cells[Index(x, y)]);
}

void BoardTileGrid::Set(int x, int y, CharacterModel character, BoardPositionModel position, bool isFakeTile,
                        TileDisplayType displayType) {
  if (!Contains(x, y)) return;
  _cells[Index(x, y)].emplace(character, position, isFakeTile, displayType);
}

}  // namespace wg
