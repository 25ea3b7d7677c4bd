// One listed word of a word-search level: its text, placement, role and solved state, with its save record.
#pragma once

#include <cstdint>
#include <string>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "engine/platform/json.h"
#include "wordsearch/model/board_tile_model.h"

namespace wg {

// The keys solvedstartPosX / solvedstartPosY are spelled with a lower-case s on purpose: saved levels use them.
struct WordDataModel {
  // Holds the WordType as a number, so renumbering that enum would change the meaning of levels
  // already saved.
  int32_t wordType = 0;
  std::string word;
  bool hinted = false;
  int32_t startPosX = 0;
  int32_t startPosY = 0;
  // The WordDirection as a number, with the same constraint as the type.
  int32_t direction = 0;
  bool isSolved = false;
  // The solved fields start at 0, which is also a valid coordinate, so isSolved has to be read to
  // know whether they mean something.
  int32_t solvedDirection = 0;
  int32_t solvedstartPosX = 0;
  int32_t solvedstartPosY = 0;
};
// The field names serve as the JSON keys, so renaming a field also changes the saved format.
WG_JSON_RECORD(WordDataModel, wordType, word, hinted, startPosX, startPosY, direction, isSolved, solvedDirection,
               solvedstartPosX, solvedstartPosY)

class WordModel {
 public:
  explicit WordModel(std::string word);
  // Neither copied nor moved, so lists hold words by pointer and a word's address stays the same
  // for its whole life.
  WordModel(const WordModel&) = delete;
  WordModel& operator=(const WordModel&) = delete;

  [[nodiscard]] const std::string& Word() const { return _word; }
  // Counts bytes, which equals the number of letters as long as each letter takes one byte.
  [[nodiscard]] int Length() const { return static_cast<int>(_word.size()); }
  [[nodiscard]] BoardPositionModel StartPos() const { return _startPos; }
  [[nodiscard]] WordDirection Direction() const { return _direction; }
  [[nodiscard]] WordType Type() const { return _wordType; }
  [[nodiscard]] bool Hinted() const { return hinted; }
  [[nodiscard]] bool IsSolved() const { return isSolved; }
  [[nodiscard]] int32_t SolvedDirection() const { return solvedDirection; }
  [[nodiscard]] int32_t SolvedStartPosX() const { return solvedStartPosX; }
  [[nodiscard]] int32_t SolvedStartPosY() const { return solvedStartPosY; }
  // The cell of letter `index` (from 0) as placed.
  [[nodiscard]] BoardPositionModel CellOfLetter(int index) const;

  [[nodiscard]] bool IsButterflyWord() const { return _wordType == WordType::BUTTERFLY; }
  [[nodiscard]] bool IsHiddenWord() const { return _wordType == WordType::HIDDEN_FIRST_LETTER; }

  void SetPosition(BoardPositionModel startPos, WordDirection direction);
  // Sets the type silently; ChangeWordType is the one that tells listeners.
  void SetWordType(WordType type) { _wordType = type; }
  void ChangeWordType(WordType type);
  // Sets the flag only; SetFoundWordData is the one method here that can clear it.
  void OnHinted() { hinted = true; }
  void OnFoundThisWord(int32_t solvedDirection, int32_t solvedStartPosX, int32_t solvedStartPosY);
  void SetFoundWordData(bool isSolved, int32_t solvedDirection, int32_t solvedStartPosX, int32_t solvedStartPosY,
                        bool hinted);
  // Not const because it rewrites the stored record; the reference is valid only as long as this
  // word lives.
  const WordDataModel& ToRawData();

  Event<> OnWordTypeChangeEvent;

 private:
  WordType _wordType = WordType::NORMAL;
  bool hinted = false;
  // Brought up to date only by ToRawData, so it can lag behind the other fields between calls.
  WordDataModel _dataModel;
  int32_t solvedStartPosX = 0;
  int32_t solvedStartPosY = 0;
  int32_t solvedDirection = 0;
  bool isSolved = false;
  std::string _word;
  BoardPositionModel _startPos;
  // A mere starting value, as is the start cell, until SetPosition is called.
  WordDirection _direction = WordDirection::TOP;
};

}  // namespace wg
