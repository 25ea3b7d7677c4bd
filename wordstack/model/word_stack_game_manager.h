// The state of one word-stack level: found and bonus words, the win, the board engine, the saved record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_types.h"
#include "core/word_validator.h"
#include "wordstack/model/ws_letter_board_manager.h"
#include "wordstack/model/ws_level_model.h"
#include "wordstack/model/ws_level_progress_data_model.h"

namespace wg {

class WordStackGameManager : public WSBoardOwner {
 public:
  // LOSE is never set: a board on which nothing can be read is shuffled instead.
  enum class GameState : int32_t { IN_PROGRESS = 0, WIN = 1, LOSE = 2 };

  // With a saved record, its found and bonus words are restored before the board, which asks for the
  // remaining words while it restores the hint marks. The validator, when given, must outlive the manager.
  WordStackGameManager(WSLevelModel levelModel, WSBoardChangeCallback onBoardChange,
                       const std::optional<WSLevelProgressDataModel>& oldProgress, const IWordValidator* wordValidator,
                       RandomSource& random);
  WordStackGameManager(const WordStackGameManager&) = delete;
  WordStackGameManager& operator=(const WordStackGameManager&) = delete;

  [[nodiscard]] WSLetterBoardManager& LetterBoardManager() { return *_letterBoardManager; }
  [[nodiscard]] const WSLetterBoardManager& LetterBoardManager() const { return *_letterBoardManager; }
  [[nodiscard]] const WSLevelModel& LevelModel() const { return _levelModel; }
  [[nodiscard]] const std::vector<std::string>& FoundWords() const { return foundWords; }
  [[nodiscard]] const std::vector<std::string>& BonusWords() const { return bonusWords; }
  [[nodiscard]] GameState State() const { return _state; }

  // Judges a finished selection; a new listed word is removed from the board.
  [[nodiscard]] ConnectActionStatus ValidateWord(const std::string& word,
                                                 const std::vector<Vector2Int>& selectedtilesPos);
  [[nodiscard]] bool HasThisWord(std::string_view word) const;
  [[nodiscard]] std::vector<std::string> GetRemainWords() const override;
  void OnFoundWord(const std::string& word, const std::vector<Vector2Int>& selectedtilesPos);
  // Every action list of the board engine passes here; the win is appended when the last word is found.
  void OnBoardChange(std::vector<WSPuzzleActionModel>& actions);
  bool Shuffle();
  [[nodiscard]] UseBoostErrorCode UseHintBoost() { return _letterBoardManager->UseHintBoost(); }
  [[nodiscard]] UseBoostErrorCode UseClearBoost() { return _letterBoardManager->UseClearBoost(); }
  [[nodiscard]] UseBoostErrorCode UseShuffleBoost();
  // The progress record as JSON text.
  [[nodiscard]] std::string Save() const;
  [[nodiscard]] WSLayoutDataModel SaveCurrentLayout() const { return _letterBoardManager->SaveLayout(); }
  // Debug: finds one word that can be read now through the normal check.
  void CheatSolveOneWord();

 private:
  WSLevelModel _levelModel;
  std::vector<std::string> foundWords;
  std::vector<std::string> bonusWords;
  WSBoardChangeCallback _onBoardChange;
  GameState _state = GameState::IN_PROGRESS;
  const IWordValidator* _wordValidator;
  std::unique_ptr<WSLetterBoardManager> _letterBoardManager;
};

}  // namespace wg
