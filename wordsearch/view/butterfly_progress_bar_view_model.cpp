// Butterfly bar: the fill animation at a constant speed, the chest's reward icons flying to their counters.
#include "wordsearch/view/butterfly_progress_bar_view_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/word_search_utils.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "ui/assets/my_template_manager.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/game_context.h"
#include "ui/game_view_model.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "wordsearch/model/base_game_play_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {
namespace {

// Shows progress towards the next chest and hands out that chest's rewards. BuildTemplate sets the
// context and images that the other methods dereference, then Init subscribes to the model's catch
// event and starts this routine. The routine waits one frame before it reads the anchor's place,
// while the group is still at alpha 0. An event passes through UpdateProgress, which stores the
// rewards with a parallel list of holds and starts the fill; when the fill completes,
// UpdateProgressComplete gives each reward its hold and launches it. Hide ends the subscription
// and destroys the node.
Routine Enter(ButterflyProgressBarViewModel* self, CanvasGroup* group, float fade) {
  co_await NextFrame();
  self->PlaceBy(nullptr);
  Animate::Fade(group, 1, fade);
}

}  // namespace

std::unique_ptr<Node> ButterflyProgressBarViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->SetSize({340, 84});
  // The origin is the lower left corner, so PlaceBy can set the bar on a point and have it extend
  // up and to the right from there.
  root->SetPivot({0, 0});
  auto* view = root->AddComponent<ButterflyProgressBarViewModel>();
  view->_context = &context;
  Node* track = root->AddChild("Shadow");
  track->SetSize({260, 34});
  track->SetLocalPosition({-25, 0});
  view->progressShadowImage = track->AddComponent<Image>(Colors::White);
  view->progressShadowImage->SetShape(ImageShape::Pill);
  Node* fill = root->AddChild("Progress");
  fill->SetSize({260, 34});
  fill->SetLocalPosition({-25, 0});
  view->progressImage = fill->AddComponent<Image>(WordSearchLook::kBarFill);
  view->progressImage->SetShape(ImageShape::Pill);
  view->progressImage->SetFillMethod(FillMethod::Horizontal);
  // Starts empty, so the first UpdateProgress animates from 0 to the current share.
  view->progressImage->SetFillAmount(0);
  Node* chest = root->AddChild("Chest");
  chest->SetSize({76, 64});
  chest->SetLocalPosition({128, 0});
  view->chestImage = chest->AddComponent<Image>(WordSearchLook::kChest);
  view->chestImage->SetShape(ImageShape::RoundedRectangle, 14);
  Node* lid = chest->AddChild("Lid");
  lid->SetSize({76, 10});
  lid->SetLocalPosition({0, 8});
  lid->AddComponent<Image>(Color::Hex(0x8D5A00));
  Node* lock = chest->AddChild("Lock");
  lock->SetSize({16, 20});
  lock->SetLocalPosition({0, 2});
  lock->AddComponent<Image>(Color::Hex(0xFFF3C4))->SetShape(ImageShape::RoundedRectangle, 4);
  // Fully transparent from the start; nothing shows until Enter has placed the bar and fades this
  // group in.
  view->canvasGroup = root->AddComponent<CanvasGroup>(0.0f);
  return root;
}

void ButterflyProgressBarViewModel::Init(BaseGamePlayModel* model, WordSearchGameViewModel* controller, Node* anchor) {
  gamePlayModel = model;
  wordSearchGameViewModel = controller;
  // The callback captures this, so the subscription is kept in a member that Hide and OnDestroy
  // reset.
  _caught = model->OnButterflyCatchedEvent.Subscribe(
      [this](int32_t found, int32_t target, const std::vector<RewardItemModel>* items) {
        OnButterflyProgressChange(found, target, items);
      });
  // The group's alpha multiplies with the images' own. These lines set the images to their resting
  // opacity, the track at a quarter, while the group stays at 0 for Enter to raise.
  canvasGroup->SetAlpha(0);
  progressImage->SetColor(progressImage->GetColor().WithAlpha(1));
  progressShadowImage->SetColor(progressShadowImage->GetColor().WithAlpha(0.25f));
  chestImage->SetColor(chestImage->GetColor().WithAlpha(1));
  // Null means no rewards: the bar moves to the share already reached, and the completion step
  // then returns without opening the chest.
  UpdateProgress(nullptr);
  _anchor = anchor;
  GetNode()->StartRoutine(Enter(this, canvasGroup, FADE_DURATION));
}

// A null anchor means "use the stored one", which is how Enter calls it; a non-null one replaces
// it for later calls too. With no anchor at all the bar stays where it is.
void ButterflyProgressBarViewModel::PlaceBy(Node* anchor) {
  if (anchor != nullptr) _anchor = anchor;
  if (_anchor == nullptr) return;
  // The corner is taken in the anchor's own centred coordinates, (-100, 50) for a 200 by 100
  // anchor, and the world matrix then applies its position and scale. The bar ends up 12 units
  // left of that corner and 16 above it.
  const Vector2 corner = _anchor->WorldMatrix().Apply({-_anchor->Size().x / 2, _anchor->Size().y / 2});
  GetNode()->SetLayoutPosition(corner + Vector2{-12, 16});
}

void ButterflyProgressBarViewModel::OnButterflyProgressChange(int, int, const std::vector<RewardItemModel>* items) {
  UpdateProgress(items);
}

