// Popup panel: the open and close animations and their end reports.
#include "ui/popup/popup_panel.h"

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/look.h"

namespace wg {

// Animates a panel's scale and alpha together and tracks its state, so repeated calls to open or
// close are ignored. Either call may interrupt the other: it stops the running tweens first, then
// starts its own. The end is reported by the fade alone, as the scale lasts equally long.
void PopupPanel::Awake() {
  _group = GetNode()->GetComponent<CanvasGroup>();
  if (_group == nullptr) _group = GetNode()->AddComponent<CanvasGroup>(0.0f);
}

void PopupPanel::OnDestroy() { StopAnimation(); }

void PopupPanel::StopAnimation() {
  _scale.Kill();
  _fade.Kill();
}

void PopupPanel::Open() {
  if (_state == State::OPEN || _state == State::OPENING) return;
  StopAnimation();
  _state = State::OPENING;
  Node* node = GetNode();
  node->SetActive(true);
  node->SetLocalScale(Look::kPopupOpenFromScale);
  _group->SetAlpha(0);
  _scale = Animate::ScaleTo(node, 1.0f, Look::kPopupOpenSeconds).SetEase(Ease::OutBack);
  _fade = Animate::Fade(_group, 1, Look::kPopupOpenSeconds).OnComplete([this] {
    // Set before the event, so listeners already find the panel accepting input.
    _state = State::OPEN;
    OnOpened.Invoke();
  });
}

void PopupPanel::Close() {
  if (_state == State::CLOSED || _state == State::CLOSING) return;
  StopAnimation();
  _state = State::CLOSING;
  Node* node = GetNode();
  _scale = Animate::ScaleTo(node, Look::kPopupOpenFromScale, Look::kPopupCloseSeconds).SetEase(Ease::InQuad);
  _fade = Animate::Fade(_group, 0, Look::kPopupCloseSeconds).OnComplete([this] {
    _state = State::CLOSED;
    GetNode()->SetActive(false);
    // Raised last, because a listener may destroy the popup that holds this panel.
    OnClosed.Invoke();
  });
}

}  // namespace wg
