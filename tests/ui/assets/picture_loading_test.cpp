// The archive's pictures: every name the game uses (ui/assets/picture_names.h, read as the build's check
// reads it) decodes once into a full-size picture with its halvings and sits in the general atlas; a picture
// that cannot be decoded is logged and the drawn one stands in; the licence texts travel in the archive.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_host.h"
#include "engine/platform/log.h"
#include "tests/support/test_paths.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/picture_names.h"

namespace wg {
namespace {

std::vector<std::string> GameNames() {
  std::ifstream in(test::SourceDir() / "ui/assets/picture_names.h");
  // Each `inline constexpr std::string_view kName = "Picture-Name";`, read as the build's check reads it.
  const std::string marker = "std::string_view k";
  std::vector<std::string> names;
  for (std::string text; std::getline(in, text);) {
    if (text.find(marker) == std::string::npos) continue;
    const size_t open = text.find(" = \"");
    if (open == std::string::npos) continue;
    const size_t close = text.find('"', open + 4);
    if (close != std::string::npos) names.push_back(text.substr(open + 4, close - open - 4));
  }
  return names;
}

class PictureLoading : public ::testing::Test {
 protected:
  HeadlessHost host;  // installs the backend's picture decoder
  AssetBundleService* bundle = host.Root().AddChild("Assets")->AddComponent<AssetBundleService>(
      AssetBundleService::ArchivePath(test::ShippedDataDir()));
};

TEST_F(PictureLoading, EveryNameTheGameUsesIsADecodedPictureInTheGeneralAtlasDecodedOnce) {
  ASSERT_TRUE(bundle->LoadNow()) << bundle->LoadError();
  const std::vector<std::string> names = GameNames();
  ASSERT_GE(names.size(), 26u);
  LogCapture log;
  const auto atlas = bundle->GeneralAtlas();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto sprite = bundle->LoadSprite(name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->Width(), 256);  // the rasterised size, not a drawn 128
    EXPECT_EQ(sprite->texture->Height(), 256);
    EXPECT_EQ(sprite->texture->Halvings().size(), 4u);  // 128, 64, 32, 16
    EXPECT_EQ(atlas->GetSprite(name), sprite);
    EXPECT_EQ(bundle->LoadSprite(name), sprite);  // shared, not decoded again
    int opaque = 0, clear = 0;
    const auto& rgba = sprite->texture->Pixels().rgba;
    for (size_t i = 3; i < rgba.size(); i += 4) {
      opaque += rgba[i] > 200;
      clear += rgba[i] == 0;
    }
    EXPECT_GT(opaque, 256 * 256 / 10);
    EXPECT_GT(clear, 256);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // Drawn in code as before: the stars of the level and the buttons.
  EXPECT_EQ(atlas->GetSprite("popup_btn_89")->texture->Width(), 128);
  ASSERT_NE(atlas->GetSprite("Button_Green"), nullptr);
}

TEST_F(PictureLoading, ThePicturesShowTheirOwnColours) {
  ASSERT_TRUE(bundle->LoadNow());
  struct Case {
    std::string_view name;
    int x, y;
    Color expected;
  };
  const Case cases[] = {
      {Pictures::kCoin, 128, 128, Color::Hex(0xFFAC33)},     // gold
      {Pictures::kShuffle, 30, 128, Color::Hex(0x3B88C3)},   // the blue square
      {Pictures::kClear, 128, 200, Color::Hex(0xFFCC4D)},    // the flame's yellow heart
      {Pictures::kSettings, 128, 20, Color::Hex(0x66757F)},  // a grey tooth of the gear
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const Color got = bundle->LoadSprite(std::string(c.name))->texture->Pixels().At(c.x, c.y);
    EXPECT_NEAR(got.r, c.expected.r, 0.08f);
    EXPECT_NEAR(got.g, c.expected.g, 0.08f);
    EXPECT_NEAR(got.b, c.expected.b, 0.08f);
    EXPECT_GT(got.a, 0.95f);
  }
}

TEST_F(PictureLoading, APictureThatCannotBeDecodedIsLoggedAndTheDrawnOneStandsIn) {
  test::TempDir dir;
  const std::string index =
      "{\"entries\":[{\"name\":\"Coin-Icon\",\"kind\":\"picture\",\"offset\":0,\"size\":8},"
      "{\"name\":\"Gift-Icon\",\"kind\":\"picture\",\"offset\":8,\"size\":4}]}";
  dir.Write("pack", "WGPACK1\n" + index + "\n\x89PNG\r\n\x1a\njunk");
  auto* broken = host.Root().AddChild("Broken")->AddComponent<AssetBundleService>(dir / "pack");
  ASSERT_TRUE(broken->LoadNow());
  LogCapture log;
  const auto coin = broken->LoadSprite("Coin-Icon");
  ASSERT_NE(coin, nullptr);  // the coin drawn in code
  EXPECT_EQ(coin->texture->Width(), 128);
  EXPECT_EQ(broken->LoadSprite("Gift-Icon"), nullptr);  // nothing draws a gift
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Gift-Icon\" of the asset archive cannot be decoded"));
  EXPECT_EQ(broken->LoadSprite("Gift-Icon"), nullptr);
  EXPECT_EQ(broken->LoadSprite("Coin-Icon"), coin);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);  // each tried once
}

TEST_F(PictureLoading, TheLicencesOfThePicturesAndTheFontAreInTheArchive) {
  ASSERT_TRUE(bundle->LoadNow());
  EXPECT_NE(bundle->LoadText(AssetBundleService::kPicturesLicense).find("Attribution 4.0 International"),
            std::string::npos);
  EXPECT_NE(bundle->LoadText(AssetBundleService::kPicturesAttribution)
                .find("Twemoji 15.0.0 by Twitter, Inc and other contributors, licensed under CC BY 4.0"),
            std::string::npos);
  EXPECT_NE(bundle->LoadText(AssetBundleService::kFontLicense).find("SIL Open Font License"), std::string::npos);
  EXPECT_EQ(bundle->LoadText("NoSuchText"), "");
}

}  // namespace
}  // namespace wg
