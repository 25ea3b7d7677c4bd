// The check that every control a finger can press shows a hit area of at least the look's minimum on each side.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_walk.h"
#include "engine/scene/widgets.h"
#include "tests/shell/shell_pictures.h"
#include "ui/look.h"

namespace wg::test {

// Each visible, pressable button whose hit area (its own rectangle and any touch target under it that answers for
// it, on the canvas) is narrower or lower than `minimum` canvas units, named with its size.
inline std::vector<std::string> SmallTouchTargets(float minimum = Look::kMinTouchTarget) {
  std::vector<VisitItem> items;
  CollectInDrawOrder({&Engine::Current()->Root(), &Engine::Current()->PersistentRoot()}, items);
  struct Area {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    bool visible = false;
  };
  std::map<const Node*, Area> areas;
  for (const VisitItem& item : items) {
    if (!item.node->TouchTarget() || item.touchBlocked) continue;
    const Button* button = item.node->GetComponentInParent<Button>();
    if (button == nullptr || !button->CanClick()) continue;
    const Rect r = RectOnCanvas(item.world, item.node->LocalRect());
    // A tap anywhere that skips a wait, or a dim that closes a popup, spans the screen: never small.
    if (CoversTheScreen(r) || r.width >= Engine::Current()->CanvasSize().x - 1) continue;
    Area& area = areas[button->GetNode()];
    area.left = std::min(area.left, r.x), area.bottom = std::min(area.bottom, r.y);
    area.right = std::max(area.right, r.x + r.width), area.top = std::max(area.top, r.y + r.height);
    area.visible = area.visible || item.alpha > 0.05f;
  }
  std::vector<std::string> small;
  for (const auto& [node, area] : areas) {
    const float width = area.right - area.left, height = area.top - area.bottom;
    if (!area.visible || (width >= minimum - 0.5f && height >= minimum - 0.5f)) continue;
    small.push_back(node->Name() + " " + std::to_string(std::lround(width)) + " x " +
                    std::to_string(std::lround(height)));
  }
  std::sort(small.begin(), small.end());
  return small;
}

}  // namespace wg::test
