// The countdown of the timed word-search modes: mm:ss, white, orange at 10 s and red at 5 s.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/event.h"
#include "engine/scene/color.h"
#include "engine/scene/component.h"

namespace wg {

struct GameContext;

class BaseGamePlayModel;
class CanvasGroup;
class Image;
class Label;
class Node;

class TimerViewModel : public Component {
 public:
  static constexpr const char* kTemplate = "TimerViewModelTemplate";
  static constexpr float FADE_DURATION = 0.5f;
  static constexpr float COLOR_DURATION = 0.2f;
  static constexpr Color NORMAL_TIME_COLOR = Colors::White;
  static constexpr Color WARNING_TIME_COLOR{1, 104 / 255.0f, 0, 1};
  static constexpr Color ALERT_TIME_COLOR{1, 19 / 255.0f, 0, 1};
  static constexpr Color TUTORIAL_TIME_COLOR = Colors::White;
  // The last seconds that tick, one tick as each of them comes up on the clock (00:05 … 00:01).
  static constexpr int kTickingSeconds = 5;

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);
  // "mm:ss" of a time left; a negative time shows its magnitude.
  [[nodiscard]] static std::string FormatTime(float timeLeftSeconds);
  [[nodiscard]] static Color ColorFor(float timeLeftSeconds);
  // The whole second the clock shows.
  [[nodiscard]] static int ShownSecond(float timeLeftSeconds);

  void OnDestroy() override { _timeChanged.Reset(); }

  // `anchor` is the board, whose top-right corner the timer sits on.
  void Init(BaseGamePlayModel* gamePlayModel, Node* anchor);
  void OnTimerChangedEvent(float timeLeftSeconds);
  void StartTutorial();
  void StopTutorial() { isInTutorial = false; }
  void TransitionOut();
  void Hide();
  void Show();

  [[nodiscard]] bool IsInTutorial() const { return isInTutorial; }

  Label* timerText = nullptr;
  Image* clockImage = nullptr;
  CanvasGroup* canvasGroup = nullptr;

 private:
  GameContext* _context = nullptr;
  void ChangeColor(Color color);

  BaseGamePlayModel* gamePlayModel = nullptr;
  Color currentColorCode = NORMAL_TIME_COLOR;
  int _shownSecond = -1;
  bool isInTutorial = false;
  Subscription _timeChanged;
};

}  // namespace wg
