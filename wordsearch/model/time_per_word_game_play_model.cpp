// Time-per-word mode, and the clock rules the other timed modes share.
#include "wordsearch/model/time_per_word_game_play_model.h"

#include <utility>

#include "wordsearch/model/game_play_config.h"

namespace wg {

// Runs a countdown and decides from it whether the level is won, lost or still going. DoUpdate
// hands the clock to RunClock, which lowers it, reports it and calls the virtual CheckLevelStatus,
// so a derived mode is judged by its own clock. Found words and RelaxTimer change the same two
// fields, the time left and the time given. Init overwrites both, so a doubling has to come after
// it.
void TimePerWordGamePlayModel::Init(GameMode gameMode, Vector2Int boardSize, PuzzleWordList words, BoardTileGrid board,
                                    int32_t butterflyFoundCount, bool butterflyBoxOpened_, bool isOldLevel) {
  BaseGamePlayModel::Init(gameMode, boardSize, std::move(words), std::move(board), butterflyFoundCount,
                          butterflyBoxOpened_, isOldLevel);
  timeSecondLeft = static_cast<float>(Rules().Config().TIME_WORD_FIRST_WORD_TIME);
  _timeGiven = timeSecondLeft;
}

void TimePerWordGamePlayModel::OnFoundAWordCallback(const std::string& /*word*/) {
  // The modes that keep a clock of their own inherit this and add to a clock nobody sees: no news there.
  const float before = GetTimeLeftSeconds();
  // With an extra time of 5 seconds a found word adds 5, or 10 under DOUBLE.
  const float extra = static_cast<float>(Rules().Config().TIME_WORD_EXTRA_TIME) *
                      (_relaxation == TimerRelaxation::DOUBLE ? 2.0f : 1.0f);
  timeSecondLeft += extra;
  _timeGiven += extra;
  if (const float added = GetTimeLeftSeconds() - before; added > 0) OnTimeAddedEvent.Invoke(added);
}

void TimePerWordGamePlayModel::RelaxTimer(TimerRelaxation relaxation) {
  // The first choice other than OFF stands: NONE after DOUBLE is ignored as well.
  if (_relaxation != TimerRelaxation::OFF) return;  // once: doubling twice would give four times
  _relaxation = relaxation;
  if (relaxation == TimerRelaxation::DOUBLE) DoubleTheClock();
}

void TimePerWordGamePlayModel::DoubleTheClock() {
  timeSecondLeft *= 2;
  _timeGiven *= 2;
}

GameStatus TimePerWordGamePlayModel::CheckLevelStatusWithClock(float clock) {
  if (GetUnsolvedWordCount() == 0) {
    EndLevel(GameStatus::WIN);
  } else if (clock <= 0 && _relaxation != TimerRelaxation::NONE) {
    EndLevel(GameStatus::LOSE);
  } else {
    SetStatus(GameStatus::PLAYING);
  }
  return Status();
}

// The clock is a reference to the caller's member, so the status check at the end already sees the
// lowered value.
void TimePerWordGamePlayModel::RunClock(float& clock, float deltaSeconds) {
  if (Status() != GameStatus::PLAYING) return;
  // Under NONE the clock stands still, but the event still goes out on each update.
  if (_relaxation != TimerRelaxation::NONE) clock -= deltaSeconds;
  OnTimeChangedEvent.Invoke(clock);
  (void)CheckLevelStatus();
}

GameStatus TimePerWordGamePlayModel::CheckLevelStatus() { return CheckLevelStatusWithClock(timeSecondLeft); }

void TimePerWordGamePlayModel::DoUpdate(float deltaSeconds) { RunClock(timeSecondLeft, deltaSeconds); }

void TimePerWordGamePlayModel::Save(KeyValueStore& store) { store.SetText(kSaveKey, ""); }

}  // namespace wg
