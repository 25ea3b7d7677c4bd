// Hint projectile: a glowing ball that moves at a constant speed.
#include "wordsearch/view/project_tile_view_model.h"

#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/assets/my_template_manager.h"
#include "ui/game_context.h"
#include "wordsearch/view/word_search_look.h"

namespace wg {

// Makes the hint projectile, a solid disc with a larger, fainter halo, and flies it to a target.
// Create places a copy of the template in the world, and one FlyTo call then moves it, reports its
// arrival and destroys it.
std::unique_ptr<Node> BuildHintProjectTileTemplate(GameContext&) {
  auto root = std::make_unique<Node>(ProjectTileViewModel::kTemplate);
  root->SetSize({70, 70});
  Node* glow = root->AddChild("Glow");
  glow->SetSize({110, 110});
  auto* halo = glow->AddComponent<Image>(WordSearchLook::kProjectile.WithAlpha(0.35f));
  halo->SetShape(ImageShape::Ellipse);
  auto* core = root->AddComponent<Image>(WordSearchLook::kProjectile);
  core->SetShape(ImageShape::Ellipse);
  root->AddComponent<ProjectTileViewModel>();
  return root;
}

ProjectTileViewModel* ProjectTileViewModel::Create(GameContext& context, Node* parent, Vector2 worldPosition) {
  Node* node = TransformExtension::InstantiateElement(parent, MyTemplateManager::LoadTemplate(kTemplate, context));
  if (node == nullptr) return nullptr;
  node->SetWorldPosition(worldPosition);
  return node->GetComponent<ProjectTileViewModel>();
}

// Reads the target's position once, so a target that moves later is not followed. The flight time
// comes from the distance: 900 units at a speed of 1800 take half a second.
void ProjectTileViewModel::FlyTo(const Node* target, float speed, std::function<void()> callback) {
  Node* self = GetNode();
  Animate::MoveWorldAtSpeed(self, target->WorldPosition(), speed)
      .SetEase(Ease::Linear)
      .OnComplete([self, callback = std::move(callback)] {
        // The callback runs before Destroy, so the projectile still exists while it is called. An
        // empty callback is allowed.
        if (callback) callback();
        self->Destroy();
      });
}

}  // namespace wg
