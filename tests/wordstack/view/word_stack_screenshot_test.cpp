// Offscreen pictures of a word-stack level at its start, mid-burst and with a wrapped nine-word panel, at
// both window sizes; the panel, the bubble and the board never reach into the top bar's or the boost
// panel's bands, nor into each other.
#include <filesystem>

#include "engine/backend/sdl/sdl_picture.h"
#include "engine/platform/random.h"
#include "engine/scene/widgets.h"
#include "tests/wordstack/view/word_stack_view_fixture.h"
#include "wordstack/view/word_stack_look.h"
#include "wordstack/view/ws_connecting_word_view_model.h"
#include "wordstack/view/ws_main_word_item_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg::test {
namespace {

using StackPicture = WordStackViewTest;

std::filesystem::path PictureFolder() {
  auto folder = std::filesystem::temp_directory_path() / "wordgame_screenshots";
  std::filesystem::create_directories(folder);
  return folder;
}

struct Band {
  float bottom;
  float top;
};

// The vertical extent, in layout units, of a node's rectangle.
Band Extent(const Node* node) {
  const Rect r = node->LocalRect();
  const Affine2D m = node->WorldMatrix();
  const float a = m.Apply({r.x, r.y}).y, b = m.Apply({r.x, r.y + r.height}).y;
  return {std::min(a, b), std::max(a, b)};
}

void ExpectLaidOutApart(WordStackGameViewModel& controller, WSLetterBoardViewModel& board) {
  Band tiles{1e9f, -1e9f};
  for (WSLetterTileViewModel* tile : board.Tiles()) {
    const Band e = Extent(tile->GetNode());
    tiles = {std::min(tiles.bottom, e.bottom), std::max(tiles.top, e.top)};
  }
  Band words{1e9f, -1e9f};
  for (WSMainWordItemViewModel* item : controller.WordPanel()->Items()) {
    const Band e = Extent(item->GetNode());
    words = {std::min(words.bottom, e.bottom), std::max(words.top, e.top)};
  }
  const Band bubble = Extent(controller.ConnectingWordViewModel()->GetNode());
  EXPECT_LE(words.top, WordStackLook::kTopBarBottom);
  EXPECT_LT(bubble.top, words.bottom);
  EXPECT_LT(tiles.top, bubble.bottom);
  EXPECT_GT(tiles.bottom, WordStackLook::kBoostPanelTop);
}

TEST_F(StackPicture, ALevelAtItsStartMidBurstAndWithAWrappedPanelKeepsClearOfTheBarsAndOfItself) {
  host.GetEngine().SetClearColor(Look::kLightPalette.backdropBottom);
  Random::SeedAll(11);  // the same boards every run
  struct Shot {
    int level;
    const char* name;
    bool burst;
  };
  for (const Shot shot : {Shot{1, "start", false}, Shot{27, "burst", true}, Shot{195, "nine_words", false}}) {
    SCOPED_TRACE(shot.name);
    controller->Leave();
    ASSERT_EQ(services->account->MoveToWordStackLevel(shot.level), StoreResult::OK);
    ASSERT_TRUE(StartAccountLevel());
    StepUntilPlayable();
    ExpectLaidOutApart(*controller, *board);
    if (shot.level == 195) {
      EXPECT_GT(controller->WordPanel()->Grid()->Rows().size(), 2u);
    }
    if (shot.burst) {
      const auto info = controller->Manager()->LetterBoardManager().CheatSolveOneWord();
      ASSERT_TRUE(info);
      DragCells(info->Positions.front(), info->Positions.back());
      host.StepSeconds(0.2f);
      ASSERT_EQ(board->State(), WSLetterBoardViewModel::PuzzleBoardState::DESTROY_GEMS);
    }
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
      const Bitmap picture = host.Screenshot(w, h);
      ASSERT_EQ(picture.width, w);
      const auto path = PictureFolder() / ("word_stack_" + std::string(shot.name) + "_" + std::to_string(w) + ".png");
      EXPECT_TRUE(SdlPicture::SavePng(picture, path));
      // A standing tile's face is drawn where the board says it is.
      ASSERT_FALSE(board->Tiles().empty());
      const WSLetterTileViewModel* floor = board->Tiles().front();
      // Near the face's left edge, clear of the letter.
      const Vector2 at = floor->Face()->GetNode()->WorldMatrix().Apply({-40, -30});
      const float k = static_cast<float>(w) / Engine::kCanvasWidth;
      const Color seen = picture.At(static_cast<int>((at.x + Engine::kCanvasWidth / 2) * k),
                                    static_cast<int>((Engine::kCanvasHeight / 2 - at.y) * k));
      EXPECT_NEAR(seen.r, floor->Face()->GetColor().r, 0.06f);
      EXPECT_NEAR(seen.b, floor->Face()->GetColor().b, 0.06f);
    }
  }
}

}  // namespace
}  // namespace wg::test
