// The level table → chapter collections tool, read back through the chapter manager.
#include "wordstack/tools/chapter_builder.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "tests/support/test_paths.h"
#include "wordstack/model/ws_level_parser.h"

namespace wg {
namespace {

const std::string kHeader = "level_id\tword_list\tprefix_layout\ttheme";

// Level n's line: three short words that differ from level to level.
std::string LevelLine(int n) {
  // Level 1 gets "catb" and level 26 "cata"; from level 27 on the letters repeat.
  const std::string letter(1, static_cast<char>('a' + n % 26));
  return std::to_string(n) + "\t[\"cat" + letter + "\",\"dog\",\"sun\"]\t\tTheme " + std::to_string(n);
}

std::string Table(int levels) {
  std::string text = kHeader + "\n";
  for (int n = 1; n <= levels; ++n) text += LevelLine(n) + "\n";
  return text;
}

TEST(ChapterBuilder, BuildsChaptersOfTwentyThatTheGameReads) {
  LogCapture quiet;
  test::TempDir dir;
  // The added blank lines at the end are ignored, while a blank line between levels is a problem.
  dir.Write("Levels.tsv", Table(45) + "\n\n");
  // Leftovers of a longer earlier build: 45 levels fill chapters of 20, 20 and 5, so files 4 and 5
  // must be removed or the game would still find them.
  dir.Write("out/WS_Chapter_4.json", "{}");
  dir.Write("out/WS_Chapter_5.json", "{}");
  const auto result = BuildChapters(dir / "Levels.tsv", dir / "out");
  ASSERT_TRUE(result.problems.empty()) << result.problems.front();
  EXPECT_EQ(result.levels, 45);
  EXPECT_EQ(result.chapters, 3);
  EXPECT_EQ(result.written.size(), 3u);
  EXPECT_EQ(result.removed.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(dir / "out/WS_Chapter_4.json"));

  // The manager looks under WordStackLevels/ of a data folder.
  std::filesystem::rename(dir / "out", dir / "WordStackLevels");
  WSChapterManager manager{Resources(dir.Path())};
  const auto first = manager.GetLevel(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Id, "WS_001");
  EXPECT_EQ(first->Title, "Theme 1");
  EXPECT_EQ(first->WordList, (std::vector<std::string>{"catb", "dog", "sun"}));
  EXPECT_FALSE(first->PrefixLayout);
  EXPECT_EQ(manager.GetLevel(20)->Id, "WS_020");
  EXPECT_EQ(manager.GetLevel(21)->Id, "WS_021");
  EXPECT_EQ(manager.GetLevel(45)->Id, "WS_045");
  // Level 46 falls in chapter 3, which ends at 45; level 61 would need chapter 4, which has no
  // file.
  EXPECT_FALSE(manager.GetLevel(46));
  EXPECT_FALSE(manager.GetLevel(61));
  ASSERT_TRUE(manager.LoadChapter(3));
  EXPECT_EQ(manager.LoadChapter(3)->Chapter, 3);
  EXPECT_EQ(manager.LoadChapter(3)->LevelModels.size(), 5u);
}

TEST(ChapterBuilder, AnyBadLineStopsTheBuildAndNamesTheLine) {
  LogCapture quiet;
  struct Case {
    std::string line;
    std::string problem;
  };
  // The builder is stricter than the parser: a placeholder without a level, an upper-case letter,
  // a repeated word or an empty list parses, yet stops the build. In the layout case the only row
  // reads c, t, a, so "cat" cannot be taken from it.
  const std::vector<Case> cases = {
      {"", "line 3: blank line"},
      {"3\t\t\t", "line 3: holds no level"},
      {"3\t[\"cat\"]\t", "line 3: WSLevelParser=ERROR= level: 3 table line has 3 fields"},
      {"3\t[\"cat\",\"cat\"]\t\tT", "lists \"cat\" twice"},
      {"3\t[\"Cat\"]\t\tT", "word \"Cat\" is not lower-case a-z"},
      {"3\t[]\t\tT", "has no words"},
      {"3\t[\"abcdefghijklmn\"]\t\tT", "longer than a board is tall"},
      {"3\t[\"cat\"]\t{\"Rows\":[{\"Letters\":[\"c\",\"t\",\"a\"]}]}\tT", "cannot be won"},
      // Once dumped whole into the message, recursively, until the stack overflowed.
      {"3\t" + std::string(100000, '[') + std::string(100000, ']') + "\t\tT", "nested deeper than 64 levels"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    dir.Write("Levels.tsv",
              kHeader + "\n" + LevelLine(1) + "\n" + LevelLine(2) + "\n" + c.line + "\n" + LevelLine(4) + "\n");
    const auto result = BuildChapters(dir / "Levels.tsv", dir / "out");
    // Good lines stand before and after the bad one, so exactly one problem shows that they are
    // not blamed.
    ASSERT_EQ(result.problems.size(), 1u) << c.line;
    EXPECT_NE(result.problems[0].find(c.problem), std::string::npos) << result.problems[0];
    EXPECT_LT(result.problems[0].size(), 300u) << result.problems[0].substr(0, 300);
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
  }
  test::TempDir dir;
  dir.Write("Levels.tsv", LevelLine(1) + "\n");
  const auto noHeader = BuildChapters(dir / "Levels.tsv", dir / "out");
  ASSERT_FALSE(noHeader.problems.empty());
  EXPECT_NE(noHeader.problems[0].find("line 0"), std::string::npos);
  EXPECT_FALSE(BuildChapters(dir / "missing.tsv", dir / "out").problems.empty());
}

TEST(ChapterBuilder, AFixedBoardThatCanBeWonIsKept) {
  LogCapture quiet;
  test::TempDir dir;
  // Rows start at the bottom: a, h, b with i above the h. The h keeps a and b apart, so "hi" has
  // to go before "ab" can be taken, and the check for a winnable board must find that order.
  dir.Write("Levels.tsv", kHeader + "\n1\t[\"hi\",\"ab\"]\t" +
                              "{\"Rows\":[{\"Letters\":[\"a\",\"h\",\"b\"]},{\"Letters\":[\"\",\"i\",\"\"]}]}\tT\n");
  const auto result = BuildChapters(dir / "Levels.tsv", dir / "WordStackLevels");
  ASSERT_TRUE(result.problems.empty()) << result.problems.front();
  WSChapterManager manager{Resources(dir.Path())};
  const auto level = manager.GetLevel(1);
  ASSERT_TRUE(level && level->HasPrefixLayout());
  // The empty cells on both sides must survive the round trip, since they hold the i in the middle
  // column.
  EXPECT_EQ(level->PrefixLayout->Rows[1].Letters, (std::vector<std::string>{"", "i", ""}));
}

}  // namespace
}  // namespace wg
