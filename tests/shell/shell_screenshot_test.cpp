// Pictures of the shell for a person to look at (consent, home, a popup, a toast, a big level under the top
// bar), at both sizes, and a check that no label of the shell is wider than its own rectangle.
#include <filesystem>

#include "engine/scene/scene_walk.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "tests/wordsearch/view/word_search_view_fixture.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/main_words_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"

namespace wg::test {
namespace {

class ShellScreenshotTest : public ShellTest {
 protected:
  void Shoot(const std::string& name) {
    EXPECT_TRUE(SaveAtBothSizes(host, "shell", name));
    EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{}) << name;
  }
};

TEST_F(ShellScreenshotTest, ConsentHomePopupToastAndBigLevelsUnderTheTopBar) {
  Launch();
  host.StepSeconds(0.5f);
  Shoot("consent");
  AnswerConsent(true);
  host.StepSeconds(3);
  Shoot("home");
  Screens().OpenPopup(PopupType::POPUP_SETTING, {});
  host.StepSeconds(0.5f);
  Shoot("popup_settings");
  Popups().CloseTopPopup();
  Screens().OpenPopup(PopupType::POPUP_REWARD_ADS, PopupData{RewardItemModel(CommodityType::ENERGY, 2)});
  host.StepSeconds(0.5f);
  Shoot("popup_energy_offer");
  Popups().CloseTopPopup();
  host.StepSeconds(0.5f);
  TapNode("ChallengeButton");  // locked at level 1: its toast
  host.StepSeconds(0.5f);
  Shoot("toast_challenge_locked");
  host.StepSeconds(6);
  for (const int level : {150, 400}) {
    services->account->MoveToLevel(level);
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
    host.StepSeconds(3);
    auto* game = GameScreenViewModel::Instance()->WordSearch();
    ASSERT_NE(game, nullptr);
    const int side = game->boardViewModel->Width();
    Shoot("level_" + std::to_string(side) + "x" + std::to_string(side));
    Screens().MoveToScreen(ScreenType::SCREEN_HOME, {});
    host.StepSeconds(1);
  }
}

// A grown board of 16 × 16, made here so every letter is known, under the top bar in the real game screen.
TEST_F(ShellScreenshotTest, AGrownSixteenBoardSitsUnderTheTopBarWithoutTouchingIt) {
  LaunchPastConsent();
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
  host.StepSeconds(2);
  GameScreenViewModel* screen = GameScreenViewModel::Instance();
  WordSearchGameViewModel* game = screen->WordSearch();
  ASSERT_NE(game, nullptr);
  const std::vector<PlacedWord> words = {{"crossword", 0, 0, WordDirection::RIGHT},
                                         {"letters", 15, 0, WordDirection::BOTTOM},
                                         {"puzzle", 0, 15, WordDirection::TOP},
                                         {"grown", 4, 10, WordDirection::TOP_RIGHT},
                                         {"sixteen", 14, 15, WordDirection::LEFT}};
  game->StartGame(MakeLevel(GameMode::NORMAL, 16, words), screen, [](const LevelEndResult&) {});
  host.StepSeconds(3);
  ASSERT_EQ(game->boardViewModel->Width(), 16);
  Shoot("level_16x16_grown");

  // The word list, the board's top edge and its top row of tiles lie below every part of the bar.
  Node* bar = TopBarViewModel::Instance()->GetNode()->FindChild("Bar");
  float barBottom = Engine::kCanvasHeight / 2;
  for (const char* name : {"HomeButton", "EnergyBar", "GoldBar", "BonusWordButton", "Title"})
    barBottom = std::min(barBottom, CanvasRectOf(*bar->FindChild(name)).y);
  const Rect board = CanvasRectOf(*game->boardViewModel->BoardRect());
  EXPECT_LT(board.y + board.height, barBottom);
  const Rect list = CanvasRectOf(*game->mainWordsViewModel->GetNode()->FindChild("Wrapper"));
  EXPECT_LT(list.y + list.height, barBottom);
  const Rect corner = CanvasRectOf(*game->boardViewModel->GetBoardTileViewModelByPos(0, 0)->GetNode());
  EXPECT_LT(corner.y + corner.height, barBottom);
}

}  // namespace
}  // namespace wg::test
