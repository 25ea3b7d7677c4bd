// The one place an effect learns whether the player asked for less motion.
#include "ui/effects/motion.h"

#include "ui/game_context.h"

namespace wg::Effects {

Motion MotionFor(const GameContext& context) { return context.ReduceMotion() ? Motion::Reduced : Motion::Full; }

}  // namespace wg::Effects
