// Fills the label on its node with the localized text of a key when it first becomes active.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace wg {

class LocalizedTextMesh : public Cloneable<LocalizedTextMesh> {
 public:
  LocalizedTextMesh() = default;
  explicit LocalizedTextMesh(std::string key_) : key(std::move(key_)) {}
  void Start() override;

  std::string key;
};

}  // namespace wg
