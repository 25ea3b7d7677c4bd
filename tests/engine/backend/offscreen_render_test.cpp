// Offscreen pictures: shapes and text land on the expected pixels; the gallery screenshot command works.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/headless/headless_host.h"
#include "engine/backend/sdl/sdl_picture.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/scene/widgets.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Renders small scenes without a window and compares single pixels of the resulting bitmaps with
// expected colours. The comparison allows a tolerance on red, green and blue and ignores alpha.
// Scenes are built under the root of a HeadlessHost, whose canvas is 1080 x 1920 unless a size is
// given, and Screenshot scales that canvas into the picture asked for. The gallery tests instead
// run the game program as a separate process and judge its exit code and the PNG it writes.
bool Near(Color c, Color expected, float tolerance = 0.06f) {
  return std::abs(c.r - expected.r) < tolerance && std::abs(c.g - expected.g) < tolerance &&
         std::abs(c.b - expected.b) < tolerance;
}

TEST(OffscreenRender, AnImageAndALabelAtKnownPlacesHaveTheExpectedColours) {
  HeadlessHost host;
  ASSERT_TRUE(host.LoadDefaultFont(test::SourceDir() / "assets/fonts/Comfortaa-Bold.ttf"));
  host.GetEngine().SetClearColor(Colors::Black);
  Node* red = host.Root().AddChild("Red");
  // With anchor and pivot both at (0, 1) the node hangs from the canvas' top-left corner: y grows
  // upwards in the scene, but downwards in the picture.
  red->SetAnchor({0, 1});
  red->SetPivot({0, 1});
  red->SetSize({200, 200});  // the canvas' top-left 200 × 200
  red->AddComponent<Image>(Color(1, 0, 0, 1));
  Node* half = red->AddChild("Half");
  half->SetSize({100, 100});
  // The group's alpha of 0.5 applies to the opaque blue image on the same node, so over red it
  // gives (0.5, 0, 0.5).
  half->AddComponent<CanvasGroup>(0.5f);
  half->AddComponent<Image>(Color(0, 0, 1, 1));
  Node* text = host.Root().AddChild("Text");
  text->SetLocalPosition({0, -400});
  text->SetSize({800, 200});
  text->AddComponent<Label>("WWWW", 160, Colors::White);

  const Bitmap picture = host.Screenshot(540, 960);  // half size
  ASSERT_EQ(picture.width, 540);
  EXPECT_TRUE(Near(picture.At(10, 10), Color(1, 0, 0)));
  // At half size the red square covers pixels 0 to 99 and the blue one, centred in it, 25 to 74.
  // This pixel is therefore in both, while (10, 10) is in the red alone and (150, 150) in neither.
  EXPECT_TRUE(Near(picture.At(50, 50), Color(0.5f, 0, 0.5f)));  // half blue over red
  EXPECT_TRUE(Near(picture.At(150, 150), Colors::Black));
  int white = 0, strayWhite = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!Near(picture.At(x, y), Colors::White, 0.2f)) continue;
      // The label's box in picture pixels. Its centre is 400 below the canvas' centre, at 960 +
      // 400 = 1360 from the top, or 680 at half size, and its 800 x 200 units become 400 x 100
      // pixels. White found elsewhere means the text is misplaced or spills out of its box.
      const bool inLabel = x >= 70 && x < 470 && y >= 630 && y < 730;
      (inLabel ? white : strayWhite)++;
    }
  }
  EXPECT_GT(white, 2000);  // four bold W's at 80 pixels
  EXPECT_EQ(strayWhite, 0);
}

// The window's canvas is 1920 high and takes the window's shape, whatever it is.
TEST(OffscreenRender, TheWindowsCanvasTakesTheWindowsShape) {
  struct Case {
    int width, height;
    float canvasWidth;
  };
  // The width is 1920 times the window's width over its height: 1080 x 2340 gives 886.15 and a
  // square window 1920. A window with no width falls back to 1080.
  for (const Case c : {Case{540, 960, 1080}, Case{1080, 2340, 886.15f}, Case{1536, 2048, 1440}, Case{900, 900, 1920},
                       Case{1280, 720, 3413.33f}, Case{2560, 1080, 4551.11f}, Case{0, 720, 1080}})
    EXPECT_NEAR(SdlWindow::CanvasWidthFor(c.width, c.height), c.canvasWidth, 0.01f) << c.width << " x " << c.height;
}

