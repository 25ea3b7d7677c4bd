// The base of every popup's panel: it opens with a scale from 0.8 and a fade, closes with a shorter fade,
// and reports the end of each. The popup manager of the shell stacks them and draws the dim behind.
#pragma once

#include <functional>

#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"

namespace wg {

class CanvasGroup;

class PopupPanel : public Component {
 public:
  enum class State { CLOSED, OPENING, OPEN, CLOSING };

  void Awake() override;
  void OnDestroy() override;

  // From CLOSED (or CLOSING): grows and fades in; OnOpened is raised in the frame the animation ends.
  void Open();
  // From OPEN or OPENING: fades out and shrinks a little; OnClosed is raised in the frame it ends, after
  // which the node is inactive. Closing a closed panel does nothing.
  void Close();
  [[nodiscard]] State GetState() const { return _state; }
  // Touches reach the panel only while it is fully open.
  [[nodiscard]] bool AcceptsInput() const { return _state == State::OPEN; }

  Event<> OnOpened;
  Event<> OnClosed;

 private:
  void StopAnimation();

  CanvasGroup* _group = nullptr;
  State _state = State::CLOSED;
  TweenHandle _scale;
  TweenHandle _fade;
};

}  // namespace wg
