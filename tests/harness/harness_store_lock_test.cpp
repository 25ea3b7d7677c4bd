// One process at a time on a save: a second harness or headless game is refused with one clear line and writes
// nothing; a holder killed outright leaves the save to the next start, with what it had saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/platform/json.h"
#include "tests/harness/harness_process.h"
#include "tests/support/test_paths.h"
#include "tests/support/wordgame_process.h"

namespace wg {
namespace {

std::vector<std::string> Arguments(const std::filesystem::path& store) {
  return {"harness", "--data", test::ShippedDataDir().string(), "--store", store.string(), "--seed",
          "3",       "--utc",  "2026-12-23T10:00:00Z"};
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The program with its input closed: a copy that did start would read no command and quit. The window's copy
// draws offscreen: its message box cannot be shown there, so it falls back to the console.
test::ProgramRun RunWordgame(const std::string& arguments) {
  return test::RunProgram(std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + WG_WORDGAME_PATH, arguments,
                          "</dev/null 2>&1");
}

TEST(HarnessStoreLock, ASecondCopyOnAHeldSaveIsRefusedWithOneLineAndWritesNothing) {
  test::TempDir dir;
  const auto store = dir / "save.db";
  test::HarnessProcess holder(Arguments(store));
  ASSERT_TRUE(holder.Send({{"cmd", "moveTo"}, {"game", "search"}, {"level", 7}})["ok"].get<bool>());
  const std::string bytes = ReadBytes(store);
  const std::string journal = ReadBytes(store.string() + "-wal");
  const std::string common = "--data " + test::ShippedDataDir().string() + " --store " + store.string();
  // The harness, the game without a window and the window's game, as a second copy would be started.
  for (const std::string& arguments : {"harness " + common, common + " --headless --frames 30", common}) {
    SCOPED_TRACE(arguments);
    const test::ProgramRun second = RunWordgame(arguments);
    EXPECT_NE(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("already open"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("moved"), std::string::npos) << second.output;
    EXPECT_EQ(ReadBytes(store), bytes);
    EXPECT_EQ(ReadBytes(store.string() + "-wal"), journal);
    // One line says it all.
    EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
  }
  // The holder goes on as if nothing had happened.
  ASSERT_TRUE(holder.Send({{"cmd", "moveTo"}, {"game", "search"}, {"level", 8}})["ok"].get<bool>());
  ASSERT_EQ(holder.Finish(), 0);
  test::HarnessProcess next(Arguments(store));
  EXPECT_EQ(next.Send({{"cmd", "account"}})["level"], 8);
}

TEST(HarnessStoreLock, AHolderKilledOutrightLeavesTheSaveToTheNextStartWithWhatItSaved) {
  test::TempDir dir;
  const auto store = dir / "save.db";
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::HarnessProcess holder(Arguments(store));
    const Json account = holder.Send({{"cmd", "account"}});
    ASSERT_TRUE(account["ok"].get<bool>()) << account.dump() << " (the save stayed locked after a kill)";
    EXPECT_EQ(account["level"], round == 1 ? 1 : round + 8);
    ASSERT_TRUE(holder.Send({{"cmd", "moveTo"}, {"game", "search"}, {"level", round + 9}})["ok"].get<bool>());
    holder.Kill();
  }
  test::HarnessProcess next(Arguments(store));
  EXPECT_EQ(next.Send({{"cmd", "account"}})["level"], 12);
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace wg
