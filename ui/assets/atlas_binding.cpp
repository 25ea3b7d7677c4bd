// Atlas bindings and their templates.
#include "ui/assets/atlas_binding.h"

#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/my_template_manager.h"

namespace wg {
namespace {

template <typename Binding>
Binding* CreateBinding(const char* templateName) {
  auto node = MyTemplateManager::LoadTemplate(templateName);
  Engine* engine = Engine::Current();
  if (!node || !engine) return nullptr;
  Binding* binding = node->GetComponent<Binding>();
  engine->PersistentRoot().AddChild(std::move(node));
  return binding;
}

}  // namespace

std::shared_ptr<Sprite> BaseAtlasBinding::GetSprite(const std::string& spriteName) const {
  if (spriteName.empty() || !atlas) return nullptr;
  return atlas->GetSprite(spriteName);
}

GeneralAtlasBinding* GeneralAtlasBinding::Instance() {
  if (RegisteredInstance::Instance() == nullptr) CreateBinding<GeneralAtlasBinding>(kTemplate);
  return RegisteredInstance::Instance();
}

SlicesAtlasBinding* SlicesAtlasBinding::Instance() {
  if (RegisteredInstance::Instance() == nullptr) CreateBinding<SlicesAtlasBinding>(kTemplate);
  return RegisteredInstance::Instance();
}

void RegisterAtlasBindingTemplates() {
  AssetBundleService::RegisterTemplate(GeneralAtlasBinding::kTemplate, [] {
    auto node = std::make_unique<Node>(GeneralAtlasBinding::kTemplate);
    auto* binding = node->AddComponent<GeneralAtlasBinding>();
    if (auto* bundle = AssetBundleService::Instance()) binding->atlas = bundle->GeneralAtlas();
    return node;
  });
  AssetBundleService::RegisterTemplate(SlicesAtlasBinding::kTemplate, [] {
    auto node = std::make_unique<Node>(SlicesAtlasBinding::kTemplate);
    auto* binding = node->AddComponent<SlicesAtlasBinding>();
    if (auto* bundle = AssetBundleService::Instance()) binding->atlas = bundle->SlicesAtlas();
    return node;
  });
}

}  // namespace wg
