// The burst: a faint flash and a few dozen dots and chips thrown out on a golden-angle spiral, shrinking as they fade.
#include "ui/effects/particle_burst.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/effects/effect_node.h"
#include "ui/effects/effects_look.h"

namespace wg::Effects {
namespace {

// Throws small shapes out from a timed effect root, each with its own tweens, or shows a single
// cross-fading disc when motion is reduced. Direction comes from the piece's index, while reach,
// size, rotation and duration come from Scatter under separate salts, which keeps them unrelated
// yet the same in every burst.
constexpr float kGoldenAngle = 2.39996323f;

// Mixing with white can shift the alpha too, so the colour's own is put back.
Color Lighter(Color color, float share) { return Color::Lerp(color, Colors::White, share).WithAlpha(color.a); }

}  // namespace

Node* Burst(Node* parent, Vector2 layoutAt, Color color, Motion motion) {
  const float life = EffectsLook::kBurstSeconds;
  Node* root = AddEffectRoot(parent, kBurstName, layoutAt, life);
  const Color opaque = color.WithAlpha(1);
  if (motion == Motion::Reduced) {
    const float side = EffectsLook::kBurstSpread * 1.4f;
    CrossFade(AddShape(root, "Glow", {side, side}, opaque, true), 0.45f);
    return root;
  }
  // A faint flash under the pieces, gone before they are.
  Image* flash = AddShape(root, "Flash", {120, 120}, Lighter(opaque, 0.4f).WithAlpha(0.35f), true);
  flash->GetNode()->SetLocalScale(0.4f);
  Animate::ScaleTo(flash->GetNode(), 2.0f, life * 0.4f).SetEase(Ease::OutCubic);
  Animate::Fade(flash, 0, life * 0.4f).SetEase(Ease::InQuad);
  for (int i = 0; i < EffectsLook::kBurstPieces; ++i) {
    // Stepping by the golden angle spreads the pieces around the circle without two sharing a
    // direction.
    const float angle = static_cast<float>(i) * kGoldenAngle;
    const float reach = EffectsLook::kBurstSpread * (0.5f + 0.5f * Scatter(i, 1));
    const float side = 14 + 16 * Scatter(i, 2);
    // Pieces 0, 3, 6 and so on are chips and the others dots.
    const bool round = i % 3 != 0;
    Image* piece = AddShape(root, "Piece", {side, side}, i % 4 == 0 ? Lighter(opaque, 0.5f) : opaque, round);
    Node* node = piece->GetNode();
    node->SetLocalRotation(360 * Scatter(i, 3));
    // Between 0.45 and 0.6 s, so no piece is still moving when the root is destroyed.
    const float seconds = life * (0.75f + 0.25f * Scatter(i, 4));
    Animate::MoveLocal(node, {std::cos(angle) * reach, std::sin(angle) * reach}, seconds).SetEase(Ease::OutCubic);
    Animate::ScaleTo(node, 0.35f, seconds).SetEase(Ease::InQuad);
    Animate::Fade(piece, 0, seconds * 0.55f).SetDelay(seconds * 0.45f).SetEase(Ease::Linear);
  }
  return root;
}

}  // namespace wg::Effects
