// The context's small services.
#include "ui/game_context.h"

#include "core/localization_manager.h"
#include "engine/scene/texture.h"
#include "game/game_services.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/atlas_binding.h"
#include "ui/assets/sprite_painter.h"
#include "ui/audio/audio_manager.h"
#include "ui/loading_overlay.h"

namespace wg {

// Answers a view's small requests by passing them to the services and window parts the context
// points to. The audio, asset and loading pointers may be null and are checked on use, whereas
// `services.localization` must be set before a text is read.
const LocalizationManager& GameContext::Texts() const { return *services.localization; }

std::string GameContext::Text(const std::string& key) const { return services.localization->GetLocalizedValue(key); }

void GameContext::PlaySound(AudioDataReference::AudioID id) const {
  if (audio != nullptr) audio->PlayAudioSFX(id);
}

// Without an asset loader a themed name falls through to the atlas and gets its first-theme
// picture.
std::shared_ptr<Sprite> GameContext::GeneralSprite(std::string_view name) {
  // The atlas keeps the pictures of its first theme; a themed one comes in the current theme.
  if (assets && SpritePainter::IsThemed(name)) return assets->LoadSprite(std::string(name));
  const GeneralAtlasBinding* binding = GeneralAtlasBinding::Of(*this);
  return binding ? binding->GetSprite(name) : nullptr;
}

std::shared_ptr<Sprite> GameContext::SlicesSprite(std::string_view name) {
  const SlicesAtlasBinding* binding = SlicesAtlasBinding::Of(*this);
  return binding ? binding->GetSprite(name) : nullptr;
}

// Missing settings count as no wish for less motion, so effects play in full.
bool GameContext::ReduceMotion() const { return services.settings && services.settings->ReduceMotion(); }

void GameContext::ShowLoading(bool show) const {
  if (loading == nullptr) return;
  if (show) {
    // No text is passed, so the overlay shows its own.
    loading->Show(std::nullopt);
  } else {
    loading->Hide();
  }
}

}  // namespace wg
