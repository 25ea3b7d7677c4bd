// Pictures from the archive's bytes: the backend's decoder turns PNG bytes into the same pixels and refuses
// what is not a PNG; a picture drawn much smaller than it is samples its halved copies, so fine detail
// averages out instead of breaking into the nearest pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <tuple>

#include "engine/backend/headless/headless_host.h"
#include "engine/backend/sdl/sdl_picture.h"
#include "engine/scene/widgets.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Opaque columns, black and white in turn, with a transparent border row to show alpha survives.
Bitmap Stripes(int size) {
  Bitmap b(size, size);
  for (int y = 1; y < size; ++y) {
    for (int x = 0; x < size; ++x) b.Set(x, y, x % 2 == 0 ? Colors::Black : Colors::White);
  }
  return b;
}

TEST(PictureDecoding, PngBytesDecodeToTheirPixelsAndOtherBytesToNothing) {
  HeadlessHost host;  // installs the backend's decoders
  const Bitmap original = Stripes(32);
  test::TempDir dir;
  ASSERT_TRUE(SdlPicture::SavePng(original, dir / "s.png"));
  std::ifstream in(dir / "s.png", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto decoded = Bitmap::Decode(bytes);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 32);
  EXPECT_EQ(decoded->rgba, original.rgba);

  EXPECT_FALSE(Bitmap::Decode({}).has_value());
  EXPECT_FALSE(Bitmap::Decode({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}).has_value());
  std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  EXPECT_FALSE(Bitmap::Decode(cut).has_value());
}

TEST(PictureDecoding, APictureDrawnSmallSamplesItsHalvingsAndDrawnFullSizeItsOwnPixels) {
  HeadlessHost host;
  host.GetEngine().SetClearColor(Color(1, 0, 0));
  const auto sprite = MakeSprite("Stripes", std::make_shared<Texture>(Stripes(256), Texture::WithHalvings{}));
  Node* node = host.Root().AddChild("Picture");
  node->SetSize({256, 256});
  node->AddComponent<Image>()->SetSprite(sprite);

  // 256 units at full scale: one pixel a column, black and white side by side.
  const Bitmap full = host.Screenshot(1080, 1920);
  const Color a = full.At(540, 960), b = full.At(541, 960);
  EXPECT_GT(std::abs(a.r - b.r), 0.8f);

  // A quarter of its size: every pixel the grey of the stripes' mean, at both screen sizes.
  node->SetSize({64, 64});
  for (const auto& [width, height, scale] : {std::tuple{1080, 1920, 1.0f}, std::tuple{540, 960, 0.5f}}) {
    SCOPED_TRACE(width);
    const Bitmap small = host.Screenshot(width, height);
    const int half = static_cast<int>(64 * scale / 2);
    for (int dx = -half + 2; dx < half - 2; dx += 3) {
      const Color c = small.At(width / 2 + dx, height / 2);
      EXPECT_NEAR(c.r, 0.5f, 0.1f) << dx;
      EXPECT_NEAR(c.g, c.r, 0.02f) << dx;  // grey, not the red behind it
    }
  }
}

}  // namespace
}  // namespace wg
