// The scenes of the program: 0 the splash, 1 the main scene with the long-lived services.
#pragma once

#include <functional>
#include <string>

namespace wg {
class Engine;
class MyAdsManager;
class Node;
}  // namespace wg

namespace wg::app {

inline constexpr int kSplashScene = 0;
inline constexpr int kMainScene = 1;

// Registers both scenes. The main scene creates the asset archive service, the
// template registry, the audio manager and the loading overlay, and calls
// `buildContent` under its content node while it is built, or, with `waitForArchive` (the gallery), once the
// archive has arrived.
// `ads` raises the advertising events the audio manager and the overlay follow (null in the gallery, which has
// none); it must outlive the engine's scenes.
void RegisterGameScenes(Engine& engine, MyAdsManager* ads, std::function<void(Node& content)> buildContent,
                        bool waitForArchive = false);
// Reads the archive's font now so that the splash can show text before the archive loads. False (with the
// reason) when the archive is missing or unreadable: without it the boot would wait on a blank window.
[[nodiscard]] bool LoadFontForSplash(std::string* error = nullptr);

}  // namespace wg::app
