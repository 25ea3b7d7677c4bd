// What a screen is handed when it is built: the game's services and the window's own parts. One reference
// instead of reaching for globals; the window command builds it once.
#pragma once

namespace wg {

class GameServices;
class AudioManager;
class AssetBundleService;
class INavigator;
class ITutorialNotices;

struct GameContext {
  GameServices& services;
  AssetBundleService* assets = nullptr;  // the archive's loader, in the main scene
  AudioManager* audio = nullptr;         // null until the main scene has its audio manager
  INavigator* navigator = nullptr;       // null until the shell's screens exist
  ITutorialNotices* tutorial = nullptr;  // null until the shell's tutorial exists (and in tests without one)
};

}  // namespace wg
