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
  void Init(Label* text, float shownY);
  void Show(const std::string& message);
  // Slides out at once (a tap on the toast).
  void Dismiss();
  [[nodiscard]] State GetState() const { return _state; }
  [[nodiscard]] float HiddenY() const { return _shownY + kSlideDistance; }

  Event<> OnHidden;

  static constexpr float kSlideDistance = 400;

 private:
  void SlideOut();
  void OnDestroy() override;

  Label* _text = nullptr;
  float _shownY = 0;
  State _state = State::HIDDEN;
  TweenHandle _move;
  TweenHandle _stay;
};

}  // namespace wg
