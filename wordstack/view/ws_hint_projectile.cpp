// Hint mark: a glowing ball with a halo.
#include "wordstack/view/ws_hint_projectile.h"

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "ui/game_context.h"
#include "wordstack/view/word_stack_look.h"

namespace wg {

// Builds the mark as two ellipses in one colour: a 60-unit ball on the root and, as its child, a
// halo 40 units wider at 35 percent alpha. Moving the root carries both.
std::unique_ptr<Node> BuildWSHintProjectileTemplate(GameContext&) {
  auto root = std::make_unique<Node>(kWSHintProjectileTemplate);
  root->SetSize({60, 60});
  Node* glow = root->AddChild("Glow");
  glow->SetSize({100, 100});
  glow->AddComponent<Image>(WordStackLook::kProjectile.WithAlpha(0.35f))->SetShape(ImageShape::Ellipse);
  root->AddComponent<Image>(WordStackLook::kProjectile)->SetShape(ImageShape::Ellipse);
  return root;
}

}  // namespace wg
