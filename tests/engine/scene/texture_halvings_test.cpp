// Halved copies of a picture: alpha-weighted means (a transparent pixel cannot darken an edge), odd sizes
// round up, and a texture asked for them keeps halving down to the smallest size.
#include <gtest/gtest.h>

#include "engine/scene/texture.h"

namespace wg {
namespace {

TEST(TextureHalvings, ATransparentPixelAddsNoColourAndOddSizesRoundUp) {
  Bitmap edge(2, 2);
  edge.Set(0, 0, Color(1, 0, 0, 1));
  edge.Set(1, 0, Color(1, 0, 0, 1));
  edge.Set(0, 1, Color(1, 0, 0, 1));
  edge.Set(1, 1, Color(0, 0, 0, 0));  // transparent black, as an edge of a rasterised picture
  const Bitmap half = edge.Halved();
  ASSERT_EQ(half.width, 1);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.rgba[0], 255);
  EXPECT_EQ(half.rgba[1], 0);
  EXPECT_EQ(half.rgba[3], 191);  // three of four covered

  Bitmap odd(3, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 3; ++x) odd.Set(x, y, Color(0, 0, 1, 1));
  }
  const Bitmap oddHalf = odd.Halved();
  EXPECT_EQ(oddHalf.width, 2);
  EXPECT_EQ(oddHalf.height, 3);
  EXPECT_EQ(oddHalf.At(1, 2).b, 1.0f);  // the last column and row are their own
  EXPECT_EQ(oddHalf.At(1, 2).a, 1.0f);

  Bitmap clear(2, 2);
  EXPECT_EQ(clear.Halved().rgba, std::vector<uint8_t>({0, 0, 0, 0}));
}

TEST(TextureHalvings, APictureHalvesDownToTheSmallestSizeAndOtherTexturesNot) {
  const Texture picture(Bitmap(256, 200), Texture::WithHalvings{});
  ASSERT_EQ(picture.Halvings().size(), 3u);  // 128 × 100, 64 × 50, 32 × 25; 16 × 13 would be under 16
  EXPECT_EQ(picture.Halvings()[0].width, 128);
  EXPECT_EQ(picture.Halvings()[2].width, 32);
  EXPECT_EQ(picture.Halvings()[2].height, 25);
  EXPECT_TRUE(Texture(Bitmap(256, 256)).Halvings().empty());
  EXPECT_TRUE(Texture(Bitmap(20, 20), Texture::WithHalvings{}).Halvings().empty());
}

}  // namespace
}  // namespace wg
