// What every collect-or-double reward popup shares: the chest, the icons coming out of it, where they fly,
// and the way the two buttons leave (the double-reward handshake is ui/reward/reward_ads_handshake.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "core/reward_item_model.h"
#include "engine/platform/vector.h"
#include "ui/audio/audio_data_reference.h"
#include "ui/reward/reward_hold.h"

namespace wg {

class CanvasGroup;
class CommodityRewardViewModel;
class Node;
struct GameContext;

namespace RewardChoice {

// The chest's picture in a 240 × 200 area at `position` (its node "Chest", where rewards come out).
Node* AddChest(GameContext& context, Node* parent, Vector2 position);
// One reward icon per item under `parent`, starting at `from` (layout units) and flying to the centre.
std::vector<CommodityRewardViewModel*> SpawnIcons(GameContext& context, Node* parent,
                                                  const std::vector<RewardItemModel>& items, Vector2 from);
// Where a reward of that commodity flies: the coin or the energy bar; null for a boost, which has no bar (its
// icon then says where it was kept).
Node* TargetOf(GameContext& context, CommodityType type);
// One hold per item on the bar it flies to, taken right after the items were credited, so the bars show them
// only when their icons land (an empty hold for an item with no bar).
std::vector<RewardHold> HoldAtBars(GameContext& context, const std::vector<RewardItemModel>& items);
// Hands each icon the hold of its item (icons and holds in the order of the items); what is left over goes.
void GiveHolds(const std::vector<CommodityRewardViewModel*>& icons, std::vector<RewardHold>& holds);
// Every icon flies home to its own bar, with no delay; the icons are handed over and the list emptied.
void FlyHome(GameContext& context, std::vector<CommodityRewardViewModel*>& icons);
// The doubled reward, credited again by the advertisement's offer: each icon's label doubles before it flies
// to its own bar, which counts both shares up when it lands. The list is emptied.
void FlyDouble(GameContext& context, std::vector<CommodityRewardViewModel*>& icons);
// The two buttons come in: with an advertisement to double, watch at once and collect after 3 s (so the
// offer is read first); without, collect alone at once. True when watch is offered.
bool RevealButtons(GameContext& context, AdsPlacement placement, CanvasGroup* collect, CanvasGroup* watch);
// Collect fades and shrinks away at once, watch 0.1 s later; neither takes a tap any more.
void FadeOutButtons(CanvasGroup* collect, CanvasGroup* watch);

}  // namespace RewardChoice
}  // namespace wg
