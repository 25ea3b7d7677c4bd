// Time-per-word mode: a countdown that every found word tops up; the level is lost at zero.
#pragma once

#include "wordsearch/model/base_game_play_model.h"

namespace wg {

class TimePerWordGamePlayModel : public BaseGamePlayModel {
 public:
  void Init(GameMode gameMode, Vector2Int boardSize, PuzzleWordList puzzleWords, BoardTileGrid boardTileModels,
            int32_t butterflyFoundCount, bool butterflyBoxOpened, bool isOldLevel) override;
  GameStatus CheckLevelStatus() override;
  void DoUpdate(float deltaSeconds) override;
  [[nodiscard]] float GetTimeLeftSeconds() const override { return timeSecondLeft; }
  [[nodiscard]] float GetTimeGivenSeconds() const override { return _timeGiven; }
  // Timed levels are never resumed: an empty text replaces any saved level.
  void Save(KeyValueStore& store) override;
  void OnCheatLoseLevel() override { timeSecondLeft = 0; }
  // Before play starts: twice the time (and twice every top-up), or a clock that never runs out.
  void RelaxTimer(TimerRelaxation relaxation);
  [[nodiscard]] TimerRelaxation Relaxation() const { return _relaxation; }

 protected:
  void OnFoundAWordCallback(const std::string& word) override;
  // Win first, then a clock at or below 0 loses, else the level plays on.
  GameStatus CheckLevelStatusWithClock(float clock);
  // While playing: runs the clock down by one frame, reports it and checks the level.
  void RunClock(float& clock, float deltaSeconds);
  // Doubles the clock this mode keeps and what it was given.
  virtual void DoubleTheClock();

 private:
  float timeSecondLeft = 0;
  float _timeGiven = 0;
  TimerRelaxation _relaxation = TimerRelaxation::OFF;
};

}  // namespace wg
