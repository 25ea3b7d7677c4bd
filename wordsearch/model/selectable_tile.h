// What the selection model needs of a displayed board tile and of the board that holds them.
#pragma once

#include "core/game_types.h"
#include "engine/platform/vector.h"
#include "wordsearch/model/board_tile_model.h"

namespace wg {

// Implemented by the board view's tiles; rule code only talks to this.
class ISelectableTile {
 public:
  virtual ~ISelectableTile() = default;
  [[nodiscard]] virtual BoardTileModel& GetBoardTileModel() const = 0;
  // Centre of the tile on screen, in the same space as the finger.
  [[nodiscard]] virtual Vector2 GetCenterPosition() const = 0;
  // Half the tile's side, in that same space: a drag reaches the tile within this of its centre.
  [[nodiscard]] virtual float GetHalfSize() const = 0;
  // The tile joined the selection at `indexInSelection` (1 for the root); no sound after a direction change.
  virtual void OnSelected(int indexInSelection, bool directionChanged) = 0;
  // The tile left the selection silently, showing `status`.
  virtual void OnDeselected(ConnectActionStatus status) = 0;
  // The finger drew back over the tile: it leaves the selection with the step sound for `selectionSize`.
  virtual void OnDeselected(ConnectActionStatus status, int selectionSize) = 0;
};

// The displayed tiles by cell.
class ISelectableTileBoard {
 public:
  virtual ~ISelectableTileBoard() = default;
  // Null outside the board.
  [[nodiscard]] virtual ISelectableTile* GetTileAt(int x, int y) const = 0;
};

}  // namespace wg
