// Template look-ups by registered name.
#include "ui/assets/my_template_manager.h"

#include "engine/platform/log.h"
#include "ui/assets/asset_bundle_service.h"

namespace wg {

std::vector<std::string> MyTemplateManager::RegisteredNames() { return AssetBundleService::RegisteredTemplateNames(); }

bool MyTemplateManager::IsRegistered(const std::string& name) { return AssetBundleService::HasTemplate(name); }

std::unique_ptr<Node> MyTemplateManager::LoadTemplate(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("MyTemplateManager.LoadTemplate: no template registered under the name " + name);
    return nullptr;
  }
  const AssetBundleService* bundle = AssetBundleService::Instance();
  return bundle ? bundle->LoadTemplateAsset(name) : nullptr;
}

}  // namespace wg
