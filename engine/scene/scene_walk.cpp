// Drawing-order walk with sorting groups.
#include "engine/scene/scene_walk.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

// Flattens node trees into one list in drawing order. The walk puts a parent before its children
// and hands down world matrix, alpha and blocked flag. A node with a sorting override opens a new
// group for itself and its subtree, and the groups are sorted and joined at the end.
struct Group {
  SortingKey key;
  size_t sequence;
  std::vector<VisitItem> items;
};

struct Walker {
  std::vector<Group> groups;

  void Visit(const Node& node, const Affine2D& parentWorld, float parentAlpha, bool blocked, size_t group,
             bool isGroupRoot) {
    if (!node.ActiveSelf()) return;
    if (node.SortingOverride() && !isGroupRoot) {
      groups.push_back({*node.SortingOverride(), groups.size(), {}});
      // The group goes by index, since a push_back deeper in the walk may move the vector. The
      // flag stops the same override opening a second group.
      Visit(node, parentWorld, parentAlpha, blocked, groups.size() - 1, true);
      return;
    }
    const Affine2D world = parentWorld * node.LocalMatrix();
    float alpha = parentAlpha;
    if (const auto* cg = node.GetComponent<CanvasGroup>()) {
      alpha *= cg->Alpha();
      if (!cg->BlocksRaycasts()) blocked = true;
    }
    groups[group].items.push_back({&node, world, alpha, blocked});
    for (const auto& child : node.Children()) Visit(*child, world, alpha, blocked, group, false);
  }
};

}  // namespace

void CollectInDrawOrder(const std::vector<const Node*>& roots, std::vector<VisitItem>& out) {
  Walker w;
  w.groups.push_back({SortingKey{0, 0}, 0, {}});
  for (const Node* root : roots) {
    if (root) w.Visit(*root, Affine2D{}, 1.0f, false, 0, false);
  }
  // Stable, so groups with equal keys keep the order in which the walk met them.
  std::stable_sort(w.groups.begin(), w.groups.end(), [](const Group& a, const Group& b) {
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    return a.key.order < b.key.order;
  });
  for (auto& g : w.groups) out.insert(out.end(), g.items.begin(), g.items.end());
}

}  // namespace wg
