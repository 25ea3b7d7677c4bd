// Localized texts: loading, reloading, unknown keys, formats.
#include "core/localization_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Loads small JSON tables through LocalizationManager and looks up their texts, then checks
// FormatText on its own. Each load replaces the whole table, and a key that is not in it gives a
// fixed fallback text instead of failing. Being ready means that a load has run, not that it
// succeeded; LoadError tells of a broken table.
TEST(LocalizationManager, LoadingAgainReplacesTheTableAndKeysAreCaseSensitive) {
  test::TempDir dir;
  dir.Write("Localization/EN.json", R"({"items":[{"Key":"TextPlay","Value":"Play"},{"Key":"Old","Value":"o"}]})");
  dir.Write("Localization/FR.json", R"({"items":[{"Key":"TextPlay","Value":"Jouer"}]})");
  const Resources resources(dir.Path());
  LocalizationManager texts(resources);
  EXPECT_EQ(texts.GetLocalizedValue("TextPlay"), "Localized text not found");  // before any load
  EXPECT_FALSE(texts.GetIsReady());
  LogCapture log;
  // The name is given without its ending; the file on disk is EN.json.
  texts.LoadLocalizedText("Localization/EN");
  EXPECT_TRUE(log.Contains("Data loaded, dictionary contains: 2 entries"));
  EXPECT_EQ(texts.GetLocalizedValue("TextPlay"), "Play");
  EXPECT_EQ(texts.GetLocalizedValue("textplay"), "Localized text not found");
  texts.LoadLocalizedText("Localization/FR");
  EXPECT_EQ(texts.GetLocalizedValue("TextPlay"), "Jouer");
  // "Old" is in the English table alone, so finding it here would mean that the tables were
  // merged.
  EXPECT_EQ(texts.GetLocalizedValue("Old"), "Localized text not found");
}

TEST(LocalizationManager, AMissingOrBrokenTableLeavesItEmptyButReady) {
  test::TempDir dir;
  dir.Write("Localization/BAD.json", R"({"items":[{"Key":"A","Value":"1"},{"Key":"A","Value":"2"}]})");
  const Resources resources(dir.Path());
  LocalizationManager texts(resources);
  LogCapture log;
  texts.LoadLocalizedText("Localization/EN");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find file!"));
  EXPECT_TRUE(texts.GetIsReady());
  EXPECT_EQ(texts.GetLocalizedValue("TextPlay"), "Localized text not found");
  // The key A is listed twice. That counts as an error, so neither value quietly wins.
  texts.LoadLocalizedText("Localization/BAD");
  ASSERT_TRUE(texts.LoadError());
  EXPECT_NE(texts.LoadError()->find("appears twice"), std::string::npos);
}

TEST(FormatText, ReplacesNumberedPlaceholders) {
  EXPECT_EQ(FormatText("Level {0}", {"12"}), "Level 12");
  EXPECT_EQ(FormatText("{1} before {0}", {"a", "b"}), "b before a");
  // There is no second value, so {1} stays in the text as written.
  EXPECT_EQ(FormatText("{0} and {1}", {"a"}), "a and {1}");
  // A letter, an empty pair of braces and a number too large for 32 bits are left as they are.
  EXPECT_EQ(FormatText("{x} {} {99999999999}", {"a"}), "{x} {} {99999999999}");
}

}  // namespace
}  // namespace wg
