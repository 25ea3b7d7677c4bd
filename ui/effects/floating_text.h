// A short text ("+8 s") on a pill that rises from a point and fades: what was just added, said where it lands.
#pragma once

#include <string>

#include "engine/platform/vector.h"
#include "ui/effects/motion.h"

namespace wg {

class Label;
class Node;

namespace Effects {

inline constexpr const char* kFloatingTextName = "FloatingText";

// Under `parent` at `layoutAt`; gone after EffectsLook::kFloatTextSeconds. Reduced: it fades in and out in
// place. The label, for a caller that reads it.
Label* FloatText(Node* parent, Vector2 layoutAt, const std::string& text, Motion motion);

}  // namespace Effects
}  // namespace wg
