// The shared pieces of the reward popups.
#include "ui/reward/reward_choice.h"

#include <utility>

#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/assets/my_template_manager.h"
#include "ui/assets/picture_names.h"
#include "ui/game_context.h"
#include "ui/navigator.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "ui/widgets/ui_builders.h"

namespace wg::RewardChoice {

// Builds and moves the pieces of a collect-or-double reward popup. Amounts are held back at their
// bars, the holds are handed to the spawned icons, and the icons fly to those bars, as they are or
// doubled with a second hold. Holding and flying both find the bar through TargetOf, so an amount
// is held where its icon lands. GiveHolds has to come before the flights, because they empty the
// icon list.
Node* AddChest(GameContext& context, Node* parent, Vector2 position) {
  Node* chest = parent->AddChild("Chest");
  chest->SetSize({240, 200});
  chest->SetLocalPosition(position);
  Ui::AddIcon(chest, "Picture", context.GeneralSprite(Pictures::kChest), {0, 0}, {200, 200});
  return chest;
}

std::vector<CommodityRewardViewModel*> SpawnIcons(GameContext& context, Node* parent,
                                                  const std::vector<RewardItemModel>& items, Vector2 from) {
  std::vector<CommodityRewardViewModel*> icons;
  for (const RewardItemModel& item : items) {
    Node* icon = TransformExtension::InstantiateElement(
        parent, MyTemplateManager::LoadTemplate(CommodityRewardViewModel::kTemplate, context));
    auto* reward = icon ? icon->GetComponent<CommodityRewardViewModel>() : nullptr;
    // An item whose icon can't be made is logged and skipped, so the returned list can be shorter
    // than the items and holds no nulls.
    if (reward == nullptr) {
      Log::Error("RewardChoice: the reward icon's template is missing");
      continue;
    }
    icon->SetLayoutPosition(from);
    reward->Init(item, 1, true, 1, {0, 0});
    icons.push_back(reward);
  }
  return icons;
}

Node* TargetOf(GameContext& context, CommodityType type) {
  // Null also comes back when there is no navigator; HoldAt then gives an empty hold and the icon
  // flies without a target.
  if (type != CommodityType::COIN && type != CommodityType::ENERGY) return nullptr;
  return context.navigator ? context.navigator->GetCurrencyTarget(type) : nullptr;
}

std::vector<RewardHold> HoldAtBars(GameContext& context, const std::vector<RewardItemModel>& items) {
  std::vector<RewardHold> holds;
  holds.reserve(items.size());
  for (const RewardItemModel& item : items) holds.push_back(HoldAt(TargetOf(context, item.type), item.quantity));
  return holds;
}

void GiveHolds(const std::vector<CommodityRewardViewModel*>& icons, std::vector<RewardHold>& holds) {
  for (size_t i = 0; i < icons.size() && i < holds.size(); ++i) icons[i]->AddHold(std::move(holds[i]));
  // Pairing stops at the shorter list. Destroying the holds left over releases them, so their bars
  // stop keeping those amounts back.
  holds.clear();
}

void FlyHome(GameContext& context, std::vector<CommodityRewardViewModel*>& icons) {
  for (CommodityRewardViewModel* icon : icons) icon->FlyToTarget(TargetOf(context, icon->rewardItemModel.type), 0);
  icons.clear();  // they go when they land
}

void FlyDouble(GameContext& context, std::vector<CommodityRewardViewModel*>& icons) {
  for (CommodityRewardViewModel* icon : icons) {
    Node* target = TargetOf(context, icon->rewardItemModel.type);
    // The second hold covers the added share only and is taken before the label doubles: an icon
    // of 5 coins already holding 5 then carries 10.
    icon->AddHold(HoldAt(target, icon->rewardItemModel.quantity));
    icon->OnDoubleReward(target);
  }
  icons.clear();
}

bool RevealButtons(GameContext& context, AdsPlacement placement, CanvasGroup* collect, CanvasGroup* watch) {
  const bool available = context.services.ads->IsRewardAdsAvailable(placement, -1);
  collect->GetNode()->SetActive(true);
  // Without an advertisement the delay is 0 and the watch group isn't touched.
  Animate::Fade(collect, 1, 0.5f).SetDelay(available ? 3.0f : 0.0f);
  if (available) {
    watch->GetNode()->SetActive(true);
    Animate::Fade(watch, 1, 0.5f);
  }
  return available;
}

void FadeOutButtons(CanvasGroup* collect, CanvasGroup* watch) {
  for (auto [group, delay] : {std::pair{collect, 0.0f}, std::pair{watch, 0.1f}}) {
    // Taps are switched off even for a group that isn't active; only the animations are skipped
    // for it.
    group->SetInteractable(false);
    if (!group->GetNode()->ActiveSelf()) continue;
    Animate::Fade(group, 0, 0.3f).SetDelay(delay);
    Animate::ScaleTo(group->GetNode(), 0.0f, 0.3f).SetDelay(delay);
  }
}

}  // namespace wg::RewardChoice