// A canvas of the picture's shape fills every pixel of it, the last column and row too; one of another shape
// is letterboxed.
TEST(OffscreenRender, ACanvasOfThePicturesShapeFillsItAndAnotherIsLetterboxed) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1366, 768}, std::pair{720, 1561}}) {
    HeadlessHost host({SdlWindow::CanvasWidthFor(width, height), Engine::kCanvasHeight});
    // Green lies behind the red fill, so a gap of one pixel at an edge would show.
    host.GetEngine().SetClearColor(Color(0, 1, 0));
    Node* fill = host.Root().AddChild("Fill");
    fill->Stretch();
    fill->AddComponent<Image>(Color(1, 0, 0));
    const Bitmap picture = host.Screenshot(width, height);
    // The last column and row are sampled because rounding of the scale would leave its gap there
    // first.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{width - 1, height / 2}, std::pair{width / 2, height - 1},
                               std::pair{width - 1, height - 1}})
      EXPECT_TRUE(Near(picture.At(x, y), Color(1, 0, 0))) << width << " x " << height << ", pixel " << x << "," << y;
  }
  HeadlessHost host;
  host.GetEngine().SetClearColor(Color(0, 1, 0));
  Node* fill = host.Root().AddChild("Fill");
  fill->Stretch();
  fill->AddComponent<Image>(Color(1, 0, 0));
  // The 1080 x 1920 canvas scaled to a height of 200 is 112.5 pixels wide and centred, from about
  // x = 144 to 256. So x = 200 lies inside it and x = 5 in the bar beside it.
  const Bitmap wide = host.Screenshot(400, 200);
  EXPECT_TRUE(Near(wide.At(200, 100), Color(1, 0, 0)));
  EXPECT_FALSE(Near(wide.At(5, 100), Color(1, 0, 0)));  // outside the canvas
}

// A dim layer sized for any aspect ratio reaches far past the canvas; it must still cover all of it.
TEST(OffscreenRender, ALayerMuchLargerThanTheCanvasCoversItAtEverySize) {
  for (const Vector2 size : {Vector2{3000, 4000}, Vector2{20000, 30000}}) {
    HeadlessHost host;
    host.GetEngine().SetClearColor(Colors::White);
    Node* dim = host.Root().AddChild("Dim");
    dim->SetSize(size);
    // Half-transparent black over white gives mid grey; a spot the layer failed to cover would
    // stay white.
    dim->AddComponent<Image>(Color(0, 0, 0, 0.5f));
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
      const Bitmap picture = host.Screenshot(width, height);
      ASSERT_EQ(picture.width, width);
      // Points close to the corners, the centre and one off-centre point, so that a layer drawn in
      // part or shifted is noticed.
      for (const auto& [x, y] : {std::pair{2, 2}, std::pair{width / 2, height / 2}, std::pair{width - 3, height - 3},
                                 std::pair{width - 3, 2}, std::pair{2, height - 3}, std::pair{width / 5, height / 9}}) {
        EXPECT_TRUE(Near(picture.At(x, y), Color(0.5f, 0.5f, 0.5f)))
            << size.x << " x " << size.y << " at " << width << " x " << height << ", pixel " << x << "," << y;
      }
    }
  }
}

TEST(GalleryScreenshot, TheCommandWritesAPictureOfTheGallery) {
  test::TempDir dir;
  const auto png = dir / "gallery.png";
  const std::string command = std::string(WG_WORDGAME_PATH) + " gallery --headless --frames 10 --screenshot " +
                              png.string() + " --data " + test::ShippedDataDir().string() + " > /dev/null 2>&1";
  // Asserted and not merely expected, because after a failed run there may be no picture for the
  // next steps to read.
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto picture = SdlPicture::LoadPng(png);
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width, 540);
  ASSERT_EQ(picture->height, 960);
  // Near-white section panels, the orange sound buttons, and the gold coin of the atlas row.
  const Color panel = picture->At(500, 200);
  EXPECT_TRUE(Near(panel, Colors::White, 0.1f)) << panel.r << " " << panel.g << " " << panel.b;
  const Color sound = picture->At(40, 756);
  EXPECT_TRUE(Near(sound, Color::Hex(0xFFB74D), 0.08f)) << sound.r << " " << sound.g << " " << sound.b;
  const Color coin = picture->At(177, 84);
  // The coin is tested by the character of gold, strong red with clearly less blue, and not by one
  // exact colour.
  EXPECT_GT(coin.r, 0.85f);
  EXPECT_GT(coin.r - coin.b, 0.3f);
}

TEST(GalleryScreenshot, ABadWindowSizeIsRefused) {
  const std::string command = std::string(WG_WORDGAME_PATH) + " --headless --window 12 > /dev/null 2>&1";
  // "12" gives no width and height pair; the program must end with an error code and not start
  // with a size of its own choice.
  EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace wg
