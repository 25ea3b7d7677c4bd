// The shuffle (a new board from the remaining words, each old letter mapped to a new cell) and the two boosts.
#include <algorithm>
#include <array>

#include "engine/platform/log.h"
#include "wordstack/model/ws_letter_board_manager.h"

namespace wg {

// Rebuilds the board from the remaining words and offers the hint and reveal boosts. Shuffle
// generates a new board, pairs each old letter with a new cell of the same character, and returns
// the pairs as one action; the current board is replaced only after generation has succeeded. The
// boosts choose a remaining word, record a mark in hintedDataModels so that the same boost does
// not choose it again, and then report an action.
std::optional<WSPuzzleActionModel> WSLetterBoardManager::Shuffle(std::vector<std::string>& words) {
  WSGeneratedBoard generated;
  bool success = false;
  for (int attempt = 0; attempt < GENERATION_ATTEMPTS && !success; ++attempt) {
    // Each attempt reorders words again, so a failed one can be followed by a board that works.
    generated = GeneratePuzzle(words, true);
    success = generated.success;
  }
  if (!success) {
    Log::Error("Shuffle WSLetterBoardManager failed " + _levelModel.Id);
    return std::nullopt;
  }

  // The generated letters of each character in scan order (columns from 0, rows from 0), sorted by letter by
  // counting: letter c owns cells[first[c]] up to cells[first[c + 1]], handed out from the front.
  std::array<int, 257> first{};
  const auto forEachGenerated = [&](auto&& visit) {
    for (int x = 0; x < generated.grid.Width(); ++x) {
      for (int y = 0; y < generated.grid.Height(); ++y) {
        if (const WSLetterModel* letter = generated.grid.Get(x, y))
          visit(static_cast<unsigned char>(letter->Letter()), x, y);
      }
    }
  };
  // Counted one place higher, so that the sums below give start positions. For the letters B, A, B
  // the start of A is 0, that of B is 1, and B ends at 3.
  forEachGenerated([&](unsigned char c, int, int) { ++first[c + 1u]; });
  for (std::size_t c = 1; c < first.size(); ++c) first[c] += first[c - 1];
  std::vector<Vector2Int> cells(static_cast<std::size_t>(first.back()));
  std::array<int, 256> taken{};
  std::copy(first.begin(), first.end() - 1, taken.begin());
  forEachGenerated([&](unsigned char c, int x, int y) { cells[static_cast<std::size_t>(taken[c]++)] = {x, y}; });
  // The filling pass moved these positions to the end of each letter's range, so they are set back
  // for handing out.
  std::copy(first.begin(), first.end() - 1, taken.begin());

  WSLetterGrid next(generated.width, generated.height);
  std::vector<WSCellPair> pairs;
  for (int x = 0; x < _letterList.Width(); ++x) {
    for (int y = 0; y < _letterList.Height(); ++y) {
      const WSLetterModel* old = _letterList.Get(x, y);
      if (!old) continue;
      const auto c = static_cast<unsigned char>(old->Letter());
      // All new cells of this character are taken, so the old letter gets no pair and drops out.
      if (taken[c] == first[c + 1u]) continue;
      const Vector2Int target = cells[static_cast<std::size_t>(taken[c]++)];
      pairs.push_back({{x, y}, target});
      // The generated letter is moved over, as it already carries its new position; the old one
      // only supplies the start of the pair.
      if (next.Contains(target)) next.CellAt(target) = std::move(generated.grid.CellAt(target));
    }
  }
  // Replaced after the loop, which still reads the old letters.
  _letterList = std::move(next);
  _width = generated.width;
  _height = generated.height;
  WSPuzzleActionModel action(PuzzleActionType::SHUFFLE);
  action.AddSwapGems(pairs, _width, _height);
  return action;
}

UseBoostErrorCode WSLetterBoardManager::UseHintBoost() {
  const auto remaining = _wordStackGameManager.GetRemainWords();
  if (remaining.empty()) return UseBoostErrorCode::CANT_FIND_WORD;
  const auto found = ScanReadableWord(
      remaining, [&](const std::string& word) { return !IsThisWordHinted(word, CommodityType::BOOST_HINT); });
  // The hint marks the first letter of the word, so a result without positions is of no use.
  if (!found || found->Positions.empty()) return UseBoostErrorCode::CANT_FIND_WORD;
  const Vector2Int first = found->Positions.front();
  hintedDataModels.push_back({found->Word, first.x, first.y, CommodityType::BOOST_HINT});
  if (WSLetterModel* letter = _letterList.Get(first)) letter->SetHinted(true);
  WSPuzzleActionModel hint(PuzzleActionType::HINT);
  hint.AddHintedLetter(first);
  AddPuzzleAction(std::move(hint));
  ReportActions();
  return UseBoostErrorCode::SUCCESS;
}

UseBoostErrorCode WSLetterBoardManager::UseClearBoost() {
  const auto remaining = _wordStackGameManager.GetRemainWords();
  if (remaining.empty()) return UseBoostErrorCode::CANT_FIND_WORD;
  // Marks are kept apart by boost, so a word whose first letter was hinted can still be revealed
  // in full.
  const auto unrevealed = [&](const std::string& word) { return !IsThisWordHinted(word, CommodityType::BOOST_CLEAR); };
  std::optional<std::string> word;
  if (const auto found = ScanReadableWord(remaining, unrevealed)) {
    word = found->Word;
  } else {
    // A word that cannot be read now is still worth revealing.
    const auto it = std::find_if(remaining.begin(), remaining.end(), unrevealed);
    if (it != remaining.end()) word = *it;
  }
  if (!word) return UseBoostErrorCode::CANT_FIND_WORD;
  Log::Info("UseClearBoost=== " + *word);
  // The position stays 0, 0 because this mark concerns the word and not a cell.
  hintedDataModels.push_back({*word, 0, 0, CommodityType::BOOST_CLEAR});
  WSPuzzleActionModel reveal(PuzzleActionType::HINT_FULL_WORD);
  reveal.AddWord(*word);
  AddPuzzleAction(std::move(reveal));
  ReportActions();
  return UseBoostErrorCode::SUCCESS;
}

bool WSLetterBoardManager::IsThisWordHinted(std::string_view word, CommodityType boostType) const {
  return std::any_of(hintedDataModels.begin(), hintedDataModels.end(),
                     [&](const WSHintDataModel& mark) { return mark.BoostType == boostType && mark.Word == word; });
}

// In the order the marks were recorded, which need not be the order of the level's list.
std::vector<std::string> WSLetterBoardManager::GetHintedWordByBoost(CommodityType boostType) const {
  std::vector<std::string> words;
  for (const auto& mark : hintedDataModels) {
    if (mark.BoostType == boostType) words.push_back(mark.Word);
  }
  return words;
}

std::optional<WSSearchWordInfoModel> WSLetterBoardManager::CheatSolveOneWord() const {
  const auto remaining = _wordStackGameManager.GetRemainWords();
  if (remaining.empty() || _width == 0) return std::nullopt;
  // The filter accepts every word, so hinted and revealed ones can be chosen too.
  return ScanReadableWord(remaining, [](const std::string&) { return true; });
}

}  // namespace wg
