// Pictures for a person to look at: the level-end screen with the chapter's chest and its items, and the
// rate-us popup, at both sizes, with a check that no label is wider than its own rectangle.
#include <filesystem>

#include "engine/platform/clock.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/screens/level_end_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "wordsearch/view/word_search_game_view_model.h"

namespace wg::test {
namespace {

class LevelEndScreenshotTest : public ShellTest {
 protected:
  void Shoot(const std::string& name) {
    EXPECT_TRUE(SaveAtBothSizes(host, "level_end", name));
    EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{}) << name;
  }
  LevelEndViewModel* EndLevel() {
    GameScreenViewModel::Instance()->WordSearch()->CheatWinLevel();
    Node* node = nullptr;
    for (int frame = 0; frame < 600 && (node = Node::Find("LevelEndScreen")) == nullptr; ++frame) host.StepFrames(1);
    host.StepFrames(3);
    if (Network().ShowingAd()) Network().CloseShowingAd();
    return node ? node->GetComponent<LevelEndViewModel>() : nullptr;
  }
  ScopedFixedClock clock{1'800'000'000'000};
};

TEST_F(LevelEndScreenshotTest, TheChapterChestWithItsItemsAndTheRateUsPopup) {
  LaunchPastConsent();
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
  host.StepSeconds(2);
  for (int level = 1; level <= 3; ++level) {
    ASSERT_NE(EndLevel(), nullptr);
    host.StepSeconds(1.5f);
    TapNode("LevelEndLevelButton");
    host.StepSeconds(2);
  }
  LevelEndViewModel* end = EndLevel();
  ASSERT_NE(end, nullptr);
  host.StepSeconds(1.0f);  // the chest, before it opens
  Shoot("level_end_chest");
  host.StepSeconds(5.8f);  // the items in the centre, watch and then collect
  Shoot("level_end_items");
  TapNode("CollectButton");
  host.StepSeconds(1.5f);
  Shoot("level_end_collected");

  Clock::Global().Advance(int64_t{48} * 60'000);
  services->flow->OfferRateUsAfterWin();
  host.StepSeconds(0.5f);
  Shoot("rate_us");
}

}  // namespace
}  // namespace wg::test