void ButterflyProgressBarViewModel::UpdateProgress(const std::vector<RewardItemModel>* items) {
  // Copied, because the completion callback reads the rewards long after the event's pointer was
  // passed in.
  rewards = items ? *items : std::vector<RewardItemModel>{};
  // Credited as the chest was earned, just now: each bar shows its share only when the icon lands.
  _holds.clear();
  // One hold per reward in the same order, so index i in both lists means the same item.
  for (const RewardItemModel& item : rewards) _holds.push_back(HoldAt(RewardTarget(item.type), item.quantity));
  // Stops the earlier fill first, so that two tweens never drive the same image.
  _fill.Kill();
  const float target = wordSearchGameViewModel ? wordSearchGameViewModel->GetButterflyProgressToNextChest() : 0;
  // Duration follows the distance: from 0.25 to 0.75 is half a bar, and 0.5 / 0.5 gives one
  // second. The absolute value keeps it positive when the bar moves back towards 0.
  const float seconds = std::fabs(target - progressImage->FillAmount()) / FILL_SPEED;
  _fill = Animate::FillTo(progressImage, target, seconds).SetEase(Ease::Linear).OnComplete([this] {
    UpdateProgressComplete();
  });
}

// Runs at the end of every completed fill, but only one that carries rewards goes on to open the
// chest and fade the bar's images.
void ButterflyProgressBarViewModel::UpdateProgressComplete() {
  if (rewards.empty()) return;
  for (size_t i = 0; i < rewards.size(); ++i)
    LaunchReward(rewards[i], i, i < _holds.size() ? std::move(_holds[i]) : RewardHold{});
  _holds.clear();
  Animate::Fade(progressImage, 0, 0.2f);
  Animate::Fade(progressShadowImage, 0, 0.2f);
  Animate::Fade(chestImage, 0, 0.2f);
  // The lid and the lock are pictures of their own: fading the chest's picture alone left them over the board.
  for (const auto& part : chestImage->GetNode()->Children()) {
    if (auto* picture = part->GetComponent<Image>()) Animate::Fade(picture, 0, 0.2f);
  }
  _context->PlaySound(AudioDataReference::AudioID::REWARD_BOX_OPEN);
}

// Evaluated twice for a reward, once for its hold and again at launch. The result is null without
// a controller, without a button for the type, or when the boost is locked; a target that has no
// BoostItemViewModel is returned as it is.
Node* ButterflyProgressBarViewModel::RewardTarget(CommodityType type) const {
  Node* target = wordSearchGameViewModel ? wordSearchGameViewModel->GetBoostButtonViewModel(type) : nullptr;
  // A boost flies to its button only where the player can use it; a locked one is kept, and its icon says so.
  if (const auto* button = target ? target->GetComponent<BoostItemViewModel>() : nullptr;
      button && !button->IsUnlocked())
    return nullptr;
  return target;
}

void ButterflyProgressBarViewModel::LaunchReward(const RewardItemModel& reward, size_t order, RewardHold hold) {
  // Above the level and its end: a chest earned with the last word is still seen while the level leaves.
  Node* layer = wordSearchGameViewModel ? wordSearchGameViewModel->RewardLayer() : nullptr;
  // Without a reward layer the icon becomes a child of the bar itself.
  Node* icon = TransformExtension::InstantiateElement(
      layer ? layer : GetNode(), MyTemplateManager::LoadTemplate(CommodityRewardViewModel::kTemplate, *_context));
  auto* view = icon ? icon->GetComponent<CommodityRewardViewModel>() : nullptr;
  // The hold was taken by value, so on this early return it is destroyed along with the parameter
  // and does not stay behind in the bar.
  if (view == nullptr) {
    Log::Error("ButterflyProgressBar: the reward icon's template is missing");
    return;
  }
  // The icon starts on the chest, and Init below receives the separate point where it is to be
  // shown.
  const Vector2 chest = chestImage->GetNode()->LayoutPosition();
  icon->SetLayoutPosition(chest);
  // Side by side over the chest, in a dark disc so that the amount reads on the board.
  const float spread = 220;
  // Centres the row on the chest: one reward gives 0, three give -220, so their offsets are -220,
  // 0 and 220.
  const float first = -spread * (static_cast<float>(rewards.size()) - 1) / 2;
  // The row stands 240 units above the chest, and x is held at -360 or more. With the chest at x =
  // -300 and two rewards, the first would land at -410 and is moved to -360, while the second
  // stays at -190.
  const Vector2 shown{std::max(chest.x + first + spread * static_cast<float>(order), -360.0f), chest.y + 240};
  view->Init(reward, 0.9f, true, 0, shown);
  view->ShowPlate();
  // From here the icon's view owns the hold, so it no longer depends on the bar's list.
  view->AddHold(std::move(hold));
  view->FlyToTarget(RewardTarget(reward.type), SHOW_SECONDS);
}

// Only fades the group; the node and its subscription remain until Hide.
void ButterflyProgressBarViewModel::TransitionOut() { Animate::Fade(canvasGroup, 0, FADE_DURATION); }

// Unsubscribes before asking for destruction, so no further catch event reaches a bar that is on
// its way out.
void ButterflyProgressBarViewModel::Hide() {
  _caught.Reset();
  GetNode()->Destroy();
}

// Only activates the node; the group's alpha is left as it was.
void ButterflyProgressBarViewModel::Show() { GetNode()->SetActive(true); }

}  // namespace wg
