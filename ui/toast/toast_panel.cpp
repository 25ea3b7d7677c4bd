// Toast panel: slide in, stay, slide out.
#include "ui/toast/toast_panel.h"

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"

namespace wg {

// Runs a toast through its four states with two handles, one for the slide and one for the stay.
// Init must come first, since it sets both heights and parks the node hidden. Show slides in, the
// end of that slide starts the stay, and the end of the stay slides out.
void ToastPanel::Init(Label* text, float shownY, float hiddenY) {
  _text = text;
  _shownY = shownY;
  _hiddenY = hiddenY;
  GetNode()->SetLocalPosition({GetNode()->LocalPosition().x, HiddenY()});
  GetNode()->SetActive(false);
}

void ToastPanel::OnDestroy() {
  _move.Kill();
  _stay.Kill();
}

void ToastPanel::Show(const std::string& message) {
  if (_text) _text->SetText(message);
  Node* node = GetNode();
  _stay.Kill();
  // A resting toast only has its stay restarted; it doesn't slide again.
  if (_state == State::SHOWING) {
    _stay = Animate::Delay(node, Look::kToastStaySeconds, [this] { SlideOut(); });
    return;
  }
  // A toast caught in mid-slide, even on its way out, heads for the shown position again.
  _move.Kill();
  node->SetActive(true);
  _state = State::SLIDING_IN;
  _move = Animate::MoveLocal(node, {node->LocalPosition().x, _shownY}, Look::kToastSlideSeconds)
              .SetEase(Ease::OutCubic)
              .OnComplete([this] {
                _state = State::SHOWING;
                _stay = Animate::Delay(GetNode(), Look::kToastStaySeconds, [this] { SlideOut(); });
              });
}

void ToastPanel::Dismiss() {
  if (_state == State::HIDDEN || _state == State::SLIDING_OUT) return;
  SlideOut();
}

void ToastPanel::SlideOut() {
  _stay.Kill();
  _move.Kill();
  _state = State::SLIDING_OUT;
  Node* node = GetNode();
  _move = Animate::MoveLocal(node, {node->LocalPosition().x, HiddenY()}, Look::kToastSlideSeconds)
              .SetEase(Ease::InCubic)
              .OnComplete([this] {
                _state = State::HIDDEN;
                GetNode()->SetActive(false);
                // Listeners are told last, when the state is HIDDEN and the node is already
                // inactive.
                OnHidden.Invoke();
              });
}

}  // namespace wg
