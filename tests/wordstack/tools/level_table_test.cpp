// Reading the level table line by line and writing levels back into it.
#include "wordstack/tools/level_table.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// The header expected on the first line of a table after a save, whatever header the file had
// before.
const std::string kHeader = "level_id\tword_list\tprefix_layout\ttheme";

// Five levels under a header, so level n sits on line n + 1. Level 2 carries a doubled space and a
// space before its CR LF, and level 4 is only its number and tabs, to show what a save must leave
// alone.
std::string FiveLevels() {
  return "old header\n"
         "1\t[\"cat\"]\t\tOne\n"
         "2\t[\"dog\",\"eel\"]\t\tTwo  spaced \r\n"
         "3\t[\"hi\"]\t{\"Rows\":[{\"Letters\":[\"h\"]},{\"Letters\":[\"i\"]}]}\tThree\n"
         "4\t\t\t\n"
         "5\t[\"sun\"]\t\tFive\n";
}

TEST(LevelTable, LevelThreeIsTheFourthLine) {
  test::TempDir dir;
  dir.Write("Levels.tsv", FiveLevels());
  const auto parser = LoadLevelFromTable(dir / "Levels.tsv", 3);
  ASSERT_TRUE(parser && parser->LevelModel);
  EXPECT_EQ(parser->LevelModel->Id, "WS_003");
  EXPECT_EQ(parser->LevelModel->WordList, (std::vector<std::string>{"hi"}));
  EXPECT_TRUE(parser->LevelModel->HasPrefixLayout());
  // Past the last line: nothing. An empty level's line: a parser without a level.
  EXPECT_FALSE(LoadLevelFromTable(dir / "Levels.tsv", 6));
  const auto empty = LoadLevelFromTable(dir / "Levels.tsv", 4);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->LevelModel);
  LogCapture log;
  EXPECT_FALSE(LoadLevelFromTable(dir / "missing.tsv", 1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
}

TEST(LevelTable, SavingLevelThreeOfFiveReplacesOnlyThatLine) {
  test::TempDir dir;
  dir.Write("Levels.tsv", FiveLevels());
  auto parser = LoadLevelFromTable(dir / "Levels.tsv", 3);
  ASSERT_TRUE(parser && parser->LevelModel);
  // One row instead of the two in the file, so the written line must differ from the one that was
  // read.
  parser->LevelModel->PrefixLayout = WSLayoutDataModel{{{{"i", "h"}}}};
  ASSERT_TRUE(ReplaceLevelTableLine(dir / "Levels.tsv", 3, parser->ParseLevelToJsonString()));
  const auto text = ReadTextFile(dir / "Levels.tsv");
  ASSERT_TRUE(text);
  // The stale header is replaced, while level 2 keeps its double space, trailing space and
  // carriage return because the other lines are copied as they stand.
  EXPECT_EQ(*text, kHeader + "\n" +
                       "1\t[\"cat\"]\t\tOne\n"
                       "2\t[\"dog\",\"eel\"]\t\tTwo  spaced \r\n"
                       "3\t[\"hi\"]\t{\"Rows\":[{\"Letters\":[\"i\",\"h\"]}]}\tThree\n"
                       "4\t\t\t\n"
                       "5\t[\"sun\"]\t\tFive\n");
  LogCapture log;
  // This call replaces existing lines and does not append: 6 is one past the last level, and 0
  // would be the header's line.
  EXPECT_FALSE(ReplaceLevelTableLine(dir / "Levels.tsv", 6, "6\t[\"x\"]\t\tX"));
  EXPECT_FALSE(ReplaceLevelTableLine(dir / "Levels.tsv", 0, "x"));
  EXPECT_EQ(ReadTextFile(dir / "Levels.tsv"), text);
}

TEST(LevelTable, DownloadedLevelsAreAddedOrReplacedAfterTheHeader) {
  test::TempDir dir;
  const auto table = dir / "WordCrushLevels" / "Levels.tsv";
  LogCapture log;
  // A level past the next line would need lines for levels never fetched: refused, nothing written.
  const WSLevelModel four(4, "Four\tlegs", {"cat", "dog"}, "WC_", "");
  EXPECT_FALSE(SaveToTSV(4, four, table));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "past the end"));
  EXPECT_FALSE(std::filesystem::exists(table));
  // A missing table counts as empty, so its next level is 1 and the save of level 4 above was
  // three lines too early.
  EXPECT_EQ(NextTableLevel(table), 1);
  const WSLevelModel one(1, "One", {"ant"}, "WS_", "");
  ASSERT_TRUE(SaveToTSV(1, one, table));
  // A level without a model still takes its line, "2" and three tabs, which keeps level 4 on the
  // fifth line.
  ASSERT_TRUE(SaveToTSV(2, std::nullopt, table));
  ASSERT_TRUE(SaveToTSV(3, std::nullopt, table));
  ASSERT_TRUE(SaveToTSV(4, four, table));
  // The tab inside the title "Four\tlegs" is written as a space, since a real tab would start
  // another column.
  EXPECT_EQ(ReadTextFile(table),
            kHeader + "\n1\t[\"ant\"]\t\tOne\n2\t\t\t\n3\t\t\t\n4\t[\"cat\",\"dog\"]\t\tFour legs\n");
  EXPECT_EQ(NextTableLevel(table), 5);
  const WSLevelModel two(2, "Two", {"eel"}, "WS_", R"({"Rows":[{"Letters":["e"]}]})");
  ASSERT_TRUE(SaveToTSV(2, two, table));
  ASSERT_TRUE(SaveToTSV(3, std::nullopt, table));
  // With four levels in the table only 1 to 5 can be saved, so 6 is refused.
  EXPECT_FALSE(SaveToTSV(6, four, table));
  // The downloader's line never carries a layout.
  EXPECT_EQ(ReadTextFile(table),
            kHeader + "\n1\t[\"ant\"]\t\tOne\n2\t[\"eel\"]\t\tTwo\n3\t\t\t\n4\t[\"cat\",\"dog\"]\t\tFour legs\n");
  EXPECT_EQ(ParseLevelToJsonString(9, std::nullopt), "9\t\t\t");
}

}  // namespace
}  // namespace wg
