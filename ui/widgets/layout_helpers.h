// Small layout and input helpers: fitting an image to a label, scaling for narrow screens, the switch
// button, and the pointer queries of the board views.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/event.h"
#include "engine/platform/vector.h"
#include "engine/scene/component.h"

namespace wg {

class Label;
class Animator;
class Button;
class Node;

// Sizes its node to its label's preferred size plus padding, now and whenever the label's text changes.
class ImageFitText : public Cloneable<ImageFitText> {
 public:
  ImageFitText() = default;
  ImageFitText(const ImageFitText& other)
      : Cloneable(),
        targetText(other.targetText),
        padding(other.padding),
        fitWidth(other.fitWidth),
        fitHeight(other.fitHeight) {}
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;
  void UpdateUI();

  Label* targetText = nullptr;
  Vector2 padding{0, 0};
  bool fitWidth = true;
  bool fitHeight = true;

 private:
  void Subscribe();
  Subscription _subscription;
  bool _startDone = false;
};

// From its first frame scales its node by WordSearch::Utils::GetScaleBaseScreenHeight (smaller on narrow
// screens), and again whenever the canvas changes shape.
class ResizeTransformBaseOnScreen : public Cloneable<ResizeTransformBaseOnScreen> {
 public:
  ResizeTransformBaseOnScreen() = default;
  ResizeTransformBaseOnScreen(const ResizeTransformBaseOnScreen&) : Cloneable() {}
  void Start() override;
  void OnDestroy() override { _canvasResized.Reset(); }

 private:
  void Apply();
  Subscription _canvasResized;
};

// A two-state button: a press flips the state, plays "Switch On" or "Switch Off" and reports the new state.
class SwitchButton : public Cloneable<SwitchButton> {
 public:
  SwitchButton() = default;
  SwitchButton(const SwitchButton& other)
      : Cloneable(), switchAnimator(other.switchAnimator), switchButton(other.switchButton), isOn(other.isOn) {}
  void Start() override;
  void RemapReferences(const CloneMap& map) override;
  void Init(bool state, std::function<void(bool)> onValueChange);
  void ClickSwitch();
  void AnimateSwitch();

  Animator* switchAnimator = nullptr;
  Button* switchButton = nullptr;
  bool isOn = false;
  std::function<void(bool)> OnValueChange;

 private:
  Subscription _press;
};

// The pointer queries the board views make every frame while the player drags; the boards use their
// context's.
class MyTouchInputModule {
 public:
  struct PointerEventData {
    int pointerId = -1;
    Vector2 position;  // layout units from the canvas centre
    Node* pointerCurrentRaycast = nullptr;
  };
  // The topmost touch target under the pointer: the first finger when the screen is touched, else the mouse.
  [[nodiscard]] Node* ObjectUnderPointer();
  [[nodiscard]] Node* ObjectUnderPointer(int pointerId);
  [[nodiscard]] PointerEventData GetLastFingerPointerEventData();

 private:
  int _pointerId = -1;
  PointerEventData _pointerEventData;
};

}  // namespace wg
