// A letter (or any node) pops: it grows and comes back, with a call at the top of the pop.
#pragma once

#include <functional>

#include "ui/effects/effects_look.h"
#include "ui/effects/motion.h"

namespace wg {

class Node;

namespace Effects {

struct PopTiming {
  float delay = 0;
  float seconds = EffectsLook::kPopSeconds;  // up and back
};

// Grows `node` to EffectsLook::kPopScale and back; `atPeak` runs at the top. Reduced: the node keeps its size
// and its canvas group (if it has one) dips and comes back.
void Pop(Node* node, Motion motion, PopTiming timing, std::function<void()> atPeak = {});

}  // namespace Effects
}  // namespace wg
