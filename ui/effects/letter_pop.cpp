// The pop: a quartic ease up (it snaps) and an ease back down, as one sequence owned by the node.
#include "ui/effects/letter_pop.h"

#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"

namespace wg::Effects {

void Pop(Node* node, Motion motion, PopTiming timing, std::function<void()> atPeak) {
  if (node == nullptr || node->IsDestroyed()) return;
  const float half = timing.seconds / 2;
  auto sequence = Animate::Sequence(node);
  if (timing.delay > 0) sequence.AppendInterval(timing.delay);
  if (motion == Motion::Reduced) {
    auto* group = node->GetComponent<CanvasGroup>();
    if (group) sequence.Append(Animate::Fade(group, 0.45f, half).SetEase(Ease::Linear));
    if (!group) sequence.AppendInterval(half);
    if (atPeak) sequence.AppendCallback(std::move(atPeak));
    if (group) sequence.Append(Animate::Fade(group, 1, half).SetEase(Ease::Linear));
    return;
  }
  node->SetLocalScale(1.0f);
  sequence.Append(Animate::ScaleTo(node, EffectsLook::kPopScale, half).SetEase(Ease::InQuart));
  if (atPeak) sequence.AppendCallback(std::move(atPeak));
  sequence.Append(Animate::ScaleTo(node, 1.0f, half));
}

}  // namespace wg::Effects
