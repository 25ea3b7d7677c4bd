// The stars of a level.
#include "game/level_stars.h"

#include <algorithm>

#include "wordsearch/model/base_game_play_model.h"

namespace wg {

// DescribePlay reduces an ended word-search level to a LevelPlay, and LevelStars turns that into 0
// to 3 stars.
int LevelStars(const LevelPlay& play) {
  if (play.status != GameStatus::WIN) return 0;
  int stars = kMaxStars - std::max(0, play.boostsUsed);
  // With 60 seconds given, 14 left costs a star and 15 does not.
  if (play.secondsGiven > 0 && play.secondsLeft < play.secondsGiven * kStarTimeShare) --stars;
  return std::clamp(stars, 1, kMaxStars);
}

LevelPlay DescribePlay(GameStatus status, const BaseGamePlayModel& model) {
  LevelPlay play;
  play.status = status;
  for (const auto& word : model.PuzzleWords()) play.boostsUsed += word->Hinted() ? 1 : 0;
  // However many tiles were cleared, they count as one boost.
  bool cleared = model.ClearBoostUsed();
  for (const auto& tile : model.BoardTileModels().Cells())
    cleared = cleared || (tile && tile->DisplayType() == TileDisplayType::CLEARED);
  play.boostsUsed += cleared ? 1 : 0;
  play.secondsLeft = std::max(0.0f, model.GetTimeLeftSeconds());
  play.secondsGiven = model.GetTimeGivenSeconds();
  return play;
}

}  // namespace wg
