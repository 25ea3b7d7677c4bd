// The flying reward icon.
#include "ui/reward/commodity_reward_view_model.h"

#include <string>

#include "core/word_search_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/audio/audio_manager.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/reward/reward_target.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {

// Several icons of one reward move together: one sound for the moment, not one per icon.
void CommodityRewardViewModel::PlayForTheMoment(AudioDataReference::AudioID id) const {
  AudioManager* audio = _context->audio;
  if (audio && !audio->IsAudioPlaying(id)) audio->PlayAudioSFX(id);
}

std::unique_ptr<Node> CommodityRewardViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->SetSize({200, 240});
  auto* view = root->AddComponent<CommodityRewardViewModel>();
  view->_context = &context;
  view->canvasGroup = root->AddComponent<CanvasGroup>();
  view->canvasGroup->SetBlocksRaycasts(false);
  // A dark card behind the icon and its words, for where it stands over white panels (a level's board).
  view->plate = root->AddChild("Plate");
  view->plate->SetSize({280, 290});
  view->plate->SetLocalPosition({0, -10});
  view->plate->AddComponent<Image>(Look::Colors().backdropBottom.WithAlpha(0.92f))
      ->SetShape(ImageShape::RoundedRectangle, Look::kPanelCornerRadius);
  view->plate->SetActive(false);
  view->commodityImage = Ui::AddIcon(root.get(), "Icon", nullptr, {0, 30}, {160, 160});
  view->quantityText = Ui::AddLabel(root.get(), "Quantity", "", {0, -90}, {220, 70}, 56, Look::Colors().textOnBackdrop);
  view->keptText = Ui::AddLabel(root.get(), "Kept", "", {0, -160}, {560, 60}, 44, Look::Colors().textOnBackdrop);
  view->keptText->GetNode()->SetActive(false);
  return root;
}

void CommodityRewardViewModel::Init(const RewardItemModel& reward, float targetScale, bool flyToCenter, float flyDelay,
                                    Vector2 targetPosition) {
  rewardItemModel = reward;
  if (commodityImage)
    commodityImage->SetSprite(_context->GeneralSprite(WordSearch::Utils::GetCommoditySpriteName(reward.type)));
  if (quantityText) quantityText->SetText("x" + std::to_string(reward.quantity));
  _intro = GetNode()->StartRoutine(IntroRoutine(targetScale, flyToCenter, flyDelay, targetPosition));
}

Routine CommodityRewardViewModel::IntroRoutine(float targetScale, bool flyToCenter, float flyDelay,
                                               Vector2 targetPosition) {
  Node* node = GetNode();
  if (_context->ReduceMotion()) {
    // Nothing grows or travels: the icon fades in where it will rest.
    node->SetLocalScale(targetScale);
    if (flyToCenter) node->SetLayoutPosition(targetPosition);
    if (canvasGroup) {
      canvasGroup->SetAlpha(0);
      Animate::Fade(canvasGroup, 1, 0.25f);
    }
    co_return;
  }
  node->SetLocalScale(0.4f);
  Animate::ScaleTo(node, targetScale, 0.5f).SetEase(Ease::OutQuart);
  if (flyDelay > 0) co_await Wait(flyDelay);
  if (flyToCenter) {
    PlayForTheMoment(kFlySound);
    Animate::MoveLayout(node, targetPosition, 0.5f).SetEase(Ease::OutQuad);
    co_await Wait(2.0f);
  }
}

void CommodityRewardViewModel::FlyToTarget(Node* target, float delay, std::function<void()> onArrived) {
  GetNode()->StartRoutine(FlyRoutine(NodeRef(target), delay, std::move(onArrived)));
}

