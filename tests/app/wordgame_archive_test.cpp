// Without a usable asset archive the game stops at once with one clear line, instead of a blank window.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_paths.h"
#include "tests/support/wordgame_process.h"

namespace wg {
namespace {

using test::ProgramRun;
using test::RunWordgame;

TEST(WordgameArchive, AMissingOrBrokenArchiveStopsStartUpWithOneLine) {
  const struct {
    const char* content;  // null: the file is removed
    const char* why;
  } cases[] = {
      {nullptr, "cannot open"},
      {"PNG....", "is not an asset archive"},
      {"WGPACK1\n{\"entries\":[{\"name\":\"a\",\"kind\":\"font\",\"offset\":18446744073709551615,\"size\":2}]}\nab",
       "runs past the end"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    std::filesystem::copy(test::ShippedDataDir(), dir.Path(), std::filesystem::copy_options::recursive);
    if (c.content) {
      dir.Write("Android/mainab.hirez", c.content);
    } else {
      std::filesystem::remove(dir / "Android/mainab.hirez");
    }
    const ProgramRun run =
        RunWordgame("--headless --frames 3 --data " + dir.Path().string() + " --store " + (dir / "save.db").string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output.rfind("wordgame: the asset archive cannot be loaded: ", 0), 0u) << run.output;
    EXPECT_NE(run.output.find(c.why), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    // Nothing was started: not even the save file.
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db"));
  }
}

}  // namespace
}  // namespace wg
