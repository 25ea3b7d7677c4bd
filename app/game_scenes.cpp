// Splash and main scene set-up.
#include "app/game_scenes.h"

#include "engine/platform/resources.h"
#include "engine/scene/engine.h"
#include "engine/scene/font.h"
#include "engine/scene/routine.h"
#include "shell/boot/loading_view_model.h"
#include "shell/boot/splash_manager.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/atlas_binding.h"
#include "ui/assets/my_template_manager.h"
#include "ui/audio/audio_manager.h"

namespace wg::app {
namespace {

Routine BuildWhenLoaded(Node* content, std::function<void(Node&)> build) {
  co_await WaitUntil([] {
    const AssetBundleService* bundle = AssetBundleService::Instance();
    return bundle && (bundle->MainAssetBundleLoaded() || !bundle->LoadError().empty());
  });
  if (!AssetBundleService::Instance()->MainAssetBundleLoaded()) {
    // Gone since start-up checked it: end the run rather than wait on a blank window for ever.
    if (Engine* engine = Engine::Current()) engine->Quit();
    co_return;
  }
  build(*content);
}

}  // namespace

bool LoadFontForSplash(std::string* error) {
  const auto pack = AssetPack::Open(AssetBundleService::ArchivePath(Resources::Global().DataFolder()), error);
  if (!pack) return false;
  if (const auto* font = pack->Find(AssetBundleService::kFontName, "font")) {
    if (auto decoded = Font::Decode(*font->bytes)) Font::SetDefault(decoded);
  }
  return true;
}

void RegisterGameScenes(Engine& engine, MyAdsManager* ads, std::function<void(Node& content)> buildContent,
                        bool waitForArchive) {
  RegisterAtlasBindingTemplates();
  engine.Scenes().Register(kSplashScene, "SplashScene", [](Node& root) { BuildSplashScene(root); });
  engine.Scenes().Register(kMainScene, "MainScene", [ads, buildContent, waitForArchive](Node& root) {
    root.AddChild("AssetBundleService")->AddComponent<AssetBundleService>();
    root.AddChild("MyTemplateManager")->AddComponent<MyTemplateManager>();
    if (AudioManager::Instance() == nullptr) root.AddChild("AudioManager")->AddComponent<AudioManager>();
    if (ads) AudioManager::Instance()->FollowAds(*ads);
    Node* content = root.AddChild("Content");
    content->Stretch();
    // Built now, before the scene-loaded notice: the consent question comes with it, and the boot routine
    // waits for the archive and the player record itself.
    if (!waitForArchive) buildContent(*content);
    BuildLoadingOverlay(root, ads);
    if (waitForArchive) content->StartRoutine(BuildWhenLoaded(content, buildContent));
  });
}

}  // namespace wg::app
