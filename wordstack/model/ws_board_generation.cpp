// Generating a word-stack board: words stacked with alternating directions and random placement rules.
#include <algorithm>
#include <array>
#include <climits>

#include "core/word_search_utils.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "wordstack/model/ws_letter_board_manager.h"

namespace wg {
namespace {

// Builds a board by adding words one at a time to a grid whose columns are filled from row 0
// without gaps. For each word GeneratePuzzle settles a direction, lets GetNewWordStartPos choose a
// start cell and a placement rule, and writes the letters, calling ApplyPlacementRule to clear a
// cell that is taken. PUSH_UP lifts the letters of one column, and INSERT moves whole columns to
// the right. The candidate lists count the free space in advance, so their limits must match what
// these moves consume.
std::string CellText(Vector2Int p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

}  // namespace

Vector2Int WSLetterBoardManager::GetCharPasFactorBaseOnWordDirection(WordDirection direction) {
  switch (direction) {
    case WordDirection::HORIZONTAL:
      return {1, 0};
    case WordDirection::VERTICAL:
      return {0, 1};
    default:
      return {0, 0};
  }
}

// Looks at row 0 alone, which is enough because a used column has a letter there. An empty grid
// gives 0.
int WSLetterBoardManager::GetCurrentMaxBoardWidth(const WSLetterGrid& grid) {
  for (int x = grid.Width() - 1; x >= 0; --x) {
    if (grid.HasLetter(x, 0)) return x + 1;
  }
  return 0;
}

// Counts up to the first gap, so the result is the true height only while columns have no holes.
int WSLetterBoardManager::GetCurrentMaxHeightOfThisColumn(const WSLetterGrid& grid, int x) {
  int height = 0;
  while (grid.HasLetter(x, height)) ++height;
  return height;
}

// The unbroken run from column 0, not the number of letters: letters in columns 0, 1 and 3 give 2.
int WSLetterBoardManager::GetMaxLetterOfThisRow(const WSLetterGrid& grid, int y) {
  int count = 0;
  while (grid.HasLetter(count, y)) ++count;
  return count;
}

int WSLetterBoardManager::GetCurrentMaxBoardHeight(const WSLetterGrid& grid) {
  int top = 0;
  for (int x = 0; x < grid.Width(); ++x) {
    // Stops at the best row so far, since a column can only matter if it reaches higher. An empty
    // grid still gives a height of 1.
    for (int y = grid.Height() - 1; y > top; --y) {
      if (grid.HasLetter(x, y)) {
        top = y;
        break;
      }
    }
  }
  return top + 1;
}

WSGeneratedBoard WSLetterBoardManager::GeneratePuzzle(std::vector<std::string>& words, bool isShuffle) const {
  WordStack::Utils::Shuffle(words);
  int maxWidth = MAX_BOARD_WIDTH;
  int maxHeight = MAX_BOARD_HEIGHT;
  if (isShuffle) {
    maxWidth = originalWidth;
    maxHeight = originalHeight;
    // The first word starts in the corner and lies flat only if it fits the width. With width 4, a
    // six-letter word in front changes places with a word of four letters or fewer.
    if (!words.empty() && static_cast<int>(words[0].size()) > maxWidth) {
      const auto fits = std::find_if(words.begin(), words.end(),
                                     [&](const std::string& w) { return static_cast<int>(w.size()) <= maxWidth; });
      if (fits != words.end()) std::swap(words[0], *fits);
    }
  }

  WSGeneratedBoard board;
  board.grid = WSLetterGrid(maxWidth, maxHeight);
  WSLetterGrid& grid = board.grid;
  int direction = -1;
  std::size_t placed = 0;
  bool abandoned = false;
  for (const std::string& word : words) {
    direction = (direction + 1) % 2;
    auto wordDirection = static_cast<WordDirection>(direction);
    const bool reverse = _random.Range(0, 2) == 1;
    // This draw holds only for a word placed on the empty board; GetNewWordStartPos overwrites it
    // for later words.
    auto rule = static_cast<PlacementRule>(_random.Range(0, 2));
    Vector2Int start{0, 0};
    if (placed > 0) {
      start = GetNewWordStartPos(word, grid, maxWidth, maxHeight, wordDirection, rule);
      // The search may have turned the word, so the alternation goes on from the direction it
      // ended with.
      direction = static_cast<int>(wordDirection);
    } else if (wordDirection == WordDirection::HORIZONTAL && static_cast<int>(word.size()) > maxWidth) {
      Log::Info("Can't place horizontal -> try vertical instead");
      wordDirection = WordDirection::VERTICAL;
      direction = static_cast<int>(wordDirection);
    }
    // A word without room is skipped and the rest are still placed, but placed then falls short
    // and the board does not count as a success.
    if (start == _vector2OneMinus) continue;

    const std::string letters = reverse ? ReverseXor(word) : word;
    const Vector2Int step = GetCharPasFactorBaseOnWordDirection(wordDirection);
    bool complete = true;
    for (int k = 0; k < static_cast<int>(letters.size()); ++k) {
      const Vector2Int cell{start.x + k * step.x, start.y + k * step.y};
      // Candidate starts are measured to fit, but the first word gets no such check: turned
      // vertical, it can be longer than maxHeight.
      if (!grid.Contains(cell)) {
        Log::Error("word = " + word + " startPos " + CellText(start) + " placementRule " +
                   std::string(EnumToName(rule)) + " direction " + std::string(EnumToName(wordDirection)) + " pos " +
                   CellText(cell) + " maxWidth " + std::to_string(maxWidth) + " maxHeight " +
                   std::to_string(maxHeight) + " factor " + CellText(step));
        abandoned = true;
        break;
      }
      // Room is made for one letter at a time. A vertical INSERT moves the columns only for its
      // first letter, because the column it then fills is empty; a horizontal one moves them again
      // for each letter.
      if (grid.HasLetter(cell.x, cell.y) && !ApplyPlacementRule(grid, cell, rule)) {
        // The letters written so far stay in the grid, but the word is not counted, so the board
        // cannot succeed.
        complete = false;
        break;
      }
      grid.Put(cell.x, cell.y, letters[static_cast<std::size_t>(k)]);
    }
    if (abandoned) break;
    if (complete) ++placed;
  }
  board.width = GetCurrentMaxBoardWidth(grid);
  board.height = GetCurrentMaxBoardHeight(grid);
  board.success = !abandoned && placed >= words.size();
  return board;
}

Vector2Int WSLetterBoardManager::GetNewWordStartPos(std::string_view word, const WSLetterGrid& grid, int maxWidth,
                                                    int maxHeight, WordDirection& direction,
                                                    PlacementRule& rule) const {
  Vector2Int start = GetNewWordStartPosByDirection(word, grid, maxWidth, maxHeight, direction, rule);
  if (start == _vector2OneMinus) {
    // One try in the other direction. The change reaches the caller through the reference, even
    // when this try fails too.
    direction = static_cast<WordDirection>((static_cast<int>(direction) + 1) % 2);
    start = GetNewWordStartPosByDirection(word, grid, maxWidth, maxHeight, direction, rule);
  }
  return start;
}

Vector2Int WSLetterBoardManager::GetNewWordStartPosByDirection(std::string_view word, const WSLetterGrid& grid,
                                                               int maxWidth, int maxHeight, WordDirection direction,
                                                               PlacementRule& rule) const {
  // Random order, so neither rule is preferred; the second is used only when the first offers no
  // cell.
  std::array<PlacementRule, 2> rules{PlacementRule::INSERT, PlacementRule::PUSH_UP};
  WordStack::Utils::Shuffle(rules);
  rule = rules[0];
  for (const PlacementRule r : rules) {
    const auto candidates = GetAllPossiblePositionToPlaceWord(word, direction, r, grid, maxWidth, maxHeight);
    if (candidates.empty()) continue;
    rule = r;
    return candidates[static_cast<std::size_t>(_random.Range(0, static_cast<int>(candidates.size())))];
  }
  return _vector2OneMinus;
}

std::vector<Vector2Int> WSLetterBoardManager::GetAllPossiblePositionToPlaceWord(std::string_view word,
                                                                                WordDirection direction,
                                                                                PlacementRule rule,
                                                                                const WSLetterGrid& grid, int maxWidth,
                                                                                int maxHeight) {
  const int length = static_cast<int>(word.size());
  if (direction == WordDirection::VERTICAL) {
    return GetAllPossiblePositionToPlaceWordVertical(length, rule, grid, maxWidth, maxHeight);
  }
  return GetAllPossiblePositionToPlaceWordHorizontal(length, rule, grid, maxWidth, maxHeight);
}

std::vector<Vector2Int> WSLetterBoardManager::GetAllPossiblePositionToPlaceWordVertical(int length, PlacementRule rule,
                                                                                        const WSLetterGrid& grid,
                                                                                        int maxWidth, int maxHeight) {
  std::vector<Vector2Int> candidates;
  const int currentWidth = GetCurrentMaxBoardWidth(grid);
  const std::vector<int> heights = ColumnHeights(grid, currentWidth);
  // The whole word is added to the column's height: with maxHeight 8, a column of 3 takes five
  // letters but not six.
  const auto fits = [&](int x) { return heights[static_cast<std::size_t>(x)] + length <= maxHeight; };

  if (rule == PlacementRule::PUSH_UP) {
    // Only the lowest two heights, so that words go to the short columns and the stack stays even.
    int lowest = INT_MAX;
    int second = INT_MAX;
    for (int x = 0; x < currentWidth; ++x) {
      const int height = heights[static_cast<std::size_t>(x)];
      // Equal heights are skipped to keep the two values distinct: heights 4, 2, 2, 3 end with
      // lowest 2 and second 3.
      if (!fits(x) || height == lowest || height == second) continue;
      if (height < lowest) {
        second = lowest;
        lowest = height;
      } else if (height < second) {
        second = height;
      }
    }
    for (const int height : {lowest, second}) {
      // lowest is filled before second, so an unset value means nothing further to try.
      if (height == INT_MAX) break;
      for (int x = 0; x < currentWidth; ++x) {
        if (!fits(x) || heights[static_cast<std::size_t>(x)] != height) continue;
        // The top is included: a column of height 2 offers y = 0 and 1, which push letters up, and
        // y = 2, which lies on top of them.
        for (int y = 0; y <= height; ++y) candidates.push_back({x, y});
      }
    }
  } else if (currentWidth < maxWidth) {
    // One free column is enough, since the word stands in a single column and the others move
    // right once.
    for (int x = 0; x < currentWidth; ++x) {
      if (fits(x)) candidates.push_back({x, 0});
    }
  }
  return candidates;
}

std::vector<Vector2Int> WSLetterBoardManager::GetAllPossiblePositionToPlaceWordHorizontal(int length,
                                                                                          PlacementRule rule,
                                                                                          const WSLetterGrid& grid,
                                                                                          int maxWidth, int maxHeight) {
  std::vector<Vector2Int> candidates;
  if (rule == PlacementRule::PUSH_UP) {
    // Measured over the full grid, because a word on row 0 may reach beyond the columns in use.
    const std::vector<int> heights = ColumnHeights(grid, grid.Width());
    const auto roomAbove = [&](int from) {
      for (int c = from; c < from + length; ++c) {
        const int height = c < grid.Width() ? heights[static_cast<std::size_t>(c)] : 0;
        // A horizontal word adds one letter to each column it crosses, whatever the row.
        if (height + 1 > maxHeight) return false;
      }
      return true;
    };
    const int boardHeight = GetCurrentMaxBoardHeight(grid);
    for (int y = 0; y < boardHeight; ++y) {
      if (y == 0) {
        // The word must start at a column of this run but may stick out to the right. With a run
        // of 3, length 4 and maxWidth 6, the starts 0, 1 and 2 all fit.
        const int run = GetMaxLetterOfThisRow(grid, 0);
        for (int x = 0; x < run; ++x) {
          if (x + length <= maxWidth && roomAbove(x)) candidates.push_back({x, 0});
        }
      } else {
        // Each letter needs one below it, so the row beneath must be filled for the whole length.
        // Without holes in the columns, runs never get longer higher up, so no later row can pass
        // either.
        if (GetMaxLetterOfThisRow(grid, y - 1) < length) break;
        if (roomAbove(0)) candidates.push_back({0, y});
      }
    }
  } else {
    const int currentWidth = GetCurrentMaxBoardWidth(grid);
    // Each letter moves the columns one further to the right, so the word uses up its full length
    // in width: 3 columns and 4 letters need a maxWidth of 7.
    if (currentWidth + length <= maxWidth) {
      for (int x = 0; x < currentWidth; ++x) candidates.push_back({x, 0});
    }
  }
  return candidates;
}

std::vector<int> WSLetterBoardManager::ColumnHeights(const WSLetterGrid& grid, int columns) {
  std::vector<int> heights(static_cast<std::size_t>(std::max(columns, 0)));
  for (int x = 0; x < columns; ++x) heights[static_cast<std::size_t>(x)] = GetCurrentMaxHeightOfThisColumn(grid, x);
  return heights;
}

// Frees cell by moving letters one step. Only a letter on the far edge can fail, and the edge is
// visited first, so false means that this call moved nothing.
bool WSLetterBoardManager::ApplyPlacementRule(WSLetterGrid& grid, Vector2Int cell, PlacementRule rule) {
  if (rule == PlacementRule::PUSH_UP) {
    // From the top down, so that each letter moves into an empty cell: A, B, C becomes empty, A,
    // B, C. From the bottom up, the swaps would carry A past the others and leave B in the cell.
    for (int y = grid.Height() - 1; y >= cell.y; --y) {
      if (grid.HasLetter(cell.x, y) && !SwapTileWhenGenerateBoard({cell.x, y}, {cell.x, y + 1}, grid)) return false;
    }
    return true;
  }
  // From right to left for the same reason, and in all rows, so that each column moves as a whole.
  for (int x = grid.Width() - 1; x >= cell.x; --x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (grid.HasLetter(x, y) && !SwapTileWhenGenerateBoard({x, y}, {x + 1, y}, grid)) return false;
    }
  }
  return true;
}

bool WSLetterBoardManager::SwapTileWhenGenerateBoard(Vector2Int a, Vector2Int b, WSLetterGrid& grid) {
  if (!grid.Contains(a) || !grid.Contains(b)) return false;
  std::swap(grid.CellAt(a), grid.CellAt(b));
  // A letter stores its own position as well, which must follow the swap; either cell may be
  // empty.
  if (auto& letter = grid.CellAt(a)) letter->UpdatePos(a.x, a.y);
  if (auto& letter = grid.CellAt(b)) letter->UpdatePos(b.x, b.y);
  return true;
}

}  // namespace wg
