// Small word-stack fixtures for the tests: boards drawn as text, a word list validator, an action recorder.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/word_validator.h"
#include "wordstack/model/ws_letter_board_manager.h"
#include "wordstack/model/ws_level_model.h"

namespace wg::test {

// Rows drawn top row first, as they look; '.' is an empty cell.
inline WSLayoutDataModel Board(std::initializer_list<std::string> rowsTopFirst) {
  WSLayoutDataModel layout;
  for (auto it = std::rbegin(rowsTopFirst); it != std::rend(rowsTopFirst); ++it) {
    WSLayoutRowDataModel row;
    for (const char c : *it) row.Letters.push_back(c == '.' ? std::string() : std::string(1, c));
    layout.Rows.push_back(row);
  }
  return layout;
}

inline WSLevelModel LevelWithBoard(std::vector<std::string> words, const WSLayoutDataModel& layout,
                                   std::string id = "WS_001") {
  WSLevelModel level;
  level.Id = std::move(id);
  level.Title = "Test";
  level.WordList = std::move(words);
  level.PrefixLayout = layout;
  return level;
}

inline WSLevelModel GeneratedLevel(std::vector<std::string> words) {
  WSLevelModel level;
  level.Id = "WS_002";
  level.WordList = std::move(words);
  return level;
}

class WordSetValidator : public IWordValidator {
 public:
  WordSetValidator(std::initializer_list<std::string> words) : _words(words) {}
  [[nodiscard]] bool IsAWord(std::string_view word) const override { return _words.contains(std::string(word)); }

 private:
  std::set<std::string> _words;
};

// Every action list the engine reports, copied.
struct ActionRecorder {
  std::vector<std::vector<WSPuzzleActionModel>> reports;
  WSBoardChangeCallback Callback() {
    return [this](std::vector<WSPuzzleActionModel>& actions) { reports.push_back(actions); };
  }
  [[nodiscard]] std::vector<WSPuzzleActionType> LastTypes() const {
    std::vector<WSPuzzleActionType> types;
    if (!reports.empty()) {
      for (const auto& a : reports.back()) types.push_back(a.Type);
    }
    return types;
  }
};

// A board owner whose remaining words the test sets.
struct FixedOwner : WSBoardOwner {
  std::vector<std::string> remaining;
  [[nodiscard]] std::vector<std::string> GetRemainWords() const override { return remaining; }
};

// A board engine over a level, with an owner whose remaining words the test sets and a recorder.
struct BoardUnderTest {
  FixedOwner owner;
  ActionRecorder recorder;
  std::unique_ptr<WSLetterBoardManager> board;
  BoardUnderTest(WSLevelModel level, std::vector<std::string> remaining) {
    owner.remaining = std::move(remaining);
    board = std::make_unique<WSLetterBoardManager>(std::move(level), owner, recorder.Callback(), std::nullopt,
                                                   Random::Engine());
  }
  BoardUnderTest(std::vector<std::string> words, const WSLayoutDataModel& layout, std::vector<std::string> remaining)
      : BoardUnderTest(LevelWithBoard(std::move(words), layout), std::move(remaining)) {}
  // The last report's action of that type.
  [[nodiscard]] const WSPuzzleActionModel& Action(WSPuzzleActionType type) const {
    for (const auto& a : recorder.reports.back()) {
      if (a.Type == type) return a;
    }
    throw std::runtime_error("no such action");
  }
};

// The letters on the board, sorted.
inline std::string BoardLetters(const WSLetterBoardManager& board) {
  std::string letters;
  const auto& grid = board.LetterList();
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (const auto* letter = grid.Get(x, y)) letters += letter->Letter();
    }
  }
  std::sort(letters.begin(), letters.end());
  return letters;
}

inline std::string SortedLetters(const std::vector<std::string>& words) {
  std::string letters;
  for (const auto& w : words) letters += w;
  std::sort(letters.begin(), letters.end());
  return letters;
}

}  // namespace wg::test
