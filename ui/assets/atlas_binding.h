// Sprite atlases by binding: GeneralAtlasBinding (icons) and SlicesAtlasBinding (wheel slices).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/registered_instance.h"
#include "engine/scene/component.h"
#include "engine/scene/texture.h"

namespace wg {

struct GameContext;

class BaseAtlasBinding : public Component {
 public:
  // None for an empty or absent name.
  [[nodiscard]] std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
  std::shared_ptr<SpriteAtlas> atlas;
};

class GeneralAtlasBinding : public BaseAtlasBinding, public RegisteredInstance<GeneralAtlasBinding> {
 public:
  static constexpr const char* kTemplate = "GeneralAtlasBindingTemplate";
  // The live binding, created from its template on first use (kept across scene loads).
  static GeneralAtlasBinding* Of(GameContext& context);
  void Awake() override { RegisterInstance(); }
  void OnDestroy() override { UnregisterInstance(); }
};

class SlicesAtlasBinding : public BaseAtlasBinding, public RegisteredInstance<SlicesAtlasBinding> {
 public:
  static constexpr const char* kTemplate = "SlicesAtlasBindingTemplate";
  static SlicesAtlasBinding* Of(GameContext& context);
  void Awake() override { RegisterInstance(); }
  void OnDestroy() override { UnregisterInstance(); }
};

// Registers the two binding templates with the archive (done by the asset layer's users at start-up).
void RegisterAtlasBindingTemplates();

}  // namespace wg
