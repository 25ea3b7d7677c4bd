// Hidden-letter mode.
#include "wordsearch/model/hidden_letter_game_play_model.h"

#include <numeric>
#include <utility>
#include <vector>

#include "core/word_search_utils.h"

namespace wg {

// Passes the words and board to the base model and then, on a fresh level only, turns a random
// half of the words into HIDDEN_FIRST_LETTER and hides the tile each of them starts on.
void HiddenLetterGamePlayModel::Init(GameMode gameMode, Vector2Int boardSize, PuzzleWordList words, BoardTileGrid board,
                                     int32_t butterflyFoundCount, bool butterflyBoxOpened_, bool isOldLevel) {
  BaseGamePlayModel::Init(gameMode, boardSize, std::move(words), std::move(board), butterflyFoundCount,
                          butterflyBoxOpened_, isOldLevel);
  // A restored level keeps its saved word types and tile states.
  if (isOldLevel) return;
  std::vector<int> positions(static_cast<std::size_t>(GetMaxWordCount()));
  std::iota(positions.begin(), positions.end(), 0);
  WordSearch::Utils::Shuffle(positions);
  // Shuffled indices are distinct, so no word is picked twice. The division rounds down: five
  // words give two hidden ones, and a single word gives none.
  for (std::size_t i = 0; i < positions.size() / 2; ++i) {
    WordModel& word = *PuzzleWords()[static_cast<std::size_t>(positions[i])];
    word.ChangeWordType(WordType::HIDDEN_FIRST_LETTER);
    if (BoardTileModel* first = BoardTileModels().At(word.StartPos())) first->OnHidden();
  }
}

}  // namespace wg
