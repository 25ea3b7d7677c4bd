// What a view is handed when it is built: the game's services and the window's own parts. The one way in:
// code handed a context reads what it uses from it, never from a global.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/audio/audio_data_reference.h"
#include "ui/widgets/layout_helpers.h"

namespace wg {

class GameServices;
class LocalizationManager;
class AudioManager;
class AssetBundleService;
class INavigator;
class ITutorialNotices;
class ILoadingOverlay;
struct Sprite;

struct GameContext {
  GameServices& services;
  AssetBundleService* assets = nullptr;  // the archive's loader, in the main scene; templates come from it
  AudioManager* audio = nullptr;         // null in tests without sound
  INavigator* navigator = nullptr;       // null until the shell's screens exist
  ITutorialNotices* tutorial = nullptr;  // null until the shell's tutorial exists (and in tests without one)
  ILoadingOverlay* loading = nullptr;    // null until the shell has built it
  MyTouchInputModule touch{};            // the pointer queries of the boards

  [[nodiscard]] const LocalizationManager& Texts() const;
  [[nodiscard]] std::string Text(const std::string& key) const;
  // A sound effect, when there is an audio manager (it honours the player's switch).
  void PlaySound(AudioDataReference::AudioID id) const;
  // The sprites of the two atlas bindings (created on first use); null for an empty or absent name.
  [[nodiscard]] std::shared_ptr<Sprite> GeneralSprite(std::string_view name);
  [[nodiscard]] std::shared_ptr<Sprite> SlicesSprite(std::string_view name);
  // The player's choice of cross-fades for bursts, shakes and flying icons.
  [[nodiscard]] bool ReduceMotion() const;
  // Shows or hides the loading overlay, when there is one.
  void ShowLoading(bool show) const;
};

}  // namespace wg
