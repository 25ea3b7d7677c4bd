// Plays a word-stack level to the end through the game's own rules, to prove that it can be won.
#pragma once

#include <string>

#include "engine/platform/random.h"
#include "wordstack/model/ws_level_model.h"

namespace wg {

struct WSSolveResult {
  bool won = false;
  int shuffles = 0;     // boards rebuilt because nothing could be read
  std::string problem;  // why it was not won
};

// Repeatedly finds the first readable remaining word (as the debug solve does) until the level is won
// or nothing can be read. A generated board depends on the random sources.
[[nodiscard]] WSSolveResult SolveWSLevel(const WSLevelModel& level, RandomSource& random);

}  // namespace wg
