// The tutorial's arrow: a bobbing pointer, its tip at its pivot, pointing down until turned. It stays on what
// it points at when that moves (a level laid out anew when the window turns).
#pragma once

#include <memory>

#include "engine/platform/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/node_ref.h"

namespace wg {

class Node;

class TutorialArrowViewModel : public Component {
 public:
  static constexpr const char* kTemplate = "TutorialArrow";
  static std::unique_ptr<Node> BuildTemplate();
  void Start() override;
  void Update(float deltaTime) override;
  // Points at `target`, `offset` (in the arrow's parent's units) away from it, now and every frame after.
  void Follow(Node* target, Vector2 offset);

 private:
  void Place();

  NodeRef _target;
  Vector2 _offset{0, 0};
};

}  // namespace wg
