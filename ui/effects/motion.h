// How an effect moves: in full, or (for players who asked for less motion) as a short cross-fade in place.
#pragma once

namespace wg {

struct GameContext;

namespace Effects {

enum class Motion { Full, Reduced };

// The player's choice, read where an effect starts.
[[nodiscard]] Motion MotionFor(const GameContext& context);
// Full where there is no context (a view built bare in a test).
[[nodiscard]] inline Motion MotionFor(const GameContext* context) {
  return context ? MotionFor(*context) : Motion::Full;
}

}  // namespace Effects
}  // namespace wg
