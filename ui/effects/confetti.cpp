// Confetti: each piece a shot under gravity from one of two cannons (one tween per piece sets where it is and how it
// turns).
#include "ui/effects/confetti.h"

#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/effects/effect_node.h"
#include "ui/effects/effects_look.h"

namespace wg::Effects {
namespace {

struct Shot {
  Vector2 from;  // the cannon it leaves from
  Vector2 velocity;
  float spin;  // degrees per second
};

// Two cannons, one at each end of the span, shooting up and in across each other.
Shot ShotOf(int i, float span) {
  const float side = i % 2 == 0 ? -1.0f : 1.0f;
  const float up = EffectsLook::kConfettiSpeedMin +
                   (EffectsLook::kConfettiSpeedMax - EffectsLook::kConfettiSpeedMin) * Scatter(i, 12);
  const float in = EffectsLook::kConfettiSideSpeed * (0.1f + 0.9f * Scatter(i, 11));
  return {{side * span / 2, 0}, {-side * in, up}, (Scatter(i, 13) - 0.5f) * 1400};
}

Vector2 At(const Shot& shot, float t) {
  return shot.from + Vector2{shot.velocity.x * t, shot.velocity.y * t - EffectsLook::kConfettiGravity * t * t / 2};
}

}  // namespace

Node* Confetti(Node* parent, Vector2 layoutAt, float span, Motion motion) {
  const float life = EffectsLook::kConfettiSeconds;
  Node* root = AddEffectRoot(parent, kConfettiName, layoutAt, life);
  const auto& colors = EffectsLook::kConfettiColors;
  for (int i = 0; i < EffectsLook::kConfettiPieces; ++i) {
    const Color color = colors[static_cast<size_t>(i) % colors.size()];
    const Vector2 size = i % 5 == 0 ? Vector2{28, 28} : Vector2{22 + 10 * Scatter(i, 14), 36 + 12 * Scatter(i, 15)};
    Image* piece = AddShape(root, "Piece", size, color, i % 5 == 0);
    Node* node = piece->GetNode();
    const Shot shot = ShotOf(i, span);
    node->SetLocalRotation(360 * Scatter(i, 16));
    if (motion == Motion::Reduced) {
      // Where the piece would be at the top of its flight, so the still picture spreads as the flight does.
      node->SetLocalPosition(At(shot, 0.55f * life));
      CrossFade(piece, 1, life - EffectsLook::kCrossFadeInSeconds - EffectsLook::kCrossFadeOutSeconds - 0.1f);
      continue;
    }
    const float turn = node->LocalRotation();
    Animate::Float(node, 0, life, life, [node, shot, turn](float t) {
      node->SetLocalPosition(At(shot, t));
      node->SetLocalRotation(turn + shot.spin * t);
    }).SetEase(Ease::Linear);
    Animate::Fade(piece, 0, life * 0.3f).SetDelay(life * 0.68f).SetEase(Ease::Linear);
  }
  return root;
}

}  // namespace wg::Effects
