// What the word-stack selection needs of a letter tile and of the board that holds the tiles.
// The board view's tiles implement it; tests use small stand-ins.
#pragma once

#include <array>
#include <cstdint>

#include "core/game_types.h"
#include "engine/platform/vector.h"
#include "wordstack/model/ws_letter_model.h"

namespace wg {

// Direction of a drag on the word-stack board (y grows upwards).
enum class WSSelectionDirection : int32_t { TOP = 0, RIGHT = 1, BOTTOM = 2, LEFT = 3 };

class IWSLetterTile {
 public:
  virtual ~IWSLetterTile() = default;
  // The letter the tile shows (its letter and cell).
  [[nodiscard]] virtual const WSLetterModel& LetterModel() const = 0;
  [[nodiscard]] virtual Vector2 WorldPosition() const = 0;
  // The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
  [[nodiscard]] virtual std::array<Vector2, 4> WorldCorners() const = 0;
  // Joined the selection (selection effect and sound).
  virtual void OnSelected(int index, bool changedDirection) = 0;
  // Left the selection during a drag: colour reset at once, no sound.
  virtual void OnDeselectedWithSound(ConnectActionStatus actionStatus, int index) = 0;
  // The finger was released: show the outcome of the check.
  virtual void OnDeselected(ConnectActionStatus actionStatus, WSSelectionDirection wordDirection) = 0;
};

class IWSLetterTileBoard {
 public:
  virtual ~IWSLetterTileBoard() = default;
  // The tile at a cell; null outside the board or for an empty cell.
  [[nodiscard]] virtual IWSLetterTile* GetWSLetterTileViewModelByPos(int x, int y) const = 0;
};

}  // namespace wg
