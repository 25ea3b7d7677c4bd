// Template look-ups by registered name.
#include "ui/assets/my_template_manager.h"

#include "engine/platform/log.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/game_context.h"

namespace wg {

// Checks names against the AssetBundleService registry and has the context's asset service build
// the node for a known one; it keeps no state itself.
std::vector<std::string> MyTemplateManager::RegisteredNames() { return AssetBundleService::RegisteredTemplateNames(); }

bool MyTemplateManager::IsRegistered(const std::string& name) { return AssetBundleService::HasTemplate(name); }

std::unique_ptr<Node> MyTemplateManager::LoadTemplate(const std::string& name, GameContext& context) {
  if (!IsRegistered(name)) {
    Log::Error("MyTemplateManager.LoadTemplate: no template registered under the name " + name);
    return nullptr;
  }
  // A context without assets gives null silently; only an unknown name is logged.
  return context.assets ? context.assets->LoadTemplateAsset(name, context) : nullptr;
}

}  // namespace wg
