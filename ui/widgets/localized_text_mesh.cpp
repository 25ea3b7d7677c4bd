// LocalizedTextMesh.
#include "ui/widgets/localized_text_mesh.h"

#include "core/localization_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"

namespace wg {

void LocalizedTextMesh::Start() {
  auto* label = GetNode()->GetComponent<Label>();
  if (label == nullptr) return;
  // With no `texts` the label shows the missing-text mark; on a node without a Label, nothing
  // happens at all.
  label->SetText(texts ? texts->GetLocalizedValue(key) : std::string(LocalizationManager::missingTextString));
}

}  // namespace wg
