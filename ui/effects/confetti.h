// Confetti for a win: pieces in the game's bright colours shot up from both sides, falling, spinning, fading.
#pragma once

#include "engine/platform/vector.h"
#include "ui/effects/motion.h"

namespace wg {

class Node;

namespace Effects {

inline constexpr const char* kConfettiName = "Confetti";

// Under `parent` (drawn above what came before it; it takes no touches), shot up from the two ends of a span
// `span` wide centred on `layoutAt`; gone after EffectsLook::kConfettiSeconds. Reduced: the pieces fade in and
// out where they would have flown, still.
Node* Confetti(Node* parent, Vector2 layoutAt, float span, Motion motion);

}  // namespace Effects
}  // namespace wg
