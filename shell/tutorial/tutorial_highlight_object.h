// Attached to an object the tutorial lifts above its dim: remembers the object's drawing order and touch
// state, makes it tappable when asked, and puts everything back when the step ends.
#pragma once

#include <functional>
#include <optional>

#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace wg {

class Button;

class TutorialHighlightObject : public Component {
 public:
  // Drawn above the dim (160) and the hint line (161).
  static constexpr int tutorialHighlightSort = 180;

  // Lifts the object to order 180 + index; a clickable one runs `onTap` when tapped.
  void Lift(int index, bool clickable, std::function<void()> onTap);
  // Back to how it was; the component stays on the object, idle, until it is lifted again.
  void Drop();
  [[nodiscard]] bool Lifted() const { return _lifted; }
  [[nodiscard]] bool Clickable() const { return _clickable; }
  void OnDestroy() override;

  // Told when the object goes with its scene while lifted, so the tutorial forgets it.
  std::function<void(TutorialHighlightObject*)> onGone;

 private:
  bool _lifted = false;
  bool _clickable = false;
  std::optional<SortingKey> cacheSorting;  // none: the object had no drawing layer of its own
  bool _cacheTouchTarget = false;
  Button* _addedButton = nullptr;
  Subscription _tap;
};

}  // namespace wg
