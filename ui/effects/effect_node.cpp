// The effects' own node, their scatter and their cross-fade.
#include "ui/effects/effect_node.h"

#include <cstdint>

#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/effects/effects_look.h"

namespace wg::Effects {

// Gives the effects their common parts: a zero-size root that destroys itself when its time is up,
// shapes to hang under it, a repeatable scatter and a fade in and out. An effect makes its root
// first, then parents its shapes to that root.
Node* AddEffectRoot(Node* parent, const std::string& name, Vector2 layoutAt, float lifeSeconds) {
  Node* root = parent->AddChild(name);
  root->SetSize({0, 0});
  root->SetLayoutPosition(layoutAt);
  // The tween is the root's own: it cannot outlive the node it destroys.
  Animate::Delay(root, lifeSeconds, [root] { root->Destroy(); });
  return root;
}

Image* AddShape(Node* parent, const std::string& name, Vector2 size, Color color, bool round) {
  Node* node = parent->AddChild(name);
  node->SetSize(size);
  auto* image = node->AddComponent<Image>(color);
  if (round) {
    image->SetShape(ImageShape::Ellipse);
  } else {
    image->SetShape(ImageShape::RoundedRectangle, size.x / 4);
  }
  return image;
}

// The casts to unsigned let the products wrap, where signed overflow would be undefined.
float Scatter(int index, int salt) {
  // A small integer hash (xorshift-multiply) of the pair.
  auto h = static_cast<uint32_t>(index) * 0x9E3779B1u ^ static_cast<uint32_t>(salt) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The low 24 bits fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

void CrossFade(Image* image, float peakAlpha, float holdSeconds) {
  const Color color = image->GetColor();
  // The image's own alpha is dropped: the fade climbs from 0 to `peakAlpha` whatever it was.
  image->SetColor(color.WithAlpha(0));
  Node* node = image->GetNode();
  Animate::Sequence(node)
      .Append(Animate::Fade(image, peakAlpha, EffectsLook::kCrossFadeInSeconds).SetEase(Ease::Linear))
      .AppendInterval(holdSeconds)
      .Append(Animate::Fade(image, 0, EffectsLook::kCrossFadeOutSeconds).SetEase(Ease::InQuad));
}

}  // namespace wg::Effects
