// The countdown of the timed word-search modes: mm:ss, white, orange at 10 s and red at 5 s; time a found word
// adds floats up from it as "+N s" while the clock rolls up to it.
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
  static constexpr Color WARNING_TIME_COLOR = Color::Hex(0xFFA24D);
  static constexpr Color ALERT_TIME_COLOR = Color::Hex(0xFF7A6B);
  static constexpr Color TUTORIAL_TIME_COLOR = Colors::White;
  // The last seconds that tick, one tick as each of them comes up on the clock (00:05 … 00:01).
  static constexpr int kTickingSeconds = 5;
  // From the clock's left edge to the middle of the "+N s" that floats up beside it.
  static constexpr float kAddedTextGap = 130;

  static std::unique_ptr<Node> BuildTemplate(GameContext& context);
  // "mm:ss" of a time left; a negative time shows its magnitude.
  [[nodiscard]] static std::string FormatTime(float timeLeftSeconds);
  [[nodiscard]] static Color ColorFor(float timeLeftSeconds);
  // The whole second the clock shows.
  [[nodiscard]] static int ShownSecond(float timeLeftSeconds);
  // What floats up when time is added: "+8 s".
  [[nodiscard]] static std::string AddedText(float seconds);

  void OnDestroy() override {
    _timeChanged.Reset();
    _timeAdded.Reset();
  }

  // `anchor` is what the timer sits on the top-right corner of (the board, or the word list beside it).
  void Init(BaseGamePlayModel* gamePlayModel, Node* anchor);
  // Sits on that anchor's corner now, and from now on.
  void PlaceBy(Node* anchor);
  void OnTimerChangedEvent(float timeLeftSeconds);
  void OnTimeAdded(float seconds);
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
  // The clock's text: the time less what is still rolling in.
  void ShowTime();

  BaseGamePlayModel* gamePlayModel = nullptr;
  Node* _anchor = nullptr;
  Color currentColorCode = NORMAL_TIME_COLOR;
  int _shownSecond = -1;
  float _timeLeft = 0;
  float _rollingIn = 0;  // seconds just added that the text has not yet rolled up to
  bool isInTutorial = false;
  Subscription _timeChanged;
  Subscription _timeAdded;
};

}  // namespace wg
