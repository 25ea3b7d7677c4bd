// Fills the label on its node with the localized text of a key when it first becomes active.
#pragma once

#include <string>
#include <utility>

#include "engine/scene/component.h"

namespace wg {

class LocalizationManager;

class LocalizedTextMesh : public Cloneable<LocalizedTextMesh> {
 public:
  LocalizedTextMesh() = default;
  // `texts` (the context's) must outlive the component.
  LocalizedTextMesh(const LocalizationManager& texts_, std::string key_) : texts(&texts_), key(std::move(key_)) {}
  void Start() override;

  const LocalizationManager* texts = nullptr;  // none: the missing-text mark
  std::string key;
};

}  // namespace wg
