// Every shipped data file passes its format's rules; a broken file is reported by name.
#include "shell/rules/shipped_data_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "core/dictionary_manager.h"
#include "core/localization_manager.h"
#include "shell/rules/text_keys.h"
#include "tests/support/test_paths.h"
#include "wordsearch/model/level_data_model.h"

namespace wg {
namespace {

// Gives one "file: problem" line per entry, and an empty string for an empty list. The tests print
// it when a check fails, and the last test also searches it for expected messages.
std::string Describe(const std::vector<DataProblem>& problems) {
  std::string text;
  for (const auto& p : problems) text += p.file + ": " + p.problem + "\n";
  return text;
}

TEST(ShippedData, EveryShippedFileFollowsItsFormat) {
  const Resources resources(test::ShippedDataDir());
  const auto problems = CheckShippedData(resources);
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(ShippedData, WordListsHoldPlentyOfWordsOfEveryLength) {
  const Resources resources(test::ShippedDataDir());
  DictionaryManager dictionary(resources);
  // The minimum of 400 applies to each length's own list, not to the total, so a long list cannot
  // make up for a short one.
  for (const auto& [length, words] : dictionary.wordsByLength()) {
    EXPECT_GE(words.size(), 400u) << "length " << length;
  }
  // One everyday word for each length from 3 (cat) to 8 (elephant).
  for (const char* word : {"cat", "tree", "apple", "garden", "kitchen", "elephant"}) {
    EXPECT_TRUE(dictionary.IsAWord(word)) << word;
  }
}

TEST(ShippedData, LevelTableRampsUpAndUsesEveryTableMode) {
  const Resources resources(test::ShippedDataDir());
  auto table = LoadLevelTable(resources);
  ASSERT_TRUE(table);
  // Has to stop the test on failure, because the loops below index the first 20 rows without
  // checking the size.
  ASSERT_GE(table->items.size(), 40u);
  // The set drops repeats, so the comparison fails both when one of the five modes is absent from
  // the first 20 rows and when any other mode appears there.
  std::set<std::string> modesOfFirstPeriod;
  for (std::size_t i = 0; i < 20; ++i) modesOfFirstPeriod.insert(table->items[i].GameMode);
  EXPECT_EQ(modesOfFirstPeriod,
            (std::set<std::string>{"NORMAL", "BUTTERFLY", "TIME_PER_WORD", "TIME_PER_LEVEL", "HIDDEN_LETTER"}));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(table->items[i].GameMode, "NORMAL") << "level " << i + 1;
  // Starts at 1 because each row is compared with the one before it; equal neighbours pass, only a
  // drop fails.
  for (std::size_t i = 1; i < table->items.size(); ++i) {
    EXPECT_GE(table->items[i].Point, table->items[i - 1].Point) << "level " << i + 1;
    EXPECT_GE(table->items[i].BoardSize, table->items[i - 1].BoardSize) << "level " << i + 1;
  }
}

// Gives each test its own copy of the shipped data, so a test can damage a file without touching
// the originals.
class BrokenData : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copy must be recursive, since files such as Dictionary/EN_5.txt sit in subfolders.
    std::filesystem::copy(test::ShippedDataDir(), dir.Path(), std::filesystem::copy_options::recursive);
  }
  // The problems reported once `relative` holds `text` (or is removed, for nullopt).
  std::vector<DataProblem> With(const std::string& relative, const std::optional<std::string>& text) {
    // Tests whether a text was given, not whether it is empty: an empty string still writes a
    // file, only nullopt removes it.
    if (text) {
      dir.Write(relative, *text);
    } else {
      std::filesystem::remove(dir / relative);
    }
    return CheckShippedData(Resources(dir.Path()));
  }
  test::TempDir dir;
};

// A plain TEST needs a suite name other than BrokenData, as GoogleTest does not allow TEST and
// TEST_F in one suite.
TEST(BrokenDataFile, EachBrokenFileIsNamedWithItsProblem) {
  // `problem` is only a fragment of the expected message. The chapter ids fit twenty levels to a
  // chapter: chapter 2 starts at 20 + 1 = WS_021 and chapter 10 at 9 * 20 + 1 = WS_181, so WS_999
  // is the wrong id there.
  const struct {
    std::string file;
    std::optional<std::string> text;
    std::string problem;
  } cases[] = {
      {"Dictionary/EN_5.txt", std::nullopt, "file is missing"},
      {"Dictionary/EN_4.txt", "tree\nTree\n", "outside a-z"},
      {"Dictionary/EN_4.txt", "tree\ntrees\n", "not 4 letters"},
      {"Dictionary/EN_3.txt", "cat\ncat\n", "appears twice"},
      {"gameConfig.json", "{\"MAX_POINT_PER_LEVEL\":", "parse error"},
      {"gameConfig.json", "{}", "NEW_PLAYER_INVENTORY_LIST is absent"},
      {"gameConfig.json", std::nullopt, "file is missing"},
      {"Localization/EN.json", R"({"items":[{"Key":"TextPlay","Value":"Play"}]})", "\"Title_Level\" is missing"},
      {"Localization/EN.json", "[]", "not a JSON object"},
      {"GameData/Levels.json", R"({"items":[]})", "at least 19"},
      {"GameData/Levels.json", R"({"rows":[]})", "no \"items\" array"},
      {"WordStackLevels/WS_Chapter_1.json", std::nullopt, "file is missing"},
      {"WordStackLevels/WS_Chapter_3.json", R"({"Chapter":3})", "no LevelModels array"},
      {"WordStackLevels/WS_Chapter_2.json", R"({"Chapter":2,"LevelModels":[{"Id":"WS_021","WordList":["cat"]}]})",
       "only the last chapter"},
      {"WordStackLevels/WS_Chapter_10.json", R"({"Chapter":10,"LevelModels":[{"Id":"WS_999","WordList":["Cat"]}]})",
       "is WS_999, not WS_181"},
      {"WordStackLevels/WS_Chapter_10.json", R"({"Chapter":10,"LevelModels":[{"Id":"WS_181","WordList":["Cat"]}]})",
       "not lower-case a-z"},
  };
  for (const auto& c : cases) {
    // A new copy for each case keeps the damage of earlier rows out of this one's result.
    test::TempDir fresh;
    std::filesystem::copy(test::ShippedDataDir(), fresh.Path(), std::filesystem::copy_options::recursive);
    if (c.text) {
      fresh.Write(c.file, *c.text);
    } else {
      std::filesystem::remove(fresh / c.file);
    }
    const auto problems = CheckShippedData(Resources(fresh.Path()));
    ASSERT_FALSE(problems.empty()) << c.file << " / " << c.problem;
    bool named = false;
    // File and message must match within the same entry; further problems are accepted.
    for (const auto& p : problems) {
      named |= p.file.find(c.file) != std::string::npos && p.problem.find(c.problem) != std::string::npos;
    }
    EXPECT_TRUE(named) << c.file << " expected \"" << c.problem << "\", got:\n" << Describe(problems);
  }
}

TEST_F(BrokenData, ALevelRowWithAnUnknownModeOrImpossibleSizesIsReported) {
  const auto problems = With("GameData/Levels.json", [] {
    std::string rows;
    // Nineteen valid rows meet the minimum of 19, so the faults expected below come from row 20
    // alone.
    for (int i = 1; i <= 19; ++i) {
      rows += std::string(i > 1 ? "," : "") + R"({"Level":)" + std::to_string(i) +
              R"(,"Point":10,"MinLetters":3,"MaxLetters":4,"BoardSize":6,"GameMode":"NORMAL"})";
    }
    // Breaks two rules at once, an unknown mode and 9 letters on a board of 6; both must be
    // reported, so the check may not stop at a row's first fault.
    rows += R"(,{"Level":20,"Point":10,"MinLetters":3,"MaxLetters":9,"BoardSize":6,"GameMode":"TIME_CHALLENGE"})";
    return R"({"items":[)" + rows + "]}";
  }());
  const std::string text = Describe(problems);
  EXPECT_NE(text.find("row 20: unknown mode \"TIME_CHALLENGE\""), std::string::npos) << text;
  EXPECT_NE(text.find("row 20: words of 9 letters cannot fit a board of 6"), std::string::npos) << text;
  // The valid row just before the broken one must not be blamed.
  EXPECT_EQ(text.find("row 19"), std::string::npos) << text;
}

}  // namespace
}  // namespace wg
