// One flying reward icon: it grows in, may fly to the centre, then flies to a bar and tells it when it lands.
// It carries the holds of its bar, so the bar counts the amount up only when it lands. Every reward popup, the
// level-end screen and the butterfly chest use it.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/reward_item_model.h"
#include "engine/platform/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/node_ref.h"
#include "engine/scene/routine.h"
#include "ui/audio/audio_data_reference.h"
#include "ui/reward/reward_hold.h"

namespace wg {

class CanvasGroup;
struct GameContext;
class Image;
class Label;
class Node;

class CommodityRewardViewModel : public Component {
 public:
  static constexpr const char* kTemplate = "CommodityRewardTemplate";
  // The reward's moments in sound: a whoosh as it flies, a chime as it lands in its bar, the top tile note as
  // its amount doubles.
  static constexpr AudioDataReference::AudioID kFlySound = AudioDataReference::AudioID::TILE_FADEOUT;
  static constexpr AudioDataReference::AudioID kLandSound = AudioDataReference::AudioID::COIN_LAND;
  static constexpr AudioDataReference::AudioID kDoubleSound = AudioDataReference::AudioID::TILE_CONNECT_12;
  // The caption of a reward with nowhere on screen to fly.
  static constexpr const char* kKeptTextKey = "Text_RewardKept";
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  // Shows the reward ("x5"), grows from 0.4 to `targetScale` in 0.5 s, waits `flyDelay`, and with
  // `flyToCenter` moves to `targetPosition` (layout units) and waits 2 s there.
  void Init(const RewardItemModel& reward, float targetScale, bool flyToCenter, float flyDelay,
            Vector2 targetPosition = {0, 0});
  // After `delay`, flies to `target` in 1 s while fading to 0.3 and shrinking to 0.3; on arrival its holds go,
  // the target hears OnCollisionEvent, `onArrived` runs and the icon goes. Without a target (a boost with no
  // button on screen, or a locked one) the icon stays where it is with the "kept" caption, then fades. A target
  // gone meanwhile just ends the flight; the holds go with the icon either way.
  void FlyToTarget(Node* target, float delay, std::function<void()> onArrived = nullptr);
  // The label doubles ("x5" to "x10") and the icon flies to `target` 1.5 s later.
  void OnDoubleReward(Node* target);
  // The dark card behind the icon, its amount and its caption, so they read over a level's white panels.
  void ShowPlate();
  // Straight to where the intro would have left it (a skipped wait): full size at `position` (layout units).
  void SettleAt(Vector2 position);
  // The icon keeps its bar from showing `hold`'s amount until it lands.
  void AddHold(RewardHold hold) { _holds.push_back(std::move(hold)); }
  [[nodiscard]] int HeldTotal() const;
  // Done with the grow and the optional flight to the centre.
  [[nodiscard]] bool IsIntroDone() const { return !_intro.IsRunning(); }

  Image* commodityImage = nullptr;
  Label* quantityText = nullptr;
  Label* keptText = nullptr;  // "Added to your boosts", shown when there is nowhere on screen to fly
  Node* plate = nullptr;      // off unless the icon stands over white (ShowPlate)
  CanvasGroup* canvasGroup = nullptr;
  RewardItemModel rewardItemModel{CommodityType::TOTAL, 0};

 private:
  Routine IntroRoutine(float targetScale, bool flyToCenter, float flyDelay, Vector2 targetPosition);
  Routine FlyRoutine(NodeRef target, float delay, std::function<void()> onArrived);
  Routine KeptRoutine();
  void PlayForTheMoment(AudioDataReference::AudioID id) const;
  GameContext* _context = nullptr;
  RoutineHandle _intro;
  std::vector<RewardHold> _holds;
};

}  // namespace wg
