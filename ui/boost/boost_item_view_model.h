// One button of the boost panel: its count, its price at count 0, its lock, its coming in and going out, and
// the press that checks the lock and the means, asks the game to use the boost and turns refusals into toasts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "engine/scene/color.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "ui/look.h"
#include "ui/reward/reward_target.h"

namespace wg {

class BoostViewModel;
class CanvasGroup;
class Image;
class Label;
class Node;
class CommodityModel;
class ILevelSession;
struct GameContext;

class BoostItemViewModel : public Component, public IRewardTarget {
 public:
  static constexpr float BACKGROUND_IN_DURATION = 0.2f;
  static constexpr float TRANSITION_IN_SCALE = 0.4f;
  // The light theme's face; the dark theme's is its panel colour.
  static constexpr Color BACKGROUND_UNLOCK_COLOR{1, 1, 1, 1};
  // An unlocked button's face in the current theme.
  [[nodiscard]] static Color UnlockedFaceColor();
  static constexpr Color BACKGROUND_LOCK_COLOR{0.5f, 0.5f, 0.5f, 1};
  static constexpr Color QUANTITY_UNLOCK_COLOR = Look::kLightPalette.actionNeutral;
  // Button size and the pitch of the panel's row (layout units).
  static constexpr float kWidth = 200;
  static constexpr float kHeight = 170;

  // Builds the button's nodes under `node` (which gets this component); inactive and transparent until it
  // comes in.
  static BoostItemViewModel* Build(Node* node, CommodityType type, GameType gameType, BoostViewModel* panel,
                                   GameContext* context);

  void OnEnable() override;
  void OnDestroy() override;

  [[nodiscard]] CommodityType Type() const { return type; }
  void OnCommodityChangeEvent(CommodityModel& commodityModel, int32_t preVal, bool waitForCollisionAnim);
  void OnCommodityChange(bool animate);
  // A boost reward flying to this button has landed: now it shows the new count.
  void OnCollisionEvent() override { OnCommodityChange(false); }
  virtual void UpdateUI(bool isUnlocked);
  virtual void UpdateCostUI();
  // The level session's answer: a boost held, or coins for its price.
  [[nodiscard]] bool HasResourceToUseBoost() const;
  virtual void OnClick();
  RoutineHandle TransitionIn(float delay);
  RoutineHandle TransitionOut(float delay);
  // Whether the level session lets the player use the boost now (the word-search game has no shuffle).
  [[nodiscard]] bool IsUnlocked() const;
  [[nodiscard]] bool IsLocked() const { return isLocked; }
  // The advertisement button shows no holding, so it does not follow the inventory.
  [[nodiscard]] virtual bool FollowsInventory() const { return true; }

  CommodityType type = CommodityType::BOOST_HINT;
  GameType gameType = GameType::WORD_SEARCH;
  Image* boostIcon = nullptr;
  Label* boostQuantityText = nullptr;
  Node* boostQuantityGo = nullptr;
  Node* goldCostView = nullptr;
  Label* goldText = nullptr;
  Image* lockIcon = nullptr;
  Image* backgroundImage = nullptr;
  Image* quantityBackgroundImage = nullptr;
  CanvasGroup* canvasGroup = nullptr;
  BoostViewModel* boostViewModel = nullptr;
  GameContext* context = nullptr;
  bool isLocked = false;

 protected:
  // A toast of this button's kind with the localized title and description of the keys.
  void ShowToast(const std::string& titleKey, const std::string& descriptionKey, const std::string& value = {});
  void ShowLockedToast();
  // The toast of a refused boost (nothing for a shuffle that found no arrangement: the board shows it).
  void ShowRefusal(UseBoostErrorCode refusal);
  // The refusal is felt as well as read.
  void Refuse();

 private:
  [[nodiscard]] ILevelSession* LevelSession() const;
  Routine TransitionInRoutine(float delay);
  Routine TransitionOutRoutine(float delay);
  void Subscribe();
  Subscription _commodityChange;
  bool _subscribed = false;
  int32_t _shownCount = 0;  // the count on the badge, 0 while it shows none
};

}  // namespace wg
