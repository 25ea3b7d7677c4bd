// Placing copies of display templates under a parent.
#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace wg::TransformExtension {

// A copy of `displayTemplate` under `parent`, local position zero, scale one,
// active. No template: null, silently. No parent: logs an error and puts the
// copy at the root of the scene.
Node* InstantiateElement(Node* parent, const Node* displayTemplate);
// The same for a tree already made (for example by MyTemplateManager::LoadTemplate).
Node* InstantiateElement(Node* parent, std::unique_ptr<Node> element);

}  // namespace wg::TransformExtension
