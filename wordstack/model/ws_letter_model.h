// One letter of the word-stack board and the grid of cells that holds the letters.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/vector.h"

namespace wg {

class WSLetterModel {
 public:
  WSLetterModel(int x, int y, char letter) : _letter(letter), _pos{x, y} {}

  [[nodiscard]] char Letter() const { return _letter; }
  [[nodiscard]] Vector2Int Pos() const { return _pos; }
  [[nodiscard]] int X() const { return _pos.x; }
  [[nodiscard]] int Y() const { return _pos.y; }
  void UpdatePos(int x, int y) { _pos = {x, y}; }
  [[nodiscard]] bool Hinted() const { return _hinted; }
  void SetHinted(bool hinted) { _hinted = hinted; }
  [[nodiscard]] WSLetterModel CloneMe() const { return *this; }

 private:
  char _letter;
  Vector2Int _pos;
  bool _hinted = false;
};

// Cells [x, y] (x from the left, y from the floor). Letters are shared so that a view can keep
// hold of the letter it shows while the engine moves it between cells.
class WSLetterGrid {
 public:
  using Cell = std::shared_ptr<WSLetterModel>;

  WSLetterGrid() = default;
  WSLetterGrid(int width, int height)
      : _width(width > 0 ? width : 0),
        _height(height > 0 ? height : 0),
        _cells(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {}

  // The allocated size, which may exceed the board's extent.
  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  [[nodiscard]] bool Contains(Vector2Int p) const { return Contains(p.x, p.y); }

  // The letter at a cell; null when the cell is empty or outside the grid.
  [[nodiscard]] WSLetterModel* Get(int x, int y) const { return Contains(x, y) ? CellAt(x, y).get() : nullptr; }
  [[nodiscard]] WSLetterModel* Get(Vector2Int p) const { return Get(p.x, p.y); }
  [[nodiscard]] bool HasLetter(int x, int y) const { return Get(x, y) != nullptr; }

  // Precondition: Contains(x, y).
  [[nodiscard]] Cell& CellAt(int x, int y) { return _cells[Index(x, y)]; }
  [[nodiscard]] const Cell& CellAt(int x, int y) const { return _cells[Index(x, y)]; }
  [[nodiscard]] Cell& CellAt(Vector2Int p) { return CellAt(p.x, p.y); }

  // Puts a new letter at a cell inside the grid.
  void Put(int x, int y, char letter) { CellAt(x, y) = std::make_shared<WSLetterModel>(x, y, letter); }

 private:
  [[nodiscard]] std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(y);
  }
  int _width = 0;
  int _height = 0;
  std::vector<Cell> _cells;
};

}  // namespace wg
