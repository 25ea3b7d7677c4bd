// The butterfly mode's bar: fills as butterfly words are caught and lets the chest's rewards fly out when full.
#pragma once

#include <memory>
#include <vector>

#include "core/reward_item_model.h"
#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "ui/reward/reward_hold.h"

namespace wg {

struct GameContext;

class BaseGamePlayModel;
class CanvasGroup;
class Image;
class Node;
class WordSearchGameViewModel;

class ButterflyProgressBarViewModel : public Component {
 public:
  static constexpr const char* kTemplate = "ButterflyProgressBarTemplate";
  static constexpr float FADE_DURATION = 0.5f;
  // Fill speed, in whole bars per second.
  static constexpr float FILL_SPEED = 0.5f;
  // How long the chest's items stay over it, icon and amount, before they fly to where they go.
  static constexpr float SHOW_SECONDS = 1.8f;

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  void OnDestroy() override { _caught.Reset(); }

  // `anchor` is what the bar sits on the top-left corner of (the board, or the word list beside it).
  void Init(BaseGamePlayModel* gamePlayModel, WordSearchGameViewModel* controller, Node* anchor);
  // Sits on that anchor's corner now, and from now on.
  void PlaceBy(Node* anchor);
  void OnButterflyProgressChange(int butterflyFoundCount, int maxPossibleButterflyCount,
                                 const std::vector<RewardItemModel>* items);
  void UpdateProgress(const std::vector<RewardItemModel>* items);
  void UpdateProgressComplete();
  void TransitionOut();
  void Hide();
  void Show();

  [[nodiscard]] const std::vector<RewardItemModel>& Rewards() const { return rewards; }

  Image* progressImage = nullptr;
  Image* progressShadowImage = nullptr;
  Image* chestImage = nullptr;
  CanvasGroup* canvasGroup = nullptr;

 private:
  GameContext* _context = nullptr;
  void LaunchReward(const RewardItemModel& reward, size_t order, RewardHold hold);
  // The coin or energy bar, or the boost's button when the player can use it; null when it is kept.
  [[nodiscard]] Node* RewardTarget(CommodityType type) const;

  BaseGamePlayModel* gamePlayModel = nullptr;
  WordSearchGameViewModel* wordSearchGameViewModel = nullptr;
  Node* _anchor = nullptr;
  std::vector<RewardItemModel> rewards;
  TweenHandle _fill;
  std::vector<RewardHold> _holds;  // the chest's items kept off the bars until they fly
  Subscription _caught;
};

}  // namespace wg
