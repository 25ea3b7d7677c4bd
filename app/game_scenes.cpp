// Splash and main scene set-up.
#include "app/game_scenes.h"

#include "engine/backend/sdl/sdl_font.h"
#include "engine/platform/resources.h"
#include "engine/scene/engine.h"
#include "engine/scene/font.h"
#include "engine/scene/routine.h"
#include "shell/boot/splash_manager.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/atlas_binding.h"
#include "ui/assets/my_template_manager.h"
#include "ui/audio/audio_manager.h"

namespace wg::app {
namespace {

// The content's own node holds the routine, so the parts (on the same scene's root) outlive the wait.
Routine BuildWhenLoaded(Node* content, MainSceneParts parts, ContentBuilder build) {
  const AssetBundleService* assets = &parts.assets;
  co_await WaitUntil([assets] { return assets->MainAssetBundleLoaded() || !assets->LoadError().empty(); });
  if (!parts.assets.MainAssetBundleLoaded()) {
    // Gone since start-up checked it: end the run rather than wait on a blank window for ever.
    if (Engine* engine = Engine::Current()) engine->Quit();
    co_return;
  }
  build(*content, parts);
}

// The audio manager outlives the scenes: the one already in the persistent root, else a new one.
AudioManager& LiveAudioManager(Engine& engine, Node& root) {
  for (const auto& child : engine.PersistentRoot().Children()) {
    if (auto* audio = child->GetComponent<AudioManager>(); audio && !child->IsDestroyed()) return *audio;
  }
  return *root.AddChild("AudioManager")->AddComponent<AudioManager>();
}

}  // namespace

bool LoadFontForSplash(std::string* error) {
  const auto pack = AssetPack::Open(AssetBundleService::ArchivePath(Resources::Global().DataFolder()), error);
  if (!pack) return false;
  // Before any window or host exists: without the decoder the splash would draw its name's tiles bare.
  SdlFont::InstallDecoder();
  if (const auto* font = pack->Find(AssetBundleService::kFontName, "font")) {
    if (auto decoded = Font::Decode(*font->bytes)) Font::SetDefault(decoded);
  }
  return true;
}

void RegisterGameScenes(Engine& engine, MyAdsManager* ads, const ContentBuilder& buildContent, bool waitForArchive) {
  RegisterAtlasBindingTemplates();
  engine.Scenes().Register(kSplashScene, "SplashScene", [](Node& root) { BuildSplashScene(root); });
  engine.Scenes().Register(kMainScene, "MainScene", [&engine, ads, buildContent, waitForArchive](Node& root) {
    auto* assets = root.AddChild("AssetBundleService")->AddComponent<AssetBundleService>();
    root.AddChild("MyTemplateManager")->AddComponent<MyTemplateManager>();
    AudioManager& audio = LiveAudioManager(engine, root);
    audio.Bind(assets, nullptr);  // the content binds the account's switches when it has them
    if (ads) audio.FollowAds(*ads);
    const MainSceneParts parts{*assets, audio};
    Node* content = root.AddChild("Content");
    content->Stretch();
    // Built now, before the scene-loaded notice: the consent question comes with it, and the boot routine
    // waits for the archive and the player record itself.
    if (waitForArchive) {
      content->StartRoutine(BuildWhenLoaded(content, parts, buildContent));
    } else {
      buildContent(*content, parts);
    }
  });
}

}  // namespace wg::app
