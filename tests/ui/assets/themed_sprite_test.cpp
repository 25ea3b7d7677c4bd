// A picture drawn in code that differs by theme (the panel face, the buttons' rims) comes out in the theme
// current when it is asked for, and each theme's copy is kept apart: one painted in the light does not linger
// in the dark, nor the other way round. Pictures that do not differ are shared by both.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_host.h"
#include "tests/support/test_paths.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/sprite_painter.h"
#include "ui/look.h"

namespace wg {
namespace {

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class ThemedSprite : public ::testing::Test {
 protected:
  void TearDown() override { Look::SetTheme(Look::Theme::Light); }
  HeadlessHost host;
  AssetBundleService* bundle = host.Root().AddChild("Assets")->AddComponent<AssetBundleService>(
      AssetBundleService::ArchivePath(test::ShippedDataDir()));
};

TEST_F(ThemedSprite, APictureAskedForInTheLightThenInTheDarkIsPaintedForEach) {
  ASSERT_TRUE(bundle->LoadNow()) << bundle->LoadError();
  const auto light = bundle->LoadSprite("Panel");
  Look::SetTheme(Look::Theme::Dark);
  const auto dark = bundle->LoadSprite("Panel");
  ASSERT_NE(light, nullptr);
  ASSERT_NE(dark, nullptr);
  EXPECT_NE(light, dark);
  // The face's middle: white in the light, the dark panel in the dark.
  EXPECT_GT(Luminance(light->texture->Pixels().At(64, 64)), 0.9f);
  EXPECT_LT(Luminance(dark->texture->Pixels().At(64, 64)), 0.25f);
  EXPECT_EQ(bundle->LoadSprite("Panel"), dark);  // kept, not painted again
  Look::SetTheme(Look::Theme::Light);
  EXPECT_EQ(bundle->LoadSprite("Panel"), light);
}

TEST_F(ThemedSprite, TheButtonsKeepTheirFacesAndDarkenOnlyTheirRimsWhileOtherPicturesAreShared) {
  for (const char* name : {"Button_Green", "Button_Orange", "Button_Blue"}) {
    SCOPED_TRACE(name);
    const auto light = SpritePainter::Paint(name, Look::Theme::Light);
    const auto dark = SpritePainter::Paint(name, Look::Theme::Dark);
    ASSERT_TRUE(light && dark);
    EXPECT_EQ(light->At(64, 64), dark->At(64, 64));  // the face's hue
    // The rim shows below the face.
    const Color lightRim = light->At(64, 121), darkRim = dark->At(64, 121);
    EXPECT_NEAR(darkRim.r, lightRim.r * 0.9f, 2 / 255.0f);
    EXPECT_NEAR(darkRim.g, lightRim.g * 0.9f, 2 / 255.0f);
    EXPECT_NEAR(darkRim.b, lightRim.b * 0.9f, 2 / 255.0f);
  }
  ASSERT_TRUE(bundle->LoadNow()) << bundle->LoadError();
  const auto lightCoin = bundle->LoadSprite("Coin-Icon");
  Look::SetTheme(Look::Theme::Dark);
  EXPECT_EQ(bundle->LoadSprite("Coin-Icon"), lightCoin);
  EXPECT_FALSE(SpritePainter::IsThemed("Coin-Icon"));
}

}  // namespace
}  // namespace wg
