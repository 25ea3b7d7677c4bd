// A pointer to a node that may be freed while the holder waits (a routine across frames, a flight to a
// target): it reads as null once the node is destroyed or freed.
#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace wg {

class NodeRef {
 public:
  NodeRef() = default;
  explicit NodeRef(Node* node) : _node(node), _life(node ? node->LifeToken() : std::weak_ptr<const void>{}) {}

  // The node, or null once it has been destroyed (it is freed at the end of that frame) or freed.
  [[nodiscard]] Node* Get() const {
    return _node != nullptr && !_life.expired() && !_node->IsDestroyed() ? _node : nullptr;
  }

 private:
  Node* _node = nullptr;
  std::weak_ptr<const void> _life;
};

}  // namespace wg
