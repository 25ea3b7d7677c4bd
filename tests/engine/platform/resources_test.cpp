// Resources: a path without extension finds its file; atomic writes replace files whole.
#include "engine/platform/resources.h"

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Checks in temporary folders that LoadText finds .txt, .json and .tsv files from a path without
// extension, and that WriteTextFileAtomically replaces contents whole or returns false.
TEST(Resources, APathWithoutExtensionFindsTheFileOfItsKind) {
  test::TempDir dir;
  dir.Write("Dictionary/EN_5.txt", "apple\n");
  dir.Write("gameConfig.json", "{}");
  dir.Write("WordStackLevels/Levels.tsv", "header\n");
  const Resources resources(dir.Path());
  EXPECT_EQ(resources.LoadText("Dictionary/EN_5"), "apple\n");
  EXPECT_EQ(resources.LoadText("gameConfig"), "{}");
  EXPECT_EQ(resources.LoadText("WordStackLevels/Levels"), "header\n");
  EXPECT_EQ(resources.LoadText("WordStackLevels/Levels.tsv"), "header\n");
  EXPECT_FALSE(resources.LoadText("Dictionary/EN_6"));
  EXPECT_FALSE(resources.LoadText("Dictionary"));  // a folder is not a resource
}

TEST(Resources, AtomicWritesReplaceTheWholeFile) {
  test::TempDir dir;
  const auto file = dir / "table.tsv";
  // Longer than the second text on purpose: overwriting in place without truncating would leave
  // its tail behind.
  ASSERT_TRUE(WriteTextFileAtomically(file, "first version, rather long\n"));
  ASSERT_TRUE(WriteTextFileAtomically(file, "second\n"));
  EXPECT_EQ(ReadTextFile(file), "second\n");
  // A successful write must not leave its temporary file beside the target.
  EXPECT_FALSE(std::filesystem::exists(dir / "table.tsv.tmp"));
  EXPECT_FALSE(WriteTextFileAtomically(dir / "no/such/folder/file.txt", "x"));
}

}  // namespace
}  // namespace wg
