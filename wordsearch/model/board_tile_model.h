// One cell of a word-search board: its letter, position, filler flag and display state, with its save record.
#pragma once

#include <cstdint>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "engine/platform/json.h"

namespace wg {

// A cell: x is the column (0 = left), y the row (0 = top).
struct BoardPositionModel {
  int32_t x = 0;
  int32_t y = 0;
  constexpr bool operator==(const BoardPositionModel&) const = default;
};

struct CharacterModel {
  char character = ' ';
};

// Save record of a tile; the letter is written as a one-letter text.
struct BoardTileDataModel {
  char character = ' ';
  int32_t posX = 0;
  int32_t posY = 0;
  bool isFakeTile = false;
  int32_t displayType = 0;
};
void to_json(Json& j, const BoardTileDataModel& m);
// A letter that is not a one-letter text (or a character code) leaves the record's letter as it was.
void from_json(const Json& j, BoardTileDataModel& m);

class BoardTileModel {
 public:
  BoardTileModel(CharacterModel characterModel, BoardPositionModel boardPositionModel, bool isFakeTile,
                 TileDisplayType displayType);
  BoardTileModel(const BoardTileModel&) = delete;
  BoardTileModel& operator=(const BoardTileModel&) = delete;

  [[nodiscard]] bool IsFakeTile() const { return _isFakeTile; }
  [[nodiscard]] TileDisplayType DisplayType() const { return _displayType; }
  [[nodiscard]] const CharacterModel& Character() const { return _characterModel; }
  [[nodiscard]] const BoardPositionModel& Position() const { return _boardPositionModel; }

  void OnHidden() { ChangeDisplayType(TileDisplayType::HIDDEN); }
  void OnHinted() { ChangeDisplayType(TileDisplayType::HINTED); }
  void OnWordFound() { ChangeDisplayType(TileDisplayType::NORMAL); }
  void OnCleared() { ChangeDisplayType(TileDisplayType::CLEARED); }

  // The letter as shown: '?' for a hidden tile unless the real letter is asked for.
  [[nodiscard]] char GetCharacter(bool revealHiddenChar = false) const;
  const BoardTileDataModel& ToRawData();

  Event<> OnDisplayTypeChanged;

 private:
  void ChangeDisplayType(TileDisplayType type);

  bool _isFakeTile;
  TileDisplayType _displayType;
  BoardTileDataModel _dataModel;
  CharacterModel _characterModel;
  BoardPositionModel _boardPositionModel;
};

}  // namespace wg
