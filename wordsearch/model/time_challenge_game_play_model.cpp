// Time challenge mode.
#include "wordsearch/model/time_challenge_game_play_model.h"

#include <utility>

#include "engine/platform/log.h"
#include "wordsearch/model/game_play_config.h"

namespace wg {

// Sets up the countdown of a single challenge. The inherited setup runs first, then this class
// fills its own clock and its own record of the time given, the pair that the overrides in the
// header hand to the shared clock rules.
void TimeChallengeGamePlayModel::Init(GameMode gameMode, Vector2Int boardSize, PuzzleWordList words,
                                      BoardTileGrid board, int32_t butterflyFoundCount, bool butterflyBoxOpened_,
                                      bool isOldLevel) {
  TimePerWordGamePlayModel::Init(gameMode, boardSize, std::move(words), std::move(board), butterflyFoundCount,
                                 butterflyBoxOpened_, isOldLevel);
  const auto& config = Rules().Config().TIME_CHALLENGE_CONFIG;
  if (!config) Log::Error("TimeChallengeGamePlayModel: TIME_CHALLENGE_CONFIG is not configured; the clock starts at 0");
  // A clock starting at 0 loses at the first status check while words are unsolved, unless the
  // relaxation is NONE.
  timeSecondLeft = config ? static_cast<float>(config->timeSeconds) : 0.0f;
  _timeGiven = timeSecondLeft;
}

void TimeChallengeGamePlayModel::Save(KeyValueStore& store) { store.SetText(kSaveKey, ""); }

}  // namespace wg
