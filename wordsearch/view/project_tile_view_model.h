// The small projectile that carries a hint from the boost panel to a tile.
#pragma once

#include <functional>

#include "engine/platform/vector.h"
#include "engine/scene/component.h"

namespace wg {

struct GameContext;

class Node;

class ProjectTileViewModel : public Cloneable<ProjectTileViewModel> {
 public:
  static constexpr const char* kTemplate = "HintProjectTileTemplate";
  // A new projectile from its template under `parent` at a world position; null without the asset archive.
  static ProjectTileViewModel* Create(GameContext& context, Node* parent, Vector2 worldPosition);
  // Flies to where `target` is now at `speed` world units per second, calls `callback` on arrival, then dies.
  void FlyTo(const Node* target, float speed, std::function<void()> callback);
};

// The template's node tree (registered with the asset archive).
std::unique_ptr<Node> BuildHintProjectTileTemplate(GameContext& context);

}  // namespace wg
