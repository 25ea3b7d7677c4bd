// `wordgame editor`, scripted headless: it loads the table line of the level, saves the board into only that
// line, the saved board loads back as it was, and the chapter builder accepts it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_paths.h"
#include "tests/support/wordgame_process.h"

#ifdef WG_WITH_TOOLS
namespace wg {
namespace {

using EditorRun = test::ProgramRun;

// The editor's printed lines only: its log goes to the error stream.
EditorRun Wordgame(const std::string& arguments) { return test::RunWordgame(arguments, "2>/dev/null"); }

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The header and five levels of the shipped table, one of them with a Windows line end.
std::string FiveLevelTable() {
  std::vector<std::string> lines = Lines(ReadAll(test::ShippedDataDir() / "WordStackLevels" / "Levels.tsv"));
  std::string text;
  for (size_t i = 0; i <= 5; ++i) text += lines[i] + (i == 4 ? "\r\n" : "\n");
  return text;
}

TEST(WordgameEditor, SavingLevelThreeRewritesOnlyItsLineAndTheBoardLoadsBackAndBuildsIntoAChapter) {
  test::TempDir dir;
  const auto table = dir.Path() / "Levels.tsv";
  const std::string before = FiveLevelTable();
  std::ofstream(table, std::ios::binary) << before;
  const std::string common =
      "editor --headless --data " + test::ShippedDataDir().string() + " --table " + table.string();

  // A fixed seed: the shuffle is random, and not every shuffled board can be won without another shuffle.
  const EditorRun saved = Wordgame(common + " --seed 1 --level 3 --shuffle --save");
  ASSERT_EQ(saved.exitCode, 0) << saved.output;
  const std::vector<std::string> printed = Lines(saved.output);
  ASSERT_EQ(printed.size(), 2u) << saved.output;
  // Line 3 counting the header as line 0: the fourth line of the file.
  const std::vector<std::string> old = Lines(before);
  EXPECT_EQ(printed[0], "WS_003 - " + old[3].substr(old[3].rfind('\t') + 1));

  const std::vector<std::string> now = Lines(ReadAll(table));
  ASSERT_EQ(now.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    if (i != 3) {
      EXPECT_EQ(now[i], old[i]) << "line " << i;  // byte for byte, the "\r" kept
    }
  }
  EXPECT_NE(now[3], old[3]);
  EXPECT_EQ(now[3], "3\t" + old[3].substr(2, old[3].find('\t', 2) - 2) + "\t" + printed[1] + "\t" +
                        old[3].substr(old[3].rfind('\t') + 1));

  const EditorRun loaded = Wordgame(common + " --level 3");
  ASSERT_EQ(loaded.exitCode, 0);
  EXPECT_EQ(Lines(loaded.output).at(1), printed[1]);

  const EditorRun built = test::RunProgram(WG_WORDGAME_LEVELS_PATH,
                                           "build-chapters --data " + test::ShippedDataDir().string() + " --table " +
                                               table.string() + " --out " + (dir.Path() / "out").string());
  EXPECT_EQ(built.exitCode, 0) << built.output;
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "out" / "WS_Chapter_1.json"));
}

TEST(WordgameEditor, ABoardTheChapterBuilderWouldRefuseIsNotSaved) {
  test::TempDir dir;
  const auto table = dir.Path() / "Levels.tsv";
  const std::string before = FiveLevelTable();
  std::ofstream(table, std::ios::binary) << before;
  // With seed 40 the shuffle of level 3 leaves a board that cannot be won without a further shuffle.
  const EditorRun refused = Wordgame("editor --headless --seed 40 --data " + test::ShippedDataDir().string() +
                                     " --table " + table.string() + " --level 3 --shuffle --save");
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_EQ(ReadAll(table), before) << "the table is left as it was";
}

TEST(WordgameEditor, ALevelPastTheLastLineLoadsNothingAndSavesNothing) {
  test::TempDir dir;
  const auto table = dir.Path() / "Levels.tsv";
  std::ofstream(table, std::ios::binary) << FiveLevelTable();
  const EditorRun run = Wordgame("editor --headless --data " + test::ShippedDataDir().string() + " --table " +
                                 table.string() + " --level 6 --save");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(ReadAll(table), FiveLevelTable());
}

}  // namespace
}  // namespace wg
#endif