Routine CommodityRewardViewModel::FlyRoutine(NodeRef targetRef, float delay, std::function<void()> onArrived) {
  if (delay > 0) co_await Wait(delay);
  Node* node = GetNode();
  // A target that has gone from the screen meanwhile (the boost panel leaving with its level) holds nothing.
  Node* target = targetRef.Get();
  if (target != nullptr && !target->ActiveInHierarchy()) target = nullptr;
  if (target == nullptr) {
    co_await KeptRoutine();
    if (onArrived) onArrived();
    node->Destroy();
    co_return;
  }
  PlayForTheMoment(kFlySound);
  if (plate) plate->SetActive(false);  // only the icon flies into the bar
  if (_context->ReduceMotion()) {
    // It fades where it stands and the bar counts it when a flight would have landed.
    if (canvasGroup) Animate::Fade(canvasGroup, 0, 0.3f);
  } else {
    Animate::MoveLayout(node, target->LayoutPosition(), 1.0f).SetEase(Ease::InCubic);
    if (canvasGroup) Animate::Fade(canvasGroup, 0.3f, 1.0f).SetEase(Ease::InCubic);
    Animate::ScaleTo(node, 0.3f, 1.0f).SetEase(Ease::InCubic);
  }
  co_await Wait(1.0f);
  // The target may have left with its screen during the flight.
  if (Node* landed = targetRef.Get()) {
    _holds.clear();  // the bar may count it now
    PlayForTheMoment(kLandSound);
    for (const auto& component : landed->Components()) {
      if (auto* listener = dynamic_cast<IRewardTarget*>(component.get())) listener->OnCollisionEvent();
    }
  }
  if (onArrived) onArrived();
  node->Destroy();
}

Routine CommodityRewardViewModel::KeptRoutine() {
  // Nowhere on screen holds it (a boost away from its panel, or a locked slot): it is said where it went, and
  // goes there in words rather than into a button that cannot use it.
  Node* node = GetNode();
  if (keptText) {
    keptText->SetText(_context->Text(kKeptTextKey));
    const float width = keptText->GetNode()->Size().x;
    Ui::FitFontToWidth(*keptText, width, 36);
    keptText->GetNode()->SetActive(true);
    ShowPlate();  // the caption reads on any card it stands on
    if (plate) {  // grown to hold the caption too
      plate->SetSize({keptText->PreferredWidth() + 60, 380});
      plate->SetLocalPosition({0, -45});
    }
  }
  PlayForTheMoment(kFlySound);
  const bool still = _context->ReduceMotion();
  if (!still) Animate::MoveLayout(node, node->LayoutPosition() + Vector2{0, 24}, 0.5f).SetEase(Ease::OutQuad);
  co_await Wait(0.5f);
  PlayForTheMoment(kLandSound);
  if (!still) Animate::PunchScale(node, {0.2f, 0.2f}, 0.35f, 4);
  co_await Wait(1.0f);
  if (canvasGroup) Animate::Fade(canvasGroup, 0, 0.3f);
  co_await Wait(0.3f);
  _holds.clear();
}

void CommodityRewardViewModel::ShowPlate() {
  if (plate) plate->SetActive(true);
  // Light on the dark plate, whatever the popup made it for its own card.
  if (quantityText) quantityText->SetColor(Look::Colors().textOnBackdrop);
}

void CommodityRewardViewModel::SettleAt(Vector2 position) {
  _intro.Stop();
  Node* node = GetNode();
  node->KillTweens();
  node->SetLocalScale(1.0f);
  node->SetLayoutPosition(position);
}

int CommodityRewardViewModel::HeldTotal() const {
  int total = 0;
  for (const RewardHold& hold : _holds) total += hold.Amount();
  return total;
}

void CommodityRewardViewModel::OnDoubleReward(Node* target) {
  if (quantityText) {
    Node* label = quantityText->GetNode();
    Animate::ScaleTo(label, 1.1f, 0.3f).SetEase(Ease::InQuart).OnComplete([this, label] {
      PlayForTheMoment(kDoubleSound);
      quantityText->SetText("x" + std::to_string(rewardItemModel.quantity * 2));
      Animate::ScaleTo(label, 1.0f, 0.3f);
    });
  }
  FlyToTarget(target, 1.5f);
}

}  // namespace wg
