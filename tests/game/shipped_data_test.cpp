// Every shipped data file passes its format's rules; a broken file is reported by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "core/dictionary_manager.h"
#include "core/localization_manager.h"
#include "game/shipped_data_check.h"
#include "game/text_keys.h"
#include "tests/support/test_paths.h"
#include "wordsearch/model/level_data_model.h"

namespace wg {
namespace {

// Tests the shipped data from two sides: as it stands it must pass, and once damaged it must be
// reported. The first tests read the shipped directory itself and ask for sound files, word lists
// large enough for the levels, agreement between the accepted and the puzzle words, and a level
// table that grows. MostWordsOfLength works out the demand that the list sizes are measured
// against. The later tests write to temporary copies, run CheckShippedData on them and search its
// answer for the file and problem they caused.
std::string Describe(const std::vector<DataProblem>& problems) {
  std::string text;
  for (const auto& p : problems) text += p.file + ": " + p.problem + "\n";
  return text;
}

// The tests on damaged copies lean on this one: with no problem in the untouched data, what they
// find comes from their own change.
TEST(ShippedData, EveryShippedFileFollowsItsFormat) {
  const Resources resources(test::ShippedDataDir());
  const auto problems = CheckShippedData(resources);
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(ShippedData, WordListsHoldPlentyOfWordsOfEveryLength) {
  const Resources resources(test::ShippedDataDir());
  DictionaryManager dictionary(resources);
  // Judges just the lengths the map holds, so an absent length goes unnoticed here; the tenfold
  // test below looks up 3 to 10 by key.
  for (const auto& [length, words] : dictionary.WordsByLength()) {
    EXPECT_GE(words.size(), 400u) << "length " << length;
  }
  for (const char* word : {"cat", "tree", "apple", "garden", "kitchen", "elephant"}) {
    EXPECT_TRUE(dictionary.IsAWord(word)) << word;
  }
}

TEST(ShippedData, IsAWordAnswersForBothSetsAndNothingElse) {
  const Resources resources(test::ShippedDataDir());
  DictionaryManager dictionary(resources);
  const auto isPuzzleWord = [&dictionary](const std::string& word) {
    // at() throws for a length that has no list, so callers must keep to the lengths that do.
    const auto& list = dictionary.WordsByLength().at(static_cast<int>(word.size()));
    return std::find(list.begin(), list.end(), word) != list.end();
  };
  // The second flag asks for the narrower set: "swum" is accepted when a player finds it, yet is
  // not in the puzzle lists. Capitals are refused, since the lookup does not fold case.
  const struct {
    std::string text;
    bool word;
    bool puzzleWord;
  } cases[] = {
      {"garden", true, true},        {"fridge", true, true},   {"laptop", true, true},
      {"swum", true, false},         {"barer", true, false},   {"moots", true, false},      // accepted only
      {"ass", false, false},         {"sucks", false, false},  {"bastards", false, false},  // blocked
      {"xiv", false, false},         {"rpm", false, false},  // a numeral and an abbreviation
      {"GARDEN", false, false},      {"Garden", false, false}, {"ox", false, false},
      {"elephantine", false, false},  // eleven letters
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dictionary.IsAWord(c.text), c.word) << c.text;
    // Keeps "ox" and "elephantine" away from the lookup by length, which covers 3 to 10 letters.
    if (c.text.size() >= 3 && c.text.size() <= 10) {
      EXPECT_EQ(isPuzzleWord(c.text), c.puzzleWord) << c.text;
    }
  }
}

// The most words of length `k` a level of that row can ask for: one in the first pass, then the
// rest of the budget spent on that length alone.
int MostWordsOfLength(const LevelDataModel& row, int k) {
  if (k < row.MinLetters || k > row.MaxLetters) return 0;
  int points = row.Point;
  int count = 0;
  // The first pass goes from the longest length down and buys one word of each length the budget
  // still affords. With 65 points and lengths 3 to 10 it spends 52 and leaves 13.
  for (int length = row.MaxLetters; length >= row.MinLetters; --length) {
    // Goes on instead of stopping, as a shorter word may still fit: 5 points with lengths 3 to 6
    // skip 6 and buy the 5.
    if (points < length) continue;
    points -= length;
    if (length == k) count = 1;
  }
  // Whole words alone count, so the division rounds down: 13 points left and k = 3 give 1 + 4 = 5.
  return count + points / k;
}

TEST(ShippedData, PuzzleListsHoldTenTimesWhatAnyLevelAsks) {
  const Resources resources(test::ShippedDataDir());
  DictionaryManager dictionary(resources);
  auto table = LoadLevelTable(resources);
  ASSERT_TRUE(table);
  // A copy, so that rows can be added without touching the loaded table.
  std::vector<LevelDataModel> rows = table->items;
  // Beyond the table: the budget cap (MAX_POINT_PER_LEVEL, 65) and any longest length up to 10.
  for (int longest = 3; longest <= 10; ++longest) {
    LevelDataModel row;
    row.Point = 65;
    row.MinLetters = 3;
    row.MaxLetters = longest;
    rows.push_back(row);
  }
  for (int k = 3; k <= 10; ++k) {
    int most = 0;
    for (const auto& row : rows) most = std::max(most, MostWordsOfLength(row, k));
    // The hungriest row sets the bar. The added row with lengths 3 to 3 asks for 1 + 62 / 3 = 21
    // words, so the list of three-letter words needs at least 210.
    EXPECT_GE(dictionary.WordsByLength().at(k).size(), static_cast<std::size_t>(10 * most)) << "length " << k;
  }
}

TEST(ShippedData, NoBlockedWordInEitherSet) {
  const Resources resources(test::ShippedDataDir());
  DictionaryManager dictionary(resources);
  // A sample from each source of the block list: the npm list, our own list, and their plurals.
  for (const char* word :
       {"anal", "bitch", "bitches", "bollocks", "boner",  "cunt",    "dildo", "fuck",    "nigger",    "penis",
        "porn", "rape",  "rapist",  "shit",     "slut",   "suck",    "tits",  "whore",   "crap",      "damn",
        "hell", "piss",  "poop",    "retard",   "chinks", "gringos", "squaw", "wetback", "goddamned", "whorehouse"}) {
    EXPECT_FALSE(dictionary.IsAWord(word)) << word;
  }
  // Harmless in most uses, so they stay.
  for (const char* word : {"escort", "snatch", "assess", "spices", "shell", "hello"}) {
    // "shell" and "hello" contain "hell", which is refused above, so blocking has to go by whole
    // words and not by fragments.
    EXPECT_TRUE(dictionary.IsAWord(word)) << word;
  }
}

TEST(ShippedData, LevelTableRampsUpAndUsesEveryTableMode) {
  const Resources resources(test::ShippedDataDir());
  auto table = LoadLevelTable(resources);
  ASSERT_TRUE(table);
  // Fatal, because the loops below index the first 20 rows without a check of their own.
  ASSERT_GE(table->items.size(), 40u);
  std::set<std::string> modesOfFirstPeriod;
  // Comparing whole sets catches a mode that is missing as well as one that does not belong.
  for (std::size_t i = 0; i < 20; ++i) modesOfFirstPeriod.insert(table->items[i].GameMode);
  EXPECT_EQ(modesOfFirstPeriod,
            (std::set<std::string>{"NORMAL", "BUTTERFLY", "TIME_PER_WORD", "TIME_PER_LEVEL", "HIDDEN_LETTER"}));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(table->items[i].GameMode, "NORMAL") << "level " << i + 1;
  // Starts at the second row to compare it with the one before; equal values pass, so the table
  // may stay level but not drop.
  for (std::size_t i = 1; i < table->items.size(); ++i) {
    EXPECT_GE(table->items[i].Point, table->items[i - 1].Point) << "level " << i + 1;
    EXPECT_GE(table->items[i].BoardSize, table->items[i - 1].BoardSize) << "level " << i + 1;
  }
}

// Holds one damaged copy for the length of a test. Changes made through With stay in the
// directory, so a second call in the same test would be checked together with the first.
class BrokenData : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(test::ShippedDataDir(), dir.Path(), std::filesystem::copy_options::recursive);
  }
  // The problems reported once `relative` holds `text` (or is removed, for nullopt).
  std::vector<DataProblem> With(const std::string& relative, const std::optional<std::string>& text) {
    if (text) {
      dir.Write(relative, *text);
    } else {
      std::filesystem::remove(dir / relative);
    }
    // The whole directory is checked, not just the changed file, so the answer may also hold
    // problems that the change causes elsewhere.
    return CheckShippedData(Resources(dir.Path()));
  }
  test::TempDir dir;
};

