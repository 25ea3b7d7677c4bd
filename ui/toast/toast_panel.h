// The base of every toast: it slides in from the top, stays, and slides back out; a new message while one
// shows replaces its text and starts its stay again, so two refusals in a row never stack two toasts.
#pragma once

#include <string>

#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"

namespace wg {

class Label;

class ToastPanel : public Component {
 public:
  enum class State { HIDDEN, SLIDING_IN, SHOWING, SLIDING_OUT };

  // `shownY`: where the toast rests (layout units of its parent); it hides above the canvas top.
  void Init(Label* text, float shownY) { Init(text, shownY, shownY + kSlideDistance); }
  // Hiding at `hiddenY` instead: a toast resting low slides in from below the canvas.
  void Init(Label* text, float shownY, float hiddenY);
  void Show(const std::string& message);
  // Slides out at once (a tap on the toast).
  void Dismiss();
  [[nodiscard]] State GetState() const { return _state; }
  [[nodiscard]] float HiddenY() const { return _hiddenY; }
  [[nodiscard]] float ShownY() const { return _shownY; }

  Event<> OnHidden;

  static constexpr float kSlideDistance = 400;

 private:
  void SlideOut();
  void OnDestroy() override;

  Label* _text = nullptr;
  float _shownY = 0;
  float _hiddenY = kSlideDistance;
  State _state = State::HIDDEN;
  TweenHandle _move;
  TweenHandle _stay;
};

}  // namespace wg
