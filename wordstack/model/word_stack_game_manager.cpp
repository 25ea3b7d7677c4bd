// The rules of one word-stack level around its board engine.
#include "wordstack/model/word_stack_game_manager.h"

#include <algorithm>

namespace wg {
namespace {
// Keeps the word lists of a level and decides what each selection counts as. A listed word is
// first recorded and then handed to the board engine, whose action lists return through
// OnBoardChange, where the win is decided from the number of found words. The engine in turn asks
// this class for the words that remain, so the lists must be up to date before it is called.
bool Contains(const std::vector<std::string>& list, std::string_view word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}
}  // namespace

WordStackGameManager::WordStackGameManager(WSLevelModel levelModel, WSBoardChangeCallback onBoardChange,
                                           const std::optional<WSLevelProgressDataModel>& oldProgress,
                                           const IWordValidator* wordValidator, RandomSource& random)
    : _levelModel(std::move(levelModel)), _onBoardChange(std::move(onBoardChange)), _wordValidator(wordValidator) {
  if (oldProgress) {
    // Only listed words, once each: a stray entry in a saved record must not count toward the win.
    for (const auto& word : oldProgress->SolvedWords) {
      if (HasThisWord(word) && !Contains(foundWords, word)) foundWords.push_back(word);
    }
    bonusWords = oldProgress->BonusWords;
  }
  // The lambda holds this, so the manager must stay at one address for as long as the engine
  // lives.
  _letterBoardManager = std::make_unique<WSLetterBoardManager>(
      _levelModel, *this, [this](std::vector<WSPuzzleActionModel>& actions) { OnBoardChange(actions); }, oldProgress,
      random);
}

ConnectActionStatus WordStackGameManager::ValidateWord(const std::string& word,
                                                       const std::vector<Vector2Int>& selectedtilesPos) {
  // The level's own list is asked first, so a listed word of two letters still counts and a listed
  // word never becomes a bonus word.
  if (HasThisWord(word)) {
    if (Contains(foundWords, word)) return ConnectActionStatus::ALREADY_FOUND_WORD;
    OnFoundWord(word, selectedtilesPos);
    return ConnectActionStatus::CORRECT_WORD;
  }
  if (word.size() <= 2) return ConnectActionStatus::WRONG_WORD;
  if (!_wordValidator || !_wordValidator->IsAWord(word)) return ConnectActionStatus::WRONG_WORD;
  if (Contains(bonusWords, word)) return ConnectActionStatus::ALREADY_FOUND_BONUS_WORD;
  bonusWords.push_back(word);
  return ConnectActionStatus::CORRECT_BONUS_WORD;
}

bool WordStackGameManager::HasThisWord(std::string_view word) const { return Contains(_levelModel.WordList, word); }

std::vector<std::string> WordStackGameManager::GetRemainWords() const {
  std::vector<std::string> remaining;
  for (const auto& word : _levelModel.WordList) {
    if (!Contains(foundWords, word)) remaining.push_back(word);
  }
  return remaining;
}

void WordStackGameManager::OnFoundWord(const std::string& word, const std::vector<Vector2Int>& selectedtilesPos) {
  // Recorded before the board is told: with two of three words found, this makes 3 >= 3 true by
  // the time the board reports its change.
  foundWords.push_back(word);
  _letterBoardManager->OnFoundWord(word, selectedtilesPos);
}

void WordStackGameManager::OnBoardChange(std::vector<WSPuzzleActionModel>& actions) {
  if (foundWords.size() >= _levelModel.WordList.size()) {
    actions.emplace_back(WSPuzzleActionType::WIN);
    _state = GameState::WIN;
  }
  if (_onBoardChange) _onBoardChange(actions);
}

// Sends its action list straight to the callback without the win test, since a shuffle finds no
// word. On failure nothing is reported.
bool WordStackGameManager::Shuffle() {
  // A local list, because generation reorders the words it is given.
  auto remaining = GetRemainWords();
  auto action = _letterBoardManager->Shuffle(remaining);
  if (!action) return false;
  std::vector<WSPuzzleActionModel> actions;
  actions.push_back(std::move(*action));
  if (_onBoardChange) _onBoardChange(actions);
  return true;
}

UseBoostErrorCode WordStackGameManager::UseShuffleBoost() {
  return Shuffle() ? UseBoostErrorCode::SUCCESS : UseBoostErrorCode::CANT_SHUFFLE;
}

std::string WordStackGameManager::Save() const {
  WSLevelProgressDataModel progress;
  progress.Id = _levelModel.Id;
  progress.WordList = _levelModel.WordList;
  progress.SolvedWords = foundWords;
  progress.Layout = _letterBoardManager->SaveLayout();
  progress.HintedWords = _letterBoardManager->GetHintedWordData();
  progress.BonusWords = bonusWords;
  // Invalid UTF-8 in a word is written as the replacement character, where the default handler
  // would throw.
  return Json(progress).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void WordStackGameManager::CheatSolveOneWord() {
  const auto info = _letterBoardManager->CheatSolveOneWord();
  if (info) (void)ValidateWord(info->Word, info->Positions);
}

}  // namespace wg
