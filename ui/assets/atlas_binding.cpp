// Atlas bindings and their templates.
#include "ui/assets/atlas_binding.h"

#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/my_template_manager.h"
#include "ui/game_context.h"

namespace wg {
namespace {

// Hands out one shared binding per atlas: Of returns the registered instance if there is one, and
// otherwise CreateBinding builds the template's node, gives it to the engine's persistent root and
// returns the component found on it. RegisterAtlasBindingTemplates has to run before the first Of,
// since LoadTemplate refuses a name that is not registered.
template <typename Binding>
Binding* CreateBinding(const char* templateName, GameContext& context) {
  auto node = MyTemplateManager::LoadTemplate(templateName, context);
  Engine* engine = Engine::Current();
  if (!node || !engine) return nullptr;
  // Fetched before the node is moved into the root; the move hands over ownership but leaves the
  // node at its address.
  Binding* binding = node->GetComponent<Binding>();
  engine->PersistentRoot().AddChild(std::move(node));
  return binding;
}

}  // namespace

std::shared_ptr<Sprite> BaseAtlasBinding::GetSprite(std::string_view spriteName) const {
  // A null atlas is an ordinary state: the templates below leave it null when the context has no
  // assets.
  if (spriteName.empty() || !atlas) return nullptr;
  return atlas->GetSprite(spriteName);
}

// One binding of each kind for the run, whichever context asked first: the bindings outlive the scenes.
GeneralAtlasBinding* GeneralAtlasBinding::Of(GameContext& context) {
  if (GeneralAtlasBinding* live = Instance()) return live;
  return CreateBinding<GeneralAtlasBinding>(kTemplate, context);
}

SlicesAtlasBinding* SlicesAtlasBinding::Of(GameContext& context) {
  if (SlicesAtlasBinding* live = Instance()) return live;
  return CreateBinding<SlicesAtlasBinding>(kTemplate, context);
}

void RegisterAtlasBindingTemplates() {
  AssetBundleService::RegisterTemplate(GeneralAtlasBinding::kTemplate, [](GameContext& context) {
    auto node = std::make_unique<Node>(GeneralAtlasBinding::kTemplate);
    auto* binding = node->AddComponent<GeneralAtlasBinding>();
    if (context.assets) binding->atlas = context.assets->GeneralAtlas();
    return node;
  });
  AssetBundleService::RegisterTemplate(SlicesAtlasBinding::kTemplate, [](GameContext& context) {
    auto node = std::make_unique<Node>(SlicesAtlasBinding::kTemplate);
    auto* binding = node->AddComponent<SlicesAtlasBinding>();
    if (context.assets) binding->atlas = context.assets->SlicesAtlas();
    return node;
  });
}

}  // namespace wg
