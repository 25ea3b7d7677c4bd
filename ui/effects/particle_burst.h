// A burst of small shapes in one colour, spreading from a point and fading (a found word's joy).
#pragma once

#include "engine/platform/vector.h"
#include "engine/scene/color.h"
#include "ui/effects/motion.h"

namespace wg {

class Node;

namespace Effects {

inline constexpr const char* kBurstName = "ParticleBurst";

// Under `parent`, centred on `layoutAt`; gone after EffectsLook::kBurstSeconds. Reduced: a soft disc of the
// colour fades in and out where the burst would be.
Node* Burst(Node* parent, Vector2 layoutAt, Color color, Motion motion);

}  // namespace Effects
}  // namespace wg
