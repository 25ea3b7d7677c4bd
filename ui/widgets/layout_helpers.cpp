// ImageFitText, ResizeTransformBaseOnScreen, SwitchButton, MyTouchInputModule.
#include "ui/widgets/layout_helpers.h"

#include "core/word_search_utils.h"
#include "engine/scene/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/widgets.h"

namespace wg {

// Gives nodes small independent behaviours: fitting a size to a text, rescaling with the canvas,
// flipping a switch and finding the node under a pointer. The first two apply their result at
// Start and again when their event fires. The switch keeps its own state and reports flips, while
// the pointer lookup runs on request and remembers its last result.
void ImageFitText::Start() {
  _startDone = true;
  Subscribe();
  UpdateUI();
}

void ImageFitText::OnEnable() {
  // Re-enabled after its first frame: listen again, and catch up with changes missed meanwhile.
  if (!_startDone) return;
  Subscribe();
  UpdateUI();
}

void ImageFitText::OnDisable() { _subscription.Reset(); }

void ImageFitText::Subscribe() {
  if (targetText) _subscription = targetText->TextChanged.Subscribe([this] { UpdateUI(); });
}

// A cloned node has to follow its own copy of the label, not the label of its source.
void ImageFitText::RemapReferences(const CloneMap& map) { targetText = map.Map(targetText); }

void ImageFitText::UpdateUI() {
  if (targetText == nullptr) return;
  // Starting from the current size keeps an axis whose fit flag is off. With fitWidth on, a text
  // 120 wide and a padding.x of 30 give a width of 150.
  Vector2 size = GetNode()->Size();
  if (fitWidth) size.x = targetText->PreferredWidth() + padding.x;
  if (fitHeight) size.y = targetText->PreferredHeight() + padding.y;
  GetNode()->SetSize(size);
}

void ResizeTransformBaseOnScreen::Start() {
  Apply();
  if (Engine* engine = Engine::Current())
    _canvasResized = engine->OnCanvasResized.Subscribe([this](Vector2) { Apply(); });
}

void ResizeTransformBaseOnScreen::Apply() {
  const Vector3 s = WordSearch::Utils::GetScaleBaseScreenHeight();
  GetNode()->SetLocalScale(Vector2{s.x, s.y});
}

void SwitchButton::Start() {
  if (switchButton) _press = switchButton->OnClick.Subscribe([this] { AnimateSwitch(); });
}

void SwitchButton::RemapReferences(const CloneMap& map) {
  switchAnimator = map.Map(switchAnimator);
  switchButton = map.Map(switchButton);
}

// Sets the starting state and its animation without calling onValueChange; only a flip reports.
void SwitchButton::Init(bool state, std::function<void(bool)> onValueChange) {
  isOn = state;
  OnValueChange = std::move(onValueChange);
  if (switchAnimator) switchAnimator->Play(isOn ? "Switch On" : "Switch Off");
}

void SwitchButton::ClickSwitch() {
  isOn = !isOn;
  if (switchAnimator) switchAnimator->Play(isOn ? "Switch On" : "Switch Off");
  // The state has already flipped here, so the callback gets the new value.
  if (OnValueChange) OnValueChange(isOn);
}

// The press is bound to ClickSwitch through AnimateSwitch, so one tap is one flip.
void SwitchButton::AnimateSwitch() { ClickSwitch(); }

Node* MyTouchInputModule::ObjectUnderPointer() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  const Input& input = engine->GetInput();
  // The first touch wins; the mouse id is used only when there is no touch.
  return ObjectUnderPointer(input.TouchCount() > 0 ? input.Touches().front().fingerId : kMousePointerId);
}

Node* MyTouchInputModule::ObjectUnderPointer(int pointerId) {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  const Input& input = engine->GetInput();
  // The general pointer position is the fallback, kept for the mouse or an id that matches no
  // current touch.
  Vector2 position = input.PointerLayoutPosition();
  for (const Touch& t : input.Touches()) {
    if (t.fingerId == pointerId) position = t.layoutPosition;
  }
  _pointerEventData = PointerEventData{pointerId, position, engine->ObjectUnderPoint(position)};
  return _pointerEventData.pointerCurrentRaycast;
}

MyTouchInputModule::PointerEventData MyTouchInputModule::GetLastFingerPointerEventData() {
  Engine* engine = Engine::Current();
  const int id =
      engine && engine->GetInput().TouchCount() > 0 ? engine->GetInput().Touches().front().fingerId : kMousePointerId;
  // ObjectUnderPointer fills _pointerEventData as a side effect. Without an engine it returns
  // early, and the data of the previous lookup is handed back.
  _pointerId = id;
  (void)ObjectUnderPointer(id);
  return _pointerEventData;
}

}  // namespace wg
