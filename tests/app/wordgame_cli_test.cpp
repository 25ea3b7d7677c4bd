// The wordgame program: it reports what it loaded, and stops with a clear message on broken data.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_paths.h"
#include "tests/support/wordgame_process.h"

namespace wg {
namespace {

using test::ProgramRun;
using test::RunWordgame;

// Runs the wordgame program with chosen arguments and judges it by its exit code and printed text.
// Tests of broken data copy the shipped data into a temporary folder and overwrite one file there,
// so the rest stays as shipped and the source data is untouched. Runs that start the game itself
// pass --headless, a limit of three frames and a save file inside the temporary folder.
TEST(WordgameCli, SummaryReportsWordCountsConfigurationAndLevelTable) {
  const ProgramRun run = RunWordgame("summary --data " + test::ShippedDataDir().string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("words by length: 3:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("level table:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("configuration:"), std::string::npos) << run.output;
}

TEST(WordgameCli, ABrokenDataFileStopsStartUpWithOneLineNamingIt) {
  test::TempDir dir;
  std::filesystem::copy(test::ShippedDataDir(), dir.Path(), std::filesystem::copy_options::recursive);
  // The file is present and opens, so the run gets as far as parsing it; the expected message then
  // carries its full path in the copy.
  dir.Write("gameConfig.json", "{ not json");
  const ProgramRun run = RunWordgame("summary --data " + dir.Path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("wordgame: " + (dir / "gameConfig.json").string() + ": "), std::string::npos) << run.output;
}

TEST(WordgameCli, ALessonNamingAnUnknownOperationStopsTheGameNamingTheLessonAndStep) {
  test::TempDir dir;
  std::filesystem::copy(test::ShippedDataDir(), dir.Path(), std::filesystem::copy_options::recursive);
  // The empty first action puts the bad operation at index 1, so the expected "step 1" shows that
  // steps are counted from 0.
  dir.Write("Tutorials.json", R"({"tutorials": [{"id": "Broken", "triggerData": {"type": "ENTER_HOME"},
      "actions": [{}, {"SendMessageData": [{"objectName": "WordSearchGameTemplate", "functionName": "Nope"}]}]}]})");
  const ProgramRun run =
      RunWordgame("--headless --frames 3 --data " + dir.Path().string() + " --store " + (dir / "save.db").string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("Tutorials.json: tutorial Broken step 1: unknown operation Nope"), std::string::npos)
      << run.output;
}

TEST(WordgameCli, HelpListsTheOptions) {
  const ProgramRun run = RunWordgame("--help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("--data"), std::string::npos);
  EXPECT_NE(run.output.find("--seed"), std::string::npos);
}

TEST(WordgameCli, TheGameShowsWarningsAndErrorsOnlyUnlessVerbose) {
  test::TempDir dir;
  // Ends in "--store " so that each run appends its own path; with separate save files the second
  // run does not start from what the first one saved.
  const std::string common = "--headless --frames 3 --data " + test::ShippedDataDir().string() + " --store ";
  const ProgramRun quiet = RunWordgame(common + (dir / "quiet.db").string());
  EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
  // The same launch with --verbose shows that the info line exists and carries this tag; without
  // it, the quiet check would also pass if the tag were renamed.
  const ProgramRun verbose = RunWordgame(common + (dir / "verbose.db").string() + " --verbose");
  EXPECT_EQ(verbose.exitCode, 0) << verbose.output;
  EXPECT_NE(verbose.output.find("[info] Data loaded"), std::string::npos) << verbose.output;
}

}  // namespace
}  // namespace wg
