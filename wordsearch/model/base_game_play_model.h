// The rules of one word-search level: checking selections, winning, the hint and clear boosts, saving.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_types.h"
#include "core/reward_item_model.h"
#include "engine/platform/event.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/vector.h"
#include "wordsearch/model/board_tile_grid.h"
#include "wordsearch/model/game_play_config.h"
#include "wordsearch/model/game_play_data_model.h"
#include "wordsearch/model/word_model.h"

namespace wg {

class CurrentSelectingWordModel;

using PuzzleWordList = std::vector<std::unique_ptr<WordModel>>;

// The mode NORMAL; the other modes derive from it (butterfly, hidden letter and the timed ones).
// Starts paused after Init; the caller resumes it and drives DoUpdate once per frame.
class BaseGamePlayModel {
 public:
  static constexpr const char* kSaveKey = "ngp";

  BaseGamePlayModel() = default;
  virtual ~BaseGamePlayModel() = default;
  BaseGamePlayModel(const BaseGamePlayModel&) = delete;
  BaseGamePlayModel& operator=(const BaseGamePlayModel&) = delete;

  // The configuration and random source of the level; set by its maker before Init.
  void UseRules(WordSearchRules rules) { _rules = rules; }
  [[nodiscard]] const WordSearchRules& Rules() const { return _rules; }

  // Takes the words and the board; the last three arguments matter to the modes only.
  virtual void Init(GameMode gameMode, Vector2Int boardSize, PuzzleWordList puzzleWords, BoardTileGrid boardTileModels,
                    int32_t butterflyFoundCount, bool butterflyBoxOpened, bool isOldLevel);

  // The listed word with exactly this text, or null.
  [[nodiscard]] WordModel* HasThisWord(std::string_view word) const;
  // `word` is the selection read from its root with hidden letters revealed.
  [[nodiscard]] ConnectActionStatus CheckThisWord(const std::string& word,
                                                  const CurrentSelectingWordModel& selectingWordModel);
  // The same for a selection given by its direction and root cell (the harness has no displayed tiles).
  [[nodiscard]] ConnectActionStatus CheckThisWord(const std::string& word, WordDirection selectionDirection,
                                                  BoardPositionModel selectionRoot);
  void InitFoundWord(const std::vector<std::string>& words);
  [[nodiscard]] bool IsFoundThisWord(std::string_view word) const;

  virtual GameStatus CheckLevelStatus();
  // One frame of `deltaSeconds` of game time; nothing happens in the base model.
  virtual void DoUpdate(float deltaSeconds);

  [[nodiscard]] int GetUnsolvedWordCount() const;
  [[nodiscard]] int GetMaxWordCount() const { return static_cast<int>(_puzzleWords.size()); }
  [[nodiscard]] bool IsTimeBased() const;
  [[nodiscard]] bool IsButterflyGame() const { return _gameMode == GameMode::BUTTERFLY; }
  [[nodiscard]] float GetTargetWordCountForButterfly() const;
  // 0 while the target is 0 (a level of one word), where the division has no meaning.
  [[nodiscard]] float GetButterflyProgressToNextChest() const;

  [[nodiscard]] virtual UseBoostErrorCode UseHintBoost();
  [[nodiscard]] UseBoostErrorCode UseClearBoost();

  // Writes the level in progress under "ngp"; a won or lost level writes nothing.
  virtual void Save(KeyValueStore& store);
  [[nodiscard]] WordModel* GetRandomUnsolvedWord() const;
  [[nodiscard]] virtual float GetTimeLeftSeconds() const { return 0; }
  // All the clock has given so far, top-ups included; 0 without a clock.
  [[nodiscard]] virtual float GetTimeGivenSeconds() const { return 0; }
  void PauseGame() { _gameStatus = GameStatus::PAUSE; }
  void ResumeGame() { _gameStatus = GameStatus::PLAYING; }
  virtual void OnCheatLoseLevel();

  [[nodiscard]] GameMode Mode() const { return _gameMode; }
  [[nodiscard]] Vector2Int BoardSize() const { return _boardSize; }
  [[nodiscard]] const PuzzleWordList& PuzzleWords() const { return _puzzleWords; }
  [[nodiscard]] const BoardTileGrid& BoardTileModels() const { return _boardTileModels; }
  [[nodiscard]] GameStatus Status() const { return _gameStatus; }
  [[nodiscard]] const std::vector<std::string>& FoundWords() const { return foundWords; }
  [[nodiscard]] int32_t ButterflyWordFound() const { return butterflyWordFound; }
  [[nodiscard]] bool ButterflyBoxOpened() const { return butterflyBoxOpened; }
  [[nodiscard]] bool ClearBoostUsed() const { return clearBoostUsed; }
  // The saved record of the level as it stands (what Save writes under "ngp").
  [[nodiscard]] GamePlayDataModel ToGamePlayData();

  // (caught count, target count, rewards when the chest opened, else null).
  Event<int32_t, int32_t, const std::vector<RewardItemModel>*> OnButterflyCatchedEvent;
  Event<float> OnTimeChangedEvent;
  // A found word put this many seconds on the clock the player sees (time per word only).
  Event<float> OnTimeAddedEvent;
  // A boost did its work and is to be paid (one held boost, else its coin price); the level session pays.
  Event<CommodityType> OnBoostUsedEvent;
  // The butterfly chest was earned: a listener opens it and fills in what it credited, which the
  // catch event then carries to the views. Raised before that catch event.
  Event<std::vector<RewardItemModel>&> OnButterflyChestEarnedEvent;
  // Raised for WIN and LOSE only.
  Event<GameStatus> OnGameStatusChangeEvent;

 protected:
  virtual void OnFoundAWordCallback(const std::string& word);
  // Sets the status and raises the change event (WIN or LOSE).
  void EndLevel(GameStatus status);
  void SetStatus(GameStatus status) { _gameStatus = status; }
  // Marks the word hinted, shows its first letter as hinted and reports the hint as used.
  void HintWord(WordModel& word);

  int32_t butterflyWordFound = 0;
  bool butterflyBoxOpened = false;

 private:
  WordSearchRules _rules;
  void AddToFoundWord(WordModel& word, WordDirection selectionDirection, BoardPositionModel selectionRoot);

  GameMode _gameMode = GameMode::NORMAL;
  Vector2Int _boardSize;
  PuzzleWordList _puzzleWords;
  BoardTileGrid _boardTileModels;
  bool clearBoostUsed = false;
  GameStatus _gameStatus = GameStatus::PAUSE;
  std::vector<std::string> foundWords;
};

}  // namespace wg
