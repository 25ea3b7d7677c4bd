// Pictures of word-stack levels in the game screen, under the top bar and over the boost panel, at both
// sizes, with a check that the top bar, the word panel, the board and the boost panel keep apart.
#include <algorithm>
#include <filesystem>

#include "engine/platform/random.h"
#include "shell/screens/game_screen_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/boost/boost_view_model.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"
#include "wordstack/view/ws_main_word_item_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg::test {
namespace {

// A node's rectangle in layout units.
struct Box {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  void Add(const Node* node) {
    const Rect r = node->LocalRect();
    const Affine2D m = node->WorldMatrix();
    for (const Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y + r.height}}) {
      const Vector2 p = m.Apply(corner);
      left = std::min(left, p.x), right = std::max(right, p.x);
      bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
  }
};

class ShellWordStackPictureTest : public ShellTest {};

TEST_F(ShellWordStackPictureTest, LevelsUnderTheTopBarAndOverTheBoostPanelAtBothSizes) {
  LaunchPastConsent();
  Random::SeedAll(11);  // the same boards every run
  for (const int level : {1, 195}) {
    SCOPED_TRACE(level);
    ASSERT_EQ(services->account->MoveToWordStackLevel(level), StoreResult::OK);
    services->inventory->AdjustCommodity(CommodityType::BOOST_CLEAR, -100, "test", false);  // one price badge
    TapNode("WordStackButton");
    host.StepSeconds(4);
    auto* game = GameScreenViewModel::Instance()->WordStack();
    BoostViewModel* panel = GameScreenViewModel::Instance()->BoostPanel();
    ASSERT_TRUE(game && panel);
    EXPECT_TRUE(SaveAtBothSizes(host, "shell", "word_stack_" + std::to_string(level)));
    Box title, words, tiles, buttons;
    title.Add(Node::Find("Title"));  // the top bar's title, its lowest row
    for (WSMainWordItemViewModel* item : game->WordPanel()->Items()) words.Add(item->GetNode());
    for (WSLetterTileViewModel* tile : game->Board()->Tiles()) tiles.Add(tile->GetNode());
    float lastRight = -1e9f;
    for (BoostItemViewModel* item : panel->boostItemViewModels) {
      Box one;
      one.Add(item->GetNode());
      EXPECT_GE(one.left - lastRight, 24 * 0.9f) << "buttons too close";
      EXPECT_GE(one.top - one.bottom, 120 * 0.9f) << "button too small to touch";
      lastRight = one.right;
      buttons.Add(item->GetNode());
    }
    EXPECT_LE(words.top, title.bottom);
    EXPECT_GT(tiles.bottom, buttons.top);
    Box banner;  // the advertisement banner's band at the bottom, shown or not
    banner.Add(Node::Find("Banner"));
    EXPECT_GE(buttons.bottom, banner.top);
    EXPECT_GE(buttons.left, -540 + 48 * 0.9f);
    EXPECT_LE(buttons.right, 540 - 48 * 0.9f);
    TapNode("HomeButton");
    host.StepSeconds(1);
  }
}

}  // namespace
}  // namespace wg::test
