// Lifting an object above the tutorial's dim.
#include "shell/tutorial/tutorial_highlight_object.h"

#include "engine/scene/widgets.h"

namespace wg {

void TutorialHighlightObject::Lift(int index, bool clickable, std::function<void()> onTap) {
  Node* node = GetNode();
  if (node == nullptr) return;
  if (!_lifted) {
    cacheSorting = node->SortingOverride();
    _cacheTouchTarget = node->TouchTarget();
  }
  _lifted = true;
  _clickable = clickable;
  node->SetSortingOverride(0, tutorialHighlightSort + index);
  _tap.Reset();
  if (!clickable) return;
  node->SetTouchTarget(true);
  auto* button = node->GetComponent<Button>();
  if (button == nullptr) button = _addedButton = node->AddComponent<Button>();
  _tap = button->OnClick.Subscribe([onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

void TutorialHighlightObject::Drop() {
  if (!_lifted) return;
  _lifted = false;
  _tap.Reset();
  Node* node = GetNode();
  if (cacheSorting) {
    node->SetSortingOverride(cacheSorting->layer, cacheSorting->order);
  } else {
    node->ClearSortingOverride();
  }
  // A button added only for the tutorial stays on the object (components cannot be taken off), inert.
  if (_addedButton) _addedButton->SetInteractable(false);
  if (_clickable) node->SetTouchTarget(_cacheTouchTarget);
  _clickable = false;
}

void TutorialHighlightObject::OnDestroy() {
  _tap.Reset();
  if (_lifted && onGone) onGone(this);
  _lifted = false;
}

}  // namespace wg
