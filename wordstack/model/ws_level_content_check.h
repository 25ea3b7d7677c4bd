// Whether a word-stack level is fit to ship: its words, its fixed board, and a proof that it can be won.
#pragma once

#include <string>
#include <vector>

#include "wordstack/model/ws_level_model.h"

namespace wg {

// More words than this do not fit the word panel, and a level of them is a chore rather than a puzzle.
inline constexpr int kMaxWordsPerLevel = 12;

// Problems of one level as shipped content: words present, at most kMaxWordsPerLevel, distinct, lower-case
// a–z, short enough for a board; a fixed board well formed, not empty, holding every letter of its words
// and won without a shuffle (a shuffle would rebuild it); and the level played to a win by the solver.
// Generated boards are drawn from a fixed seed per level; the game's random sources are left as they were.
[[nodiscard]] std::vector<std::string> CheckWSLevel(const WSLevelModel& level);

}  // namespace wg
