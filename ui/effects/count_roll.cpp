// The roll: one float tween on the label's node, tagged so the next roll kills it first.
#include "ui/effects/count_roll.h"

#include <cmath>
#include <utility>

#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/effects/effects_look.h"

namespace wg::Effects {
namespace {
// Sets a label to its starting count, then lets a float tween on the label's node rewrite the text
// with each rounded value.
constexpr const char* kRollId = "CountRoll";
}

void RollCount(Label* label, int from, int to, std::function<std::string(int)> format) {
  if (label == nullptr) return;
  if (!format) format = [](int value) { return std::to_string(value); };
  Node* node = label->GetNode();
  // Killed before the text is set and before the early return, so a roll still running cannot
  // write over the new count, even when `from` equals `to`.
  if (Engine* engine = Engine::Current()) engine->TweenSystem().Kill(node, kRollId);
  label->SetText(format(from));
  if (from == to) return;
  Animate::Float(
      node, static_cast<float>(from), static_cast<float>(to), EffectsLook::kCountRollSeconds,
      [label, shown = std::move(format)](float value) { label->SetText(shown(static_cast<int>(std::lround(value)))); })
      .SetEase(Ease::OutCubic)
      .SetId(kRollId);
}

}  // namespace wg::Effects
