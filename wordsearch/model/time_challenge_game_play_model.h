// Time challenge: one word on a board of its own letters against the configured clock.
#pragma once

#include "wordsearch/model/time_per_word_game_play_model.h"

namespace wg {

class TimeChallengeGamePlayModel : public TimePerWordGamePlayModel {
 public:
  static constexpr const char* kSaveKey = "tcgp";

  void Init(GameMode gameMode, Vector2Int boardSize, PuzzleWordList puzzleWords, BoardTileGrid boardTileModels,
            int32_t butterflyFoundCount, bool butterflyBoxOpened, bool isOldLevel) override;
  GameStatus CheckLevelStatus() override { return CheckLevelStatusWithClock(timeSecondLeft); }
  void DoUpdate(float deltaSeconds) override { RunClock(timeSecondLeft, deltaSeconds); }
  [[nodiscard]] float GetTimeLeftSeconds() const override { return timeSecondLeft; }
  [[nodiscard]] float GetTimeGivenSeconds() const override { return _timeGiven; }
  // Writes an empty "tcgp" and leaves the player's normal level under "ngp" alone.
  void Save(KeyValueStore& store) override;
  void OnCheatLoseLevel() override { timeSecondLeft = 0; }

 protected:
  void DoubleTheClock() override {
    timeSecondLeft *= 2;
    _timeGiven *= 2;
  }

 private:
  float timeSecondLeft = 0;
  float _timeGiven = 0;
};

}  // namespace wg
