// The stars a finished level earns: shown at its end, never stored. A win earns three, one fewer for each
// boost used, and a timed level won with under a quarter of its clock left gives up one more; a win never
// earns fewer than one, anything else none.
#pragma once

#include "core/game_types.h"

namespace wg {

class BaseGamePlayModel;

struct LevelPlay {
  GameStatus status = GameStatus::PLAYING;
  int boostsUsed = 0;
  float secondsLeft = 0;   // on the level's clock at its end
  float secondsGiven = 0;  // all the clock gave, top-ups included; 0 for a level without one
};

inline constexpr int kMaxStars = 3;
// Below this share of its clock left, a timed win loses a star.
inline constexpr float kStarTimeShare = 0.25f;

[[nodiscard]] int LevelStars(const LevelPlay& play);
// A word-search level as it ended: its hints (hinted words), its clear (also after a resume, from the cleared
// tiles) and its clock.
[[nodiscard]] LevelPlay DescribePlay(GameStatus status, const BaseGamePlayModel& model);

}  // namespace wg
