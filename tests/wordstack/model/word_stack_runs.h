// Reading a word-stack board as a player does: straight runs of letters from a first letter, in the four
// directions, for the tests that must find a listed or a bonus word to drag.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/word_validator.h"
#include "wordstack/model/word_stack_game_manager.h"

namespace wg::test {

// The first run of at least `minLength` letters whose text `accept` takes, or none.
inline std::optional<std::vector<Vector2Int>> FindRun(const WSLetterBoardManager& board,
                                                      const std::function<bool(const std::string&)>& accept,
                                                      int minLength = 3) {
  const Vector2Int steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int x = 0; x < board.Width(); ++x) {
    for (int y = 0; y < board.Height(); ++y) {
      for (const Vector2Int& step : steps) {
        std::string text;
        std::vector<Vector2Int> cells;
        for (Vector2Int cell{x, y}; cell.x >= 0 && cell.y >= 0 && cell.x < board.Width() && cell.y < board.Height();
             cell = {cell.x + step.x, cell.y + step.y}) {
          const WSLetterModel* letter = board.LetterList().Get(cell);
          if (letter == nullptr) break;
          text += letter->Letter();
          cells.push_back(cell);
          if (static_cast<int>(cells.size()) >= minLength && accept(text)) return cells;
        }
      }
    }
  }
  return std::nullopt;
}

// A dictionary word on the board that the level does not list: a bonus word to find.
inline std::optional<std::vector<Vector2Int>> FindBonusRun(const WordStackGameManager& manager,
                                                           const IWordValidator& dictionary) {
  return FindRun(manager.LetterBoardManager(),
                 [&](const std::string& text) { return !manager.HasThisWord(text) && dictionary.IsAWord(text); });
}

// The text the cells spell on the board.
inline std::string RunText(const WSLetterBoardManager& board, const std::vector<Vector2Int>& cells) {
  std::string text;
  for (const Vector2Int& cell : cells) text += board.LetterList().Get(cell)->Letter();
  return text;
}

}  // namespace wg::test
