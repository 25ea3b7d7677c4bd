// The program's own splash, as a player first sees it: the game's name is drawn in letters on its tiles (the
// font is there before any window exists), not as bare tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/backend/sdl/sdl_picture.h"
#include "tests/support/test_paths.h"
#include "tests/support/wordgame_process.h"
#include "ui/look.h"

namespace wg {
namespace {

TEST(WordgameSplash, TheNameIsWrittenInLettersOnTheTiles) {
  test::TempDir dir;
  const auto picture = dir / "splash.png";
  // 1.5 s: faded in, before the hand-over to the main scene.
  const test::ProgramRun run =
      test::RunWordgame("--headless --frames 90 --window 540x960 --data " + test::ShippedDataDir().string() +
                        " --store " + (dir / "save.db").string() + " --screenshot " + picture.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("SplashScene"), std::string::npos) << run.output;
  const auto shot = SdlPicture::LoadPng(picture);
  ASSERT_TRUE(shot.has_value());
  // The letters' dark ink: no other part of the splash is near it.
  const Color ink = Look::kLightPalette.textOnPanel;
  int inked = 0;
  for (int y = 0; y < shot->height; ++y) {
    for (int x = 0; x < shot->width; ++x) {
      const Color c = shot->At(x, y);
      inked += std::fabs(c.r - ink.r) + std::fabs(c.g - ink.g) + std::fabs(c.b - ink.b) < 0.12f;
    }
  }
  EXPECT_GT(inked, 2000) << "the name's letters are missing";
}

}  // namespace
}  // namespace wg