// Has a suite name of its own because GoogleTest does not let TEST and TEST_F share one.
TEST(BrokenDataFile, EachBrokenFileIsNamedWithItsProblem) {
  // Rows for the same file break it at different depths: a cut-off gameConfig.json fails to parse,
  // while "{}" parses and lacks its members. Likewise WS_999 tests the level number, and WS_181
  // with "Cat" gets past that to the spelling.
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
    test::TempDir fresh;
    std::filesystem::copy(test::ShippedDataDir(), fresh.Path(), std::filesystem::copy_options::recursive);
    if (c.text) {
      fresh.Write(c.file, *c.text);
    } else {
      std::filesystem::remove(fresh / c.file);
    }
    const auto problems = CheckShippedData(Resources(fresh.Path()));
    // Ends the test when a row brings no problem at all, whereas a wrong problem further down is
    // noted and the next rows still run.
    ASSERT_FALSE(problems.empty()) << c.file << " / " << c.problem;
    bool named = false;
    for (const auto& p : problems) {
      named |= p.file.find(c.file) != std::string::npos && p.problem.find(c.problem) != std::string::npos;
    }
    EXPECT_TRUE(named) << c.file << " expected \"" << c.problem << "\", got:\n" << Describe(problems);
  }
}

// Nineteen good rows meet the minimum the table is held to, so the twentieth is the one at fault.
// It has two faults, and both must be reported: the check may not stop at the first.
TEST_F(BrokenData, ALevelRowWithAnUnknownModeOrImpossibleSizesIsReported) {
  const auto problems = With("GameData/Levels.json", [] {
    std::string rows;
    for (int i = 1; i <= 19; ++i) {
      rows += std::string(i > 1 ? "," : "") + R"({"Level":)" + std::to_string(i) +
              R"(,"Point":10,"MinLetters":3,"MaxLetters":4,"BoardSize":6,"GameMode":"NORMAL"})";
    }
    rows += R"(,{"Level":20,"Point":10,"MinLetters":3,"MaxLetters":9,"BoardSize":6,"GameMode":"TIME_CHALLENGE"})";
    return R"({"items":[)" + rows + "]}";
  }());
  const std::string text = Describe(problems);
  EXPECT_NE(text.find("row 20: unknown mode \"TIME_CHALLENGE\""), std::string::npos) << text;
  EXPECT_NE(text.find("row 20: words of 9 letters cannot fit a board of 6"), std::string::npos) << text;
  // The good rows differ from one another in level number alone, so the last of them speaks for
  // the rest: it must not be named.
  EXPECT_EQ(text.find("row 19"), std::string::npos) << text;
}

}  // namespace
}  // namespace wg
