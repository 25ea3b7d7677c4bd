// The board of a word-search level: tiles indexed [x, y], kept column by column.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/vector.h"
#include "wordsearch/model/board_tile_model.h"

namespace wg {

// Owns its tiles, so views may keep plain pointers to them for the life of the level.
// Cells may be empty while a board is being built.
class BoardTileGrid {
 public:
  BoardTileGrid() = default;
  BoardTileGrid(int width, int height);

  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] Vector2Int Size() const { return {_width, _height}; }
  [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  // The tile of a cell; null outside the board or for an empty cell.
  [[nodiscard]] BoardTileModel* At(int x, int y) const;
  [[nodiscard]] BoardTileModel* At(BoardPositionModel cell) const { return At(cell.x, cell.y); }
  void Set(int x, int y, std::unique_ptr<BoardTileModel> tile);

  // Every cell column by column: the tile at (x, y) is entry x × height + y.
  [[nodiscard]] const std::vector<std::unique_ptr<BoardTileModel>>& Cells() const { return _cells; }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::unique_ptr<BoardTileModel>> _cells;
};

}  // namespace wg
