// What start-up keeps and loads: the splash font's atlas is kept beside the save file, and a later launch,
// or one over a bad kept file, draws the very same picture; the build's first-launch verdict spares a first
// launch the play only for the chapters it names; the game loads no HTTP client.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/sdl_font.h"
#include "engine/platform/resources.h"
#include "game/chapter_proof_file.h"
#include "game/shipped_data_check.h"
#include "tests/support/test_paths.h"
#include "tests/support/wordgame_process.h"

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

// A copy of the game whose build's first-launch verdict names `digest`, over a copy of the shipped data whose last
// chapter is one level that cannot be won.
class FirstLaunchVerdict : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(test::ShippedDataDir(), data.Path(), std::filesystem::copy_options::recursive);
    data.Write("WordStackLevels/WS_Chapter_10.json",
               R"({"Chapter":10,"LevelModels":[{"Id":"WS_181","Title":"T","WordList":["cat"],)"
               R"("PrefixLayout":{"Rows":[{"Letters":["c","t","a"]}]}}]})");
    std::filesystem::create_directories(game.Path() / "first-launch");
    std::filesystem::copy_file(WG_WORDGAME_PATH, game / "wordgame");
  }
  [[nodiscard]] test::ProgramRun FirstLaunch(uint64_t verdict) const {
    EXPECT_TRUE(ChapterProofFile(game / "first-launch" / ChapterProofFile::kFileName).Keep(verdict));
    test::TempDir user;
    return test::RunProgram((game / "wordgame").string(), "--headless --frames 1 --data " + data.Path().string() +
                                                              " --store " + (user / "save.db").string());
  }
  [[nodiscard]] uint64_t DigestOf(const std::filesystem::path& folder) const {
    WSChapterManager chapters{Resources(folder)};
    return ChapterContentDigest(chapters);
  }

  test::TempDir data;
  test::TempDir game;
};

TEST_F(FirstLaunchVerdict, AVerdictForOtherChaptersIsNotTrustedAndTheirLevelIsRefused) {
  const test::ProgramRun run = FirstLaunch(DigestOf(test::ShippedDataDir()));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("WS_Chapter_10.json: WS_181: cannot be won"), std::string::npos) << run.output;
}

TEST_F(FirstLaunchVerdict, TheBuildsVerdictForTheseVeryChaptersSparesThePlay) {
  // Only a verdict taken as the build's can let this content start: playing it would refuse it.
  const test::ProgramRun run = FirstLaunch(DigestOf(data.Path()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(FirstLaunchVerdict, TheBuildProvedTheShippedChaptersAndBuiltTheFontsAtlas) {
  const auto built = std::filesystem::path(WG_WORDGAME_PATH).parent_path() / "first-launch";
  EXPECT_TRUE(ChapterProofFile(built / ChapterProofFile::kFileName).Proves(DigestOf(test::ShippedDataDir())));
  EXPECT_TRUE(std::filesystem::exists(built / SdlFont::kCacheFileName));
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
