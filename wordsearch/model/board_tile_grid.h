// The board of a word-search level: tiles indexed [x, y], kept column by column.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "engine/platform/vector.h"
#include "wordsearch/model/board_tile_model.h"

namespace wg {

// Owns its tiles, by value in one block, so views may keep plain pointers to them for the life of the level
// (moving the grid moves the block, not the tiles). Cells may be empty while a board is being built.
class BoardTileGrid {
  using Slot = std::optional<BoardTileModel>;

 public:
  // Every cell column by column (the tile at (x, y) is entry x × height + y), each read as its tile or null.
  class CellList {
   public:
    class Iterator {
     public:
      explicit Iterator(Slot* slot) : _slot(slot) {}
      BoardTileModel* operator*() const { return Tile(*_slot); }
      Iterator& operator++() {
        ++_slot;
        return *this;
      }
      bool operator!=(const Iterator& other) const { return _slot != other._slot; }

     private:
      Slot* _slot;
    };
    CellList(Slot* first, std::size_t count) : _first(first), _count(count) {}
    [[nodiscard]] Iterator begin() const { return Iterator(_first); }
    [[nodiscard]] Iterator end() const { return Iterator(_first + _count); }
    [[nodiscard]] std::size_t size() const { return _count; }
    [[nodiscard]] BoardTileModel* operator[](std::size_t index) const { return Tile(_first[index]); }

   private:
    Slot* _first;
    std::size_t _count;
  };

  BoardTileGrid() = default;
  BoardTileGrid(int width, int height);
  // A grid moved from is empty, not a size over no cells.
  BoardTileGrid(BoardTileGrid&& other) noexcept { *this = std::move(other); }
  BoardTileGrid& operator=(BoardTileGrid&& other) noexcept {
    _width = std::exchange(other._width, 0);
    _height = std::exchange(other._height, 0);
    _cells = std::move(other._cells);
    return *this;
  }

  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] Vector2Int Size() const { return {_width, _height}; }
  [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  // The tile of a cell; null outside the board or for an empty cell.
  [[nodiscard]] BoardTileModel* At(int x, int y) const;
  [[nodiscard]] BoardTileModel* At(BoardPositionModel cell) const { return At(cell.x, cell.y); }
  // Makes the tile of a cell, replacing what was there; nothing outside the board.
  void Set(int x, int y, CharacterModel character, BoardPositionModel position, bool isFakeTile,
           TileDisplayType displayType);

  [[nodiscard]] CellList Cells() const { return {_cells.get(), CellCount()}; }

 private:
  static BoardTileModel* Tile(Slot& slot) { return slot ? &*slot : nullptr; }
  [[nodiscard]] std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y);
  }
  [[nodiscard]] std::size_t CellCount() const {
    return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
  }

  int _width = 0;
  int _height = 0;
  std::unique_ptr<Slot[]> _cells;
};

}  // namespace wg
