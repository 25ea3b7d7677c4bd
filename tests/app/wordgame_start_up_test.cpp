// What start-up keeps and loads: the splash font's atlas is kept beside the save file, and a later launch,
// or one over a bad kept file, draws the very same picture; the game loads no HTTP client.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/sdl_font.h"
#include "engine/platform/resources.h"
#include "tests/app/wordgame_process.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// The headless game's picture of its first frames, over a save file in `dir`.
std::string Picture(const test::TempDir& dir, const std::string& name) {
  const auto picture = dir / name;
  const test::ProgramRun run =
      test::RunWordgame("--headless --frames 30 --window 540x960 --data " + test::ShippedDataDir().string() +
                        " --store " + (dir / "save.db").string() + " --screenshot " + picture.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return ReadTextFile(picture).value_or("");
}

TEST(WordgameStartUp, TheFontAtlasIsKeptBesideTheSaveAndLaterLaunchesDrawTheSame) {
  test::TempDir dir;
  const std::string first = Picture(dir, "first.png");
  ASSERT_FALSE(first.empty());
  const auto kept = dir / SdlFont::kCacheFileName;
  const std::string atlas = ReadTextFile(kept).value_or("");
  ASSERT_FALSE(atlas.empty()) << "no atlas kept beside the save file";
  EXPECT_EQ(Picture(dir, "later.png"), first);

  std::string damaged = atlas;
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
  ASSERT_TRUE(WriteTextFileAtomically(kept, damaged));
  EXPECT_EQ(Picture(dir, "damaged.png"), first);
  EXPECT_EQ(ReadTextFile(kept).value_or(""), atlas) << "the damaged atlas is built again";
}

TEST(WordgameStartUp, TheGameLinksNoHttpClient) {
  // Its libraries (and theirs) are loaded on every launch; the level downloader is wordgame-levels.
  const test::ProgramRun needed = test::RunProgram("readelf", std::string("-d ") + WG_WORDGAME_PATH);
  ASSERT_EQ(needed.exitCode, 0) << needed.output;
  ASSERT_NE(needed.output.find("libSDL2"), std::string::npos) << needed.output;
  for (const char* library : {"httplib", "libssl", "libcrypto"}) {
    EXPECT_EQ(needed.output.find(library), std::string::npos) << library << " in\n" << needed.output;
  }
}

}  // namespace
}  // namespace wg
