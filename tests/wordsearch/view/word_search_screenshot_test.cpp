// Offscreen pictures of a level in progress: the found word's translucent line, the drag line, the timer, the
// board and the backdrop have their colours where they are drawn; and the panels never overlap on any board size.
#include <filesystem>
#include <map>

#include "engine/backend/sdl/sdl_picture.h"
#include "tests/wordsearch/view/word_search_view_fixture.h"
#include "wordsearch/model/puzzle_generator_manager.h"
#include "wordsearch/view/main_words_view_model.h"
#include "wordsearch/view/timer_view_model.h"
#include "wordsearch/view/word_search_look.h"
#include "wordsearch/view/word_view_model.h"

namespace wg::test {
namespace {

using WordSearchPicture = WordSearchViewTest;

// Where a layout point lands in a picture of the whole canvas.
struct PictureScale {
  int width;
  int height;
  [[nodiscard]] Color At(const Bitmap& picture, Vector2 layout) const {
    const float k = static_cast<float>(width) / Engine::kCanvasWidth;
    return picture.At(static_cast<int>((layout.x + Engine::kCanvasWidth / 2) * k),
                      static_cast<int>((Engine::kCanvasHeight / 2 - layout.y) * k));
  }
};

::testing::AssertionResult Close(Color seen, Color expected, float tolerance = 12 / 255.0f) {
  if (std::fabs(seen.r - expected.r) <= tolerance && std::fabs(seen.g - expected.g) <= tolerance &&
      std::fabs(seen.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "seen (" << seen.r * 255 << ", " << seen.g * 255 << ", " << seen.b * 255
                                       << ") expected (" << expected.r * 255 << ", " << expected.g * 255 << ", "
                                       << expected.b * 255 << ")";
}

Color Over(Color top, Color below) {
  return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
          top.b * top.a + below.b * (1 - top.a), 1};
}

std::filesystem::path PictureFolder() {
  auto folder = std::filesystem::temp_directory_path() / "wordgame_screenshots";
  std::filesystem::create_directories(folder);
  return folder;
}

TEST_F(WordSearchPicture, ALevelInProgressShowsTheFoundLineTheDragLineAndTheTimerInTheirColours) {
  host.GetEngine().SetClearColor(WordSearchLook::kBackdropBottom);
  Play(MakeLevel(GameMode::TIME_PER_LEVEL, 7, StarWords()));
  DragWord(*controller->GamePlayModel()->HasThisWord("xghi"));
  host.StepSeconds(1.0f);
  Drag(Centre(Tile(3, 3)), Centre(Tile(3, 6)), false);  // a drag in progress, down
  screen->popupOpen = true;
  host.StepSeconds(0.5f);

  for (const PictureScale scale : {PictureScale{540, 960}, PictureScale{1080, 1920}}) {
    SCOPED_TRACE(scale.width);
    const Bitmap picture = host.Screenshot(scale.width, scale.height);
    ASSERT_EQ(picture.width, scale.width);
    EXPECT_TRUE(
        SdlPicture::SavePng(picture, PictureFolder() / ("level_in_progress_" + std::to_string(scale.width) + ".png")));
    // Between two letters of the found word: the first colour at 0.6 over the white board.
    const Vector2 foundGap = (Centre(Tile(4, 3)) + Centre(Tile(5, 3))) / 2;
    EXPECT_TRUE(Close(scale.At(picture, foundGap), Over(Color::Bytes(0, 143, 255).WithAlpha(0.6f), Colors::White)));
    // Between two letters of the drag: the second colour, opaque.
    const Vector2 dragGap = (Centre(Tile(3, 4)) + Centre(Tile(3, 5))) / 2;
    EXPECT_TRUE(Close(scale.At(picture, dragGap), Color::Bytes(255, 222, 23)));
    // A cell away from every word: the white board.
    EXPECT_TRUE(
        Close(scale.At(picture, (Centre(Tile(5, 0)) + Centre(Tile(6, 1))) / 2 + Vector2{0, 30}), Colors::White));
    // The clock of the timer, above the board's top-right corner.
    const Node* clock = controller->Timer()->clockImage->GetNode();
    EXPECT_TRUE(
        Close(scale.At(picture, clock->LayoutPosition() + Vector2{-14, -14}), TimerViewModel::NORMAL_TIME_COLOR));
    // The backdrop below the board.
    EXPECT_TRUE(Close(scale.At(picture, {-500, -930}), WordSearchLook::kBackdropBottom));
  }
}

// The word panel, the row above the board (timer, letters, butterfly bar) and the board stay apart on every
// board size, with the longest word lists the level table produces for that size.
TEST_F(WordSearchPicture, TheWordListTheTimerAndTheBoardNeverOverlapFromSixToFifteen) {
  std::map<int, std::unique_ptr<BaseGamePlayModel>> longest;
  for (int level = 1; level <= 400; level += 1) {
    auto model = services->generator->GenerateGamePlayBaseOnLevel(level);
    if (!model) continue;
    const int side = model->BoardSize().x;
    auto& kept = longest[side];
    if (!kept || model->GetMaxWordCount() > kept->GetMaxWordCount()) kept = std::move(model);
  }
  for (int side = 13; side <= 15; ++side) {
    // Beyond the table: as many long words as the board takes.
    std::vector<PlacedWord> words;
    words.reserve(static_cast<size_t>(side));
    for (int row = 0; row < side; ++row) words.push_back({std::string(10, static_cast<char>('a' + row % 26)), 0, row});
    longest[side] = MakeLevel(GameMode::TIME_PER_LEVEL, side, words);
  }
  ASSERT_TRUE(longest.count(6));
  for (auto& [side, model] : longest) {
    SCOPED_TRACE("board " + std::to_string(side));
    const int count = model->GetMaxWordCount();
    Play(std::move(model));
    host.StepSeconds(1.0f);
    const MainWordsViewModel& words = *controller->mainWordsViewModel;
    ASSERT_EQ(static_cast<int>(words.WordViewModels().size()), count);
    const float panelBottom = WordSearchLook::kWordPanelBottom;
    float lowest = 1e9f, highest = -1e9f;
    for (const WordViewModel* label : words.WordViewModels()) {
      const Node* n = label->GetNode();
      const Vector2 half = n->Size() / 2 * n->WorldMatrix().ScaleX();
      lowest = std::min(lowest, n->LayoutPosition().y - half.y);
      highest = std::max(highest, n->LayoutPosition().y + half.y);
      EXPECT_LE(std::fabs(n->LayoutPosition().x) + half.x, 510.0f) << label->WordText();
    }
    EXPECT_GE(lowest, panelBottom) << "font " << words.WordFontSize();
    EXPECT_LE(highest, WordSearchLook::kWordPanelTop);
    EXPECT_GE(words.WordFontSize(), MainWordsViewModel::kSmallestFont);
    // The row above the board sits between the board's top and the panel's bottom.
    const float boardTop = board->TopEdgeLayoutY();
    EXPECT_LT(boardTop + 16 + 84, panelBottom);
    {
      EXPECT_TRUE(
          SdlPicture::SavePng(host.Screenshot(540, 960), PictureFolder() / ("board_" + std::to_string(side) + ".png")));
    }
  }
}

}  // namespace
}  // namespace wg::test
