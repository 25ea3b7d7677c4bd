// The daily-quest button of the top bar in a level: its fill follows the quest's progress, its star turns into
// the "done" mark when the quest is complete, it pulses on every change, and a click opens the quest popup.
#pragma once

#include <memory>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "engine/platform/vector.h"
#include "engine/scene/color.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"

namespace wg {

class Animator;
class Image;
class Node;
struct GameContext;

class DailyQuestButtonViewModel : public Component {
 public:
  static constexpr const char* kNodeName = "DailyQuestButton";
  static constexpr const char* kDoneSprite = "popup_btn_89";
  static constexpr const char* kStarSprite = "Tx_star_02";
  // The button, its ring and its star under `parent`, hidden until bound.
  static DailyQuestButtonViewModel* Build(GameContext& context, Node* parent, Vector2 position, Vector2 size);

  // Hands over the services, refreshes at once for the screen on show and follows the quest and the screen
  // changes from now on.
  void Bind(GameContext& gameContext, ScreenType currentScreen);
  void OnDestroy() override;
  // A quest whose end time has passed takes no more progress: the button goes when it does.
  void Update(float deltaTime) override;

  // Shows the quest's state; `animate` tweens the fill and plays the pulse.
  void Refresh(bool animate);
  void OnClick();

  [[nodiscard]] bool IsShown() const;
  [[nodiscard]] float TargetFill() const { return _fill; }

  Image* fillImage = nullptr;
  Image* starImage = nullptr;
  Animator* starAnimator = nullptr;
  Node* button = nullptr;
  Color fillColor = Colors::White;

 private:
  [[nodiscard]] bool HasQuestToShow() const;

  GameContext* _context = nullptr;
  bool _onGameScreen = false;
  float _fill = 0;
  TweenHandle _fillTween;
  SequenceHandle _pulse;
  Subscription _questUpdate;
  Subscription _screenChanged;
};

}  // namespace wg
