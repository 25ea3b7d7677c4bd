// Time-per-level mode.
#include "wordsearch/model/time_per_level_game_play_model.h"

#include <utility>

#include "wordsearch/model/game_play_config.h"

namespace wg {

// Gives the level one time budget once the inherited setup is done: the seconds per word times the
// word count, so 10 seconds and 8 words give 80.
void TimePerLevelGamePlayModel::Init(GameMode gameMode, Vector2Int boardSize, PuzzleWordList words, BoardTileGrid board,
                                     int32_t butterflyFoundCount, bool butterflyBoxOpened_, bool isOldLevel) {
  TimePerWordGamePlayModel::Init(gameMode, boardSize, std::move(words), std::move(board), butterflyFoundCount,
                                 butterflyBoxOpened_, isOldLevel);
  timeSecondLeft =
      static_cast<float>(Rules().Config().TIME_LEVEL_TIME_EACH_WORD) * static_cast<float>(GetMaxWordCount());
  // This stays at 80 while the clock runs down; only DoubleTheClock changes both.
  _timeGiven = timeSecondLeft;
}

}  // namespace wg
