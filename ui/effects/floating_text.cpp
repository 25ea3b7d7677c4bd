// The floating text: a pill sized to its text, rising with an out-cubic ease, fading over its last half.
#include "ui/effects/floating_text.h"

#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/effects/effect_node.h"
#include "ui/effects/effects_look.h"

namespace wg::Effects {

// Builds a pill and its text under one body inside a timed effect root, then animates only the
// body and its canvas group, so text and pill move and fade as one. The root removes everything
// when its time is up.
Label* FloatText(Node* parent, Vector2 layoutAt, const std::string& text, Motion motion) {
  const float life = EffectsLook::kFloatTextSeconds;
  Node* root = AddEffectRoot(parent, kFloatingTextName, layoutAt, life);
  Node* body = root->AddChild("Body");
  auto* group = body->AddComponent<CanvasGroup>(1.0f);
  group->SetBlocksRaycasts(false);
  Node* textNode = body->AddChild("Text");
  auto* label = textNode->AddComponent<Label>(text, EffectsLook::kFloatFontSize, EffectsLook::kFloatText);
  const Vector2 size{label->PreferredWidth() + 48, EffectsLook::kFloatFontSize * 1.4f};
  textNode->SetSize(size);
  Node* pill = body->AddChild("Pill");
  pill->SetSize(size);
  pill->AddComponent<Image>(EffectsLook::kFloatPill)->SetShape(ImageShape::Pill);
  // The pill is added last because its size comes from the label, so it has to move to first place
  // to be drawn behind the text.
  pill->SetAsFirstSibling();
  body->SetSize(size);
  if (motion == Motion::Reduced) {
    group->SetAlpha(0);
    // The hold is what the two fades leave of the life, 0.9 - 0.1 - 0.3 = 0.5 s, so the fade-out
    // ends as the root goes.
    Animate::Sequence(body)
        .Append(Animate::Fade(group, 1, EffectsLook::kCrossFadeInSeconds).SetEase(Ease::Linear))
        .AppendInterval(life - EffectsLook::kCrossFadeInSeconds - EffectsLook::kCrossFadeOutSeconds)
        .Append(Animate::Fade(group, 0, EffectsLook::kCrossFadeOutSeconds).SetEase(Ease::InQuad));
    return label;
  }
  Animate::MoveLocal(body, {0, EffectsLook::kFloatRise}, life).SetEase(Ease::OutCubic);
  Animate::Fade(group, 0, life * 0.5f).SetDelay(life * 0.5f).SetEase(Ease::Linear);
  return label;
}

}  // namespace wg::Effects
