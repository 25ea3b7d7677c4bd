// Face tints and readable label colours.
#include "ui/widgets/face_tint.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"

namespace wg {

FaceTint& FaceTint::Of(Image& face) {
  Node* node = face.GetNode();
  if (auto* tint = node->GetComponent<FaceTint>()) return *tint;
  auto* tint = node->AddComponent<FaceTint>();
  tint->_faceColor = face.GetColor();
  return *tint;
}

Color FaceTint::SetTint(Color tint) {
  _tint = tint;
  const Color drawn = Ui::Multiply(_faceColor, tint);
  if (auto* face = GetNode()->GetComponent<Image>()) face->SetColor(drawn);
  return drawn;
}

namespace Ui {

float ContrastRatio(Color a, Color b) {
  const auto luminance = [](Color c) {
    const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
  };
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color ReadableTextOn(Color fill) {
  // The fill is an action's or a badge's own colour, the same in both themes, and so is the text on it.
  const Color ink = Look::kLightPalette.textOnPanel;
  return ContrastRatio(ink, fill) >= ContrastRatio(Colors::White, fill) ? ink : Colors::White;
}

}  // namespace Ui
}  // namespace wg
