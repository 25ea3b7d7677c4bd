// The board engine's reports: one step of a board change for the view to play, and where a word can be read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/json.h"
#include "engine/platform/vector.h"
#include "wordstack/model/ws_letter_model.h"

namespace wg {

// Direction of a word on the word-stack board; TOTAL is the count.
enum class WSBoardWordDirection : int32_t { HORIZONTAL = 0, VERTICAL = 1, TOTAL = 2 };
// How room is made when a generated word lands on a cell that holds a letter; TOTAL is the count.
enum class WSPlacementRule : int32_t { INSERT = 0, PUSH_UP = 1, TOTAL = 2 };
// LOSE is never produced: a word-stack level cannot be lost.
enum class WSPuzzleActionType : int32_t {
  DESTROY_LETTER = 0,
  LETTER_DROP_DOWN = 1,
  WIN = 2,
  LOSE = 3,
  SHUFFLE = 4,
  HINT = 5,
  HINT_FULL_WORD = 6
};

template <>
struct EnumNames<WSBoardWordDirection> {
  static constexpr std::array<std::pair<WSBoardWordDirection, std::string_view>, 3> values = {{
      {WSBoardWordDirection::HORIZONTAL, "HORIZONTAL"},
      {WSBoardWordDirection::VERTICAL, "VERTICAL"},
      {WSBoardWordDirection::TOTAL, "TOTAL"},
  }};
};
template <>
struct EnumNames<WSPlacementRule> {
  static constexpr std::array<std::pair<WSPlacementRule, std::string_view>, 3> values = {{
      {WSPlacementRule::INSERT, "INSERT"},
      {WSPlacementRule::PUSH_UP, "PUSH_UP"},
      {WSPlacementRule::TOTAL, "TOTAL"},
  }};
};
template <>
struct EnumNames<WSPuzzleActionType> {
  static constexpr std::array<std::pair<WSPuzzleActionType, std::string_view>, 7> values = {{
      {WSPuzzleActionType::DESTROY_LETTER, "DESTROY_LETTER"},
      {WSPuzzleActionType::LETTER_DROP_DOWN, "LETTER_DROP_DOWN"},
      {WSPuzzleActionType::WIN, "WIN"},
      {WSPuzzleActionType::LOSE, "LOSE"},
      {WSPuzzleActionType::SHUFFLE, "SHUFFLE"},
      {WSPuzzleActionType::HINT, "HINT"},
      {WSPuzzleActionType::HINT_FULL_WORD, "HINT_FULL_WORD"},
  }};
};

// A moved letter's cell before and after a step.
struct WSCellPair {
  Vector2Int from;
  Vector2Int to;
  bool operator==(const WSCellPair&) const = default;
};

class WSPuzzleActionModel {
 public:
  explicit WSPuzzleActionModel(WSPuzzleActionType type) : Type(type) {}

  WSPuzzleActionType Type;
  std::vector<WSLetterModel> Gems;   // DESTROY_LETTER: the removed letters, in word order
  std::vector<WSCellPair> SwapGems;  // LETTER_DROP_DOWN, SHUFFLE: every moved letter
  std::vector<std::string> Words;    // DESTROY_LETTER: the found word; HINT_FULL_WORD: the revealed one
  Vector2Int HintedLetter{0, 0};     // HINT: the marked cell; drop and shuffle: the board extent after

  // Copies of the letters (letter and cell only, without the hint mark).
  void AddGems(const std::vector<const WSLetterModel*>& letters) {
    for (const WSLetterModel* letter : letters) {
      if (letter) Gems.emplace_back(letter->X(), letter->Y(), letter->Letter());
    }
  }
  void AddSwapGems(const std::vector<WSCellPair>& pairs, int width, int height) {
    SwapGems.insert(SwapGems.end(), pairs.begin(), pairs.end());
    HintedLetter = {width, height};
  }
  void AddWord(std::string word) { Words.push_back(std::move(word)); }
  void AddHintedLetter(Vector2Int pos) { HintedLetter = pos; }
};

// Where a word can be read: its cells in the order of its letters.
struct WSSearchWordInfoModel {
  WSSearchWordInfoModel(std::string word, std::vector<Vector2Int> positions, WSBoardWordDirection direction)
      : Word(std::move(word)), Positions(std::move(positions)), Direction(direction) {}
  std::string Word;
  std::vector<Vector2Int> Positions;
  WSBoardWordDirection Direction;
};

}  // namespace wg
