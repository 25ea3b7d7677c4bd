// Time-per-level mode: one countdown for the whole level, ten seconds a word by default; found words add nothing.
#pragma once

#include "wordsearch/model/time_per_word_game_play_model.h"

namespace wg {

class TimePerLevelGamePlayModel : public TimePerWordGamePlayModel {
 public:
  void Init(GameMode gameMode, Vector2Int boardSize, PuzzleWordList puzzleWords, BoardTileGrid boardTileModels,
            int32_t butterflyFoundCount, bool butterflyBoxOpened, bool isOldLevel) override;
  GameStatus CheckLevelStatus() override { return CheckLevelStatusWithClock(timeSecondLeft); }
  void DoUpdate(float deltaSeconds) override { RunClock(timeSecondLeft, deltaSeconds); }
  [[nodiscard]] float GetTimeLeftSeconds() const override { return timeSecondLeft; }
  [[nodiscard]] float GetTimeGivenSeconds() const override { return _timeGiven; }
  void OnCheatLoseLevel() override { timeSecondLeft = 0; }

 protected:
  void DoubleTheClock() override {
    timeSecondLeft *= 2;
    _timeGiven *= 2;
  }

 private:
  // Its own clock: the inherited found-word top-up only moves the inherited one.
  float timeSecondLeft = 0;
  float _timeGiven = 0;
};

}  // namespace wg
