// The daily wheel's wedges and pins.
#include "features/views/wheel_wedge.h"

#include <cmath>
#include <string>

#include "core/word_search_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {

// Builds the wheel's slices with their icon and amount, and holds the pins in a ring. Create turns
// the wedge node by -60·index and a sector inside it by another -30; slice, icon and label stand
// on the sector's vertical axis, so they follow both turns. Slice colours repeat after six wedges.
// The pin component gathers its nodes once in Start and sets their positions again on each Update.
WheelWedge* WheelWedge::Create(GameContext& context, Node* wheel, const PrizeBoxItemDataModel& entry, int index) {
  Node* node = wheel->AddChild("Wedge" + std::to_string(index));
  node->SetLocalRotation(-60.0f * static_cast<float>(index));
  auto* wedge = node->AddComponent<WheelWedge>();
  wedge->index = index;
  // The slice art opens upwards from its apex; turned 30° clockwise it covers 0° to 60° clockwise from the top.
  Node* sector = node->AddChild("Sector");
  sector->SetLocalRotation(-30);
  Node* slice = sector->AddChild("Slice");
  slice->SetSize({kRadius, kRadius});
  // Raised by half its own height, 140 of 280, so that the apex at its lower edge sits on the
  // point the sector turns about.
  slice->SetLocalPosition({0, kRadius / 2});
  wedge->sliceImage = slice->AddComponent<Image>();
  const auto& names = SLICE_IMAGE_NAMES;
  const char* sliceName = names[static_cast<size_t>(index) % names.size()];
  wedge->sliceImage->SetSprite(context.SlicesSprite(sliceName));
  wedge->commodityImage = Ui::AddIcon(sector, "CommodityImage",
                                      context.GeneralSprite(WordSearch::Utils::GetCommoditySpriteName(entry.type)),
                                      {0, kRadius * 0.68f}, {96, 96});
  wedge->quantityText = Ui::AddLabel(sector, "Quantity", "x" + std::to_string(entry.minQuantity), {0, kRadius * 0.42f},
                                     {150, 64}, 46, Look::kLightPalette.textOnPanel);
  Ui::FitFontToWidth(*wedge->quantityText, 140, 28);
  return wedge;
}

void WheelWedge::PlayLandOnWedgeAnim() {
  if (commodityImage == nullptr) return;
  Node* icon = commodityImage->GetNode();
  Animate::Sequence(icon).Append(Animate::ScaleTo(icon, 1.3f, 0.1f)).Append(Animate::ScaleTo(icon, 1.0f, 0.1f));
}

void SetWheelPinPosition::Start() {
  // Without this flag a second Start would append the same nodes again and shift the angles of the
  // added entries.
  if (!_collected) {
    _collected = true;
    for (size_t i = 0; i < GetNode()->ChildCount(); ++i) {
      Node* child = GetNode()->Child(i);
      if (child->Name() != "Wheel") childs.push_back(child);
    }
  }
  Place();
}

void SetWheelPinPosition::Update(float) { Place(); }

void SetWheelPinPosition::Place() {
  constexpr float kDegToRad = 3.14159265f / 180.0f;
  for (size_t k = 0; k < childs.size(); ++k) {
    const float a = 30.0f * static_cast<float>(k) * kDegToRad;
    // Sine for x and cosine for y make the angle run clockwise from the top: pin 3 is at 90°, so
    // {290, 0}. A thirteenth pin would land on pin 0.
    childs[k]->SetLocalPosition({radius * std::sin(a), radius * std::cos(a)});
  }
}

}  // namespace wg
