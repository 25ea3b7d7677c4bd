// The scenes of the program: 0 the splash, 1 the main scene with the long-lived services.
#pragma once

#include <functional>
#include <string>

namespace wg {
class AssetBundleService;
class AudioManager;
class Engine;
class MyAdsManager;
class Node;
}  // namespace wg

namespace wg::app {

inline constexpr int kSplashScene = 0;
inline constexpr int kMainScene = 1;

// What the main scene has made when its content is built: the archive's loader and the audio manager, for
// the content's context.
struct MainSceneParts {
  AssetBundleService& assets;
  AudioManager& audio;
};
using ContentBuilder = std::function<void(Node& content, const MainSceneParts& parts)>;

// Registers both scenes. The main scene creates the asset archive service, the template registry and the audio
// manager, and calls `buildContent` under its content node while it is built, or, with `waitForArchive` (the
// gallery), once the archive has arrived.
// `ads` raises the advertising events the audio manager follows (null in the gallery, which has none); it must
// outlive the engine's scenes.
void RegisterGameScenes(Engine& engine, MyAdsManager* ads, const ContentBuilder& buildContent,
                        bool waitForArchive = false);
// Reads the archive's font now so that the splash can show text before the archive loads. False (with the
// reason) when the archive is missing or unreadable: without it the boot would wait on a blank window.
[[nodiscard]] bool LoadFontForSplash(std::string* error = nullptr);

}  // namespace wg::app
