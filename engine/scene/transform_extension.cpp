// InstantiateElement.
#include "engine/scene/transform_extension.h"

#include "engine/platform/log.h"
#include "engine/scene/engine.h"

namespace wg::TransformExtension {

// Puts a cloned template or a ready tree under a parent and resets its position, scale and active
// flag. The template overload clones, then hands over to the other.
Node* InstantiateElement(Node* parent, const Node* displayTemplate) {
  if (displayTemplate == nullptr) return nullptr;
  return InstantiateElement(parent, displayTemplate->Clone());
}

Node* InstantiateElement(Node* parent, std::unique_ptr<Node> element) {
  if (!element) return nullptr;
  if (parent == nullptr) {
    Log::Error(
        "Error: Trying to instantiate an element with a null parent. It will instantiate at the root of hierarchy");
    Engine* engine = Engine::Current();
    // Without an engine there is no root to use, and the element is destroyed on return.
    if (engine == nullptr) return nullptr;
    parent = &engine->Root();
  }
  Node* node = parent->AddChild(std::move(element));
  node->SetLocalPosition({0, 0});
  node->SetLocalScale(1.0f);
  node->SetActive(true);
  return node;
}

}  // namespace wg::TransformExtension
