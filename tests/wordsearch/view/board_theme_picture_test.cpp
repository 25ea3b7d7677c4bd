// A level in progress drawn in each theme: the board's face, a found word's line over it, the line being dragged
// and its selected letters, and the bubble of the selected word take that theme's colours where they are drawn.
// Pictures of both at both sizes.
#include <filesystem>
#include <string>

#include "engine/backend/sdl/sdl_picture.h"
#include "tests/wordsearch/view/word_search_view_fixture.h"
#include "ui/look.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/connecting_word_view_model.h"
#include "wordsearch/view/word_search_look.h"

namespace wg::test {
namespace {

Color Over(Color top, Color below) {
  return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
          top.b * top.a + below.b * (1 - top.a), 1};
}

::testing::AssertionResult Close(Color seen, Color expected, float tolerance = 12 / 255.0f) {
  if (std::fabs(seen.r - expected.r) <= tolerance && std::fabs(seen.g - expected.g) <= tolerance &&
      std::fabs(seen.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "seen (" << seen.r * 255 << ", " << seen.g * 255 << ", " << seen.b * 255
                                       << ") expected (" << expected.r * 255 << ", " << expected.g * 255 << ", "
                                       << expected.b * 255 << ")";
}

class BoardThemePicture : public WordSearchViewTest, public ::testing::WithParamInterface<Look::Theme> {
 protected:
  // The theme is set before the views are built, as a theme change rebuilds them.
  void SetUp() override {
    Look::SetTheme(GetParam());
    WordSearchViewTest::SetUp();
  }
  void TearDown() override { Look::SetTheme(Look::Theme::Light); }
};

TEST_P(BoardThemePicture, TheBoardItsLinesAndTheSelectedWordTakeTheThemesColours) {
  const WordSearchLook::BoardPalette& colors = WordSearchLook::BoardColorsOf(GetParam());
  const std::string theme = GetParam() == Look::Theme::Dark ? "dark" : "light";
  host.GetEngine().SetClearColor(Look::ColorsOf(GetParam()).backdropBottom);
  Play(MakeLevel(GameMode::TIME_PER_LEVEL, 7, StarWords()));
  DragWord(*controller->GamePlayModel()->HasThisWord("xghi"));
  host.StepSeconds(1.0f);
  Drag(Centre(Tile(3, 3)), Centre(Tile(3, 6)), false);  // a drag in progress, down
  screen->popupOpen = true;
  host.StepSeconds(0.5f);

  // Letters under the found line and under the finger take the colours that read on lines.
  EXPECT_EQ(Tile(5, 3)->LetterLabel()->GetColor(), colors.letterOnLine);
  EXPECT_EQ(Tile(3, 5)->LetterLabel()->GetColor(), colors.letterSelecting);
  EXPECT_EQ(Tile(5, 0)->LetterLabel()->GetColor(), colors.letter);
  EXPECT_EQ(controller->connectingWordViewModel->WordText()->GetColor(), colors.bubbleText);

  const Color face = colors.boardPanel;
  for (const int width : {540, 1080}) {
    SCOPED_TRACE(width);
    const int height = width * 16 / 9;
    const Bitmap picture = host.Screenshot(width, height);
    const auto folder = std::filesystem::temp_directory_path() / "wordgame_screenshots" / "theme-b";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(SdlPicture::SavePng(picture, folder / ("board_in_progress_" + theme + "_" + std::to_string(width) +
                                                       "x" + std::to_string(height) + ".png")));
    const float k = static_cast<float>(width) / Engine::kCanvasWidth;
    const auto at = [&](Vector2 layout) {
      return picture.At(static_cast<int>((layout.x + Engine::kCanvasWidth / 2) * k),
                        static_cast<int>((Engine::kCanvasHeight / 2 - layout.y) * k));
    };
    // Between two letters of the found word: its line over the board.
    EXPECT_TRUE(Close(at((Centre(Tile(4, 3)) + Centre(Tile(5, 3))) / 2),
                      Over(ConnectLineSpriteViewModel::GetFoundLineColor(0), face)));
    // Between two letters of the drag: the second colour, opaque.
    EXPECT_TRUE(Close(at((Centre(Tile(3, 4)) + Centre(Tile(3, 5))) / 2),
                      ConnectLineSpriteViewModel::GetConnectingLineColor(1)));
    // A cell away from every word: the board's face.
    EXPECT_TRUE(Close(at((Centre(Tile(5, 0)) + Centre(Tile(6, 1))) / 2 + Vector2{0, 30}), face));
  }
}

INSTANTIATE_TEST_SUITE_P(BothThemes, BoardThemePicture, ::testing::Values(Look::Theme::Light, Look::Theme::Dark),
                         [](const ::testing::TestParamInfo<Look::Theme>& named) {
                           return named.param == Look::Theme::Dark ? std::string("Dark") : std::string("Light");
                         });

}  // namespace
}  // namespace wg::test
