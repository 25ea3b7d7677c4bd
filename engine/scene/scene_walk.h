// Visits the live scene in drawing order (sorting groups, then tree order), for drawing and hit testing.
#pragma once

#include <vector>

#include "engine/scene/affine.h"

namespace wg {

class Node;

struct VisitItem {
  const Node* node;
  Affine2D world;     // own space to layout space (canvas centre, y up)
  float alpha;        // cascaded canvas-group opacity
  bool touchBlocked;  // inside a canvas group that does not block raycasts
};

// Appends the active nodes under each root (in the given root order) to `out`
// in the order they are drawn: the topmost is last.
void CollectInDrawOrder(const std::vector<const Node*>& roots, std::vector<VisitItem>& out);

}  // namespace wg
