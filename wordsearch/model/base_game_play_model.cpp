// Rules shared by every word-search mode.
#include "wordsearch/model/base_game_play_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/word_search_utils.h"
#include "engine/platform/log.h"
#include "wordsearch/model/current_selecting_word_model.h"
#include "wordsearch/model/game_play_config.h"

namespace wg {

// The base ignores the unnamed arguments. The level starts paused and becomes PLAYING through
// CheckLevelStatus. Found words are cleared here, so InitFoundWord has to come after this call
// when a level is resumed.
void BaseGamePlayModel::Init(GameMode gameMode, Vector2Int boardSize, PuzzleWordList puzzleWords,
                             BoardTileGrid boardTileModels, int32_t /*butterflyFoundCount*/,
                             bool /*butterflyBoxOpened*/, bool /*isOldLevel*/) {
  _gameMode = gameMode;
  _boardSize = boardSize;
  _puzzleWords = std::move(puzzleWords);
  _boardTileModels = std::move(boardTileModels);
  _gameStatus = GameStatus::PAUSE;
  foundWords.clear();
}

// Compares the exact text, including case. The result points into `_puzzleWords`, which the model
// keeps, and is null for a word that is not in the puzzle.
WordModel* BaseGamePlayModel::HasThisWord(std::string_view word) const {
  for (const auto& model : _puzzleWords) {
    if (model->Word() == word) return model.get();
  }
  return nullptr;
}

ConnectActionStatus BaseGamePlayModel::CheckThisWord(const std::string& word,
                                                     const CurrentSelectingWordModel& selectingWordModel) {
  // Without a root tile the position stays default-constructed, and the word is still checked by
  // its text.
  BoardPositionModel root;
  if (const ISelectableTile* tile = selectingWordModel.RootTile()) {
    root = tile->GetBoardTileModel().Position();
  }
  return CheckThisWord(word, selectingWordModel.Direction(), root);
}

ConnectActionStatus BaseGamePlayModel::CheckThisWord(const std::string& word, WordDirection selectionDirection,
                                                     BoardPositionModel selectionRoot) {
  WordModel* model = HasThisWord(word);
  if (!model) return ConnectActionStatus::WRONG_WORD;
  // Tested before anything is recorded, so finding a word twice neither adds it again nor repeats
  // the callback.
  if (IsFoundThisWord(word)) return ConnectActionStatus::ALREADY_FOUND_WORD;
  AddToFoundWord(*model, selectionDirection, selectionRoot);
  return ConnectActionStatus::CORRECT_WORD;
}

void BaseGamePlayModel::AddToFoundWord(WordModel& word, WordDirection selectionDirection,
                                       BoardPositionModel selectionRoot) {
  // Recorded where the player found it, which may be a copy made by filler letters.
  word.OnFoundThisWord(static_cast<int32_t>(selectionDirection), selectionRoot.x, selectionRoot.y);
  // Added before the callback, so code run from there already sees the word as found and the
  // unsolved count lowered.
  foundWords.push_back(word.Word());
  OnFoundAWordCallback(word.Word());
  if (word.Hinted() || word.IsHiddenWord()) {
    if (BoardTileModel* first = _boardTileModels.At(word.StartPos())) first->OnWordFound();
  }
}

void BaseGamePlayModel::OnFoundAWordCallback(const std::string& /*word*/) {}

// Restores a saved list without the callback or the tile updates of AddToFoundWord, so resuming
// does not count as finding the words again.
void BaseGamePlayModel::InitFoundWord(const std::vector<std::string>& words) {
  foundWords.insert(foundWords.end(), words.begin(), words.end());
}

bool BaseGamePlayModel::IsFoundThisWord(std::string_view word) const {
  return std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
}

// More than a query: it changes the status, and each call made with no unsolved words left ends
// the level and raises the event again. A puzzle without words counts as won.
GameStatus BaseGamePlayModel::CheckLevelStatus() {
  if (GetUnsolvedWordCount() == 0) {
    EndLevel(GameStatus::WIN);
  } else {
    _gameStatus = GameStatus::PLAYING;
  }
  return _gameStatus;
}

void BaseGamePlayModel::EndLevel(GameStatus status) {
  // Set before the event, so listeners that read the status or call Save see the level as ended.
  _gameStatus = status;
  OnGameStatusChangeEvent.Invoke(status);
}

void BaseGamePlayModel::DoUpdate(float /*deltaSeconds*/) {}

// Counts puzzle words missing from `foundWords` instead of subtracting the list sizes, so a
// repeated or foreign entry in a restored list cannot distort the result.
int BaseGamePlayModel::GetUnsolvedWordCount() const {
  return static_cast<int>(std::count_if(_puzzleWords.begin(), _puzzleWords.end(),
                                        [this](const auto& word) { return !IsFoundThisWord(word->Word()); }));
}

bool BaseGamePlayModel::IsTimeBased() const {
  return _gameMode == GameMode::TIME_PER_WORD || _gameMode == GameMode::TIME_PER_LEVEL ||
         _gameMode == GameMode::TIME_CHALLENGE;
}

float BaseGamePlayModel::GetTargetWordCountForButterfly() const {
  return static_cast<float>(GetMaxWordCount()) * static_cast<float>(Rules().Config().BUTTERFLY_REWARD_PERCENTAGE) /
         100.0f;
}

float BaseGamePlayModel::GetButterflyProgressToNextChest() const {
  // The target is cut to a whole number: 12 words at 30 percent give 3.6, so 3, and one found word
  // is a third of the way. A target below one word returns 0 and avoids the division. The result
  // is not capped and exceeds 1 once more words than the target are found.
  const auto target = static_cast<int>(GetTargetWordCountForButterfly());
  if (target <= 0) return 0;
  return static_cast<float>(butterflyWordFound) / static_cast<float>(target);
}

void BaseGamePlayModel::HintWord(WordModel& word) {
  word.OnHinted();
  if (BoardTileModel* first = _boardTileModels.At(word.StartPos())) first->OnHinted();
  OnBoostUsedEvent.Invoke(CommodityType::BOOST_HINT);
}

// Takes the first word in list order that is neither found nor hinted. ALREADY_USED here means no
// such word is left; no boost event is raised then.
UseBoostErrorCode BaseGamePlayModel::UseHintBoost() {
  for (const auto& word : _puzzleWords) {
    if (!IsFoundThisWord(word->Word()) && !word->Hinted()) {
      HintWord(*word);
      return UseBoostErrorCode::SUCCESS;
    }
  }
  return UseBoostErrorCode::ALREADY_USED;
}

UseBoostErrorCode BaseGamePlayModel::UseClearBoost() {
  if (clearBoostUsed) return UseBoostErrorCode::ALREADY_USED;
  // Set even when the board has no fillers, so the boost works once per model until something else
  // resets the flag.
  clearBoostUsed = true;
  std::vector<BoardTileModel*> fillers;
  for (const auto& tile : _boardTileModels.Cells()) {
    if (tile && tile->IsFakeTile()) fillers.push_back(tile);
  }
  WordSearch::Utils::Shuffle(fillers);
  if (fillers.size() > 1) {
    // Half of the shuffled fillers, rounded down, are cleared: 7 fillers lose 3, and a single one
    // stays.
    for (std::size_t i = 0; i < fillers.size() / 2; ++i) fillers[i]->OnCleared();
  }
  OnBoostUsedEvent.Invoke(CommodityType::BOOST_CLEAR);
  return UseBoostErrorCode::SUCCESS;
}

GamePlayDataModel BaseGamePlayModel::ToGamePlayData() {
  GamePlayDataModel data;
  data.gameMode = static_cast<int32_t>(_gameMode);
  data.boardSize = _boardSize.x;
  data.words.reserve(_puzzleWords.size());
  for (const auto& word : _puzzleWords) data.words.push_back(word->ToRawData());
  data.boardTileData.reserve(_boardTileModels.Cells().size());
  for (const auto& tile : _boardTileModels.Cells()) {
    // Empty cells are left out, so an index in `boardTileData` is not a cell index on a board with
    // gaps.
    if (tile) data.boardTileData.push_back(tile->ToRawData());
  }
  data.foundWords = foundWords;
  data.butterflyFound = butterflyWordFound;
  data.butterflyBoxOpened = butterflyBoxOpened;
  return data;
}

void BaseGamePlayModel::Save(KeyValueStore& store) {
  // A won or lost level is no longer in progress: writing it back after the end deleted it would
  // make the next start resume a finished level.
  if (_gameStatus == GameStatus::WIN || _gameStatus == GameStatus::LOSE) return;
  const std::string text = GamePlayDataText(ToGamePlayData());
  Log::Info("BaseGamePlayModel Save: " + text);
  // Only sets the text in the store; WriteToStorage is not called here, so keeping it is up to the
  // caller.
  store.SetText(kSaveKey, text);
}

// Nothing is drawn at random. A butterfly game first looks from the end of the list for an
// unsolved butterfly word; otherwise, or if there is none, the first unsolved word is returned,
// and null once all are found.
WordModel* BaseGamePlayModel::GetRandomUnsolvedWord() const {
  if (IsButterflyGame()) {
    for (auto it = _puzzleWords.rbegin(); it != _puzzleWords.rend(); ++it) {
      if (!IsFoundThisWord((*it)->Word()) && (*it)->IsButterflyWord()) return it->get();
    }
  }
  for (const auto& word : _puzzleWords) {
    if (!IsFoundThisWord(word->Word())) return word.get();
  }
  return nullptr;
}

// The base only logs and leaves the status unchanged.
void BaseGamePlayModel::OnCheatLoseLevel() { Log::Error("OnCheatLoseLevel - This mode cant lose"); }

}  // namespace wg
