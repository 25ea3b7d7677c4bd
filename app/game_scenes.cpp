// Splash and main scene set-up.
#include "app/game_scenes.h"

#include "engine/platform/resources.h"
#include "engine/scene/engine.h"
#include "engine/scene/font.h"
#include "shell/boot/loading_view_model.h"
#include "shell/boot/splash_manager.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/atlas_binding.h"
#include "ui/assets/my_template_manager.h"
#include "ui/audio/audio_manager.h"

namespace wg::app {
namespace {}  // namespace

bool LoadFontForSplash(std::string* error) {
  const auto pack = AssetPack::Open(AssetBundleService::ArchivePath(Resources::Global().DataFolder()), error);
  if (!pack) return false;
  if (const auto* font = pack->Find(AssetBundleService::kFontName, "font")) {
    if (auto decoded = Font::Decode(*font->bytes)) Font::SetDefault(decoded);
  }
  return true;
}

void RegisterGameScenes(Engine& engine, std::function<void(Node& content)> buildContent) {
  RegisterAtlasBindingTemplates();
  engine.Scenes().Register(kSplashScene, "SplashScene", [](Node& root) { BuildSplashScene(root); });
  engine.Scenes().Register(kMainScene, "MainScene", [buildContent](Node& root) {
    root.AddChild("AssetBundleService")->AddComponent<AssetBundleService>();
    root.AddChild("MyTemplateManager")->AddComponent<MyTemplateManager>();
    if (AudioManager::Instance() == nullptr) root.AddChild("AudioManager")->AddComponent<AudioManager>();
    Node* content = root.AddChild("Content");
    content->Stretch();
    // Built now, before the scene-loaded notice: the consent question comes with it, and the boot routine
    // waits for the archive and the player record itself.
    buildContent(*content);
    BuildLoadingOverlay(root);
  });
}

}  // namespace wg::app
