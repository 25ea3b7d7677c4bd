// The boost panel.
#include "ui/boost/boost_view_model.h"

#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/boost/reward_ads_boost_item_view_model.h"
#include "ui/game_view_model.h"

namespace wg {

// Creates the three boost buttons and then the advertisement button, left to right, and stores
// them in that order, which is also the order of their transitions. The root is 240 * 3 + 200 =
// 920 wide and the centres fall at -360, -120, 120 and 360, so the outer buttons end exactly at
// its edges.
BoostViewModel* BoostViewModel::Build(Node* root, GameType gameType, GameContext* context) {
  auto* panel = root->AddComponent<BoostViewModel>();
  const CommodityType boosts[] = {CommodityType::BOOST_HINT, CommodityType::BOOST_CLEAR, CommodityType::BOOST_SHUFFLE};
  // Must equal the entries of boosts plus the advertisement button, or the row is no longer
  // centred.
  const float count = 4;
  root->SetSize({kPitch * (count - 1) + BoostItemViewModel::kWidth, BoostItemViewModel::kHeight});
  float x = -kPitch * (count - 1) / 2;
  for (const CommodityType type : boosts) {
    Node* node = root->AddChild(EnumName(type));
    node->SetLocalPosition({x, 0});
    panel->boostItemViewModels.push_back(BoostItemViewModel::Build(node, type, gameType, panel, context));
    x += kPitch;
  }
  Node* ads = root->AddChild("RewardAdsCoin");
  ads->SetLocalPosition({x, 0});
  panel->boostItemViewModels.push_back(RewardAdsBoostItemViewModel::Build(ads, gameType, panel, context));
  return panel;
}

// Scale 0 hides the panel but keeps its node active, which matters because the buttons' transition
// routines run on that node.
void BoostViewModel::Hide() { GetNode()->SetLocalScale(0.0f); }

// A null anchor keeps the panel where it is.
void BoostViewModel::TransitionIn(Node* anchorRectTransform) {
  GetNode()->SetLocalScale(1.0f);
  if (anchorRectTransform != nullptr) SetPosition(anchorRectTransform);
  for (size_t i = 0; i < boostItemViewModels.size(); ++i)
    boostItemViewModels[i]->TransitionIn(static_cast<float>(i) * kItemInterval);
  // The buttons start at 0, 0.2, 0.4 and 0.6 seconds and each takes 0.2, so the last is done at
  // 0.8 = 4 * 0.2, when the event fires. This holds only while BACKGROUND_IN_DURATION does not
  // exceed kItemInterval.
  Animate::Delay(GetNode(), static_cast<float>(boostItemViewModels.size()) * kItemInterval,
                 [this] { OnBoostViewTransitionInComplete.Invoke(); });
}

void BoostViewModel::SetPosition(Node* anchor) {
  // The anchor's corner in layout units, then the panel's own centre to the left of and below it.
  const Vector2 corner = anchor->WorldMatrix().Apply({anchor->Size().x / 2, -anchor->Size().y / 2});
  Node* self = GetNode();
  // Subtracting two transformed points cancels the parent's translation and leaves the length of
  // one parent unit.
  const Vector2 scale = self->Parent()
                            ? self->Parent()->WorldMatrix().Apply({1, 0}) - self->Parent()->WorldMatrix().Apply({0, 0})
                            : Vector2{1, 0};
  const float s = scale.x > 0 ? scale.x : 1;
  // At scale 1 half is (460, 85), so the centre goes to the corner plus (-444, -101).
  const Vector2 half = self->Size() * (s / 2);
  self->SetLayoutPosition(corner + Vector2{16 - half.x, -16 - half.y});
}

void BoostViewModel::TransitionOut() {
  for (size_t i = 0; i < boostItemViewModels.size(); ++i)
    boostItemViewModels[i]->TransitionOut(static_cast<float>(i) * kItemInterval);
}

// The advertisement button is found under COIN; a type without a button gives null.
BoostItemViewModel* BoostViewModel::GetBoostViewMode(CommodityType type) const {
  for (BoostItemViewModel* item : boostItemViewModels) {
    if (item->Type() == type) return item;
  }
  return nullptr;
}

ILevelSession* BoostViewModel::LevelSession() const { return gameViewModel ? gameViewModel->LevelSession() : nullptr; }

Node* BoostViewModel::GetBoostButton(CommodityType type) {
  BoostItemViewModel* item = GetBoostViewMode(type);
  return item ? item->GetNode() : nullptr;
}

// Without a game the answer is LOCKED, which the button shows as its locked toast.
UseBoostErrorCode BoostViewModel::UseHintBoost() {
  return gameViewModel ? gameViewModel->UseHintBoost() : UseBoostErrorCode::LOCKED;
}

UseBoostErrorCode BoostViewModel::UseClearBoost() {
  return gameViewModel ? gameViewModel->UseClearBoost() : UseBoostErrorCode::LOCKED;
}

UseBoostErrorCode BoostViewModel::UseShuffleBoost() {
  return gameViewModel ? gameViewModel->UseShuffleBoost() : UseBoostErrorCode::LOCKED;
}

}  // namespace wg
