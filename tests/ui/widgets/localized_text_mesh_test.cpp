// The localized text mesh: a label filled from the texts by key.
#include "ui/widgets/localized_text_mesh.h"

#include <gtest/gtest.h>

#include "core/localization_manager.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/scene/widgets.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Two labels start as "?", each with a mesh given the same loaded texts and its own key. One host
// step makes the meshes look up their keys and write the result to the label on their node; an
// unknown key gives the missing-text string.
TEST(Nodes, LocalizedTextMeshFillsItsLabelOnItsFirstFrame) {
  HeadlessHost host;
  Resources resources(test::ShippedDataDir());
  LocalizationManager texts(resources);
  texts.LoadLocalizedText(LocalizationManager::kEnglishTable);
  Node* n = host.Root().AddChild("Play");
  auto* label = n->AddComponent<Label>("?");
  n->AddComponent<LocalizedTextMesh>(texts, "TextPlay");
  Node* bad = host.Root().AddChild("Bad");
  auto* badLabel = bad->AddComponent<Label>("?");
  bad->AddComponent<LocalizedTextMesh>(texts, "NoSuchKeyAnywhere");
  host.Step();
  EXPECT_EQ(label->Text(), texts.GetLocalizedValue("TextPlay"));
  // Guards the check above, which would also hold if both sides were the missing-text string.
  EXPECT_NE(label->Text(), LocalizationManager::missingTextString);
  EXPECT_EQ(badLabel->Text(), LocalizationManager::missingTextString);
}

}  // namespace
}  // namespace wg
