// Pictures for a person to look at: the level-end screen with the chapter's chest and its items, and the
// rate-us popup, at both sizes, with a check that no label is wider than its own rectangle.
#include <filesystem>

#include "engine/platform/clock.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/screens/level_end_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "wordsearch/view/word_search_game_view_model.h"

namespace wg::test {
namespace {

std::filesystem::path PictureFolder() {
  auto folder = std::filesystem::temp_directory_path() / "wordgame_screenshots" / "level_end";
  std::filesystem::create_directories(folder);
  return folder;
}

// Every active unwrapped label that needs more width than its rectangle gives (its text would be cut).
std::vector<std::string> ClippedLabels(const Node& root) {
  std::vector<std::string> clipped;
  std::function<void(const Node&)> walk = [&](const Node& node) {
    if (!node.ActiveSelf()) return;
    if (const auto* label = node.GetComponent<Label>()) {
      if (!label->WordWrap() && !label->Text().empty() && node.Size().x > 0 &&
          label->PreferredWidth() > node.Size().x + 2)
        clipped.push_back(node.Name() + " \"" + label->Text() + "\"");
    }
    for (const auto& child : node.Children()) walk(*child);
  };
  walk(root);
  return clipped;
}

class LevelEndScreenshotTest : public ShellTest {
 protected:
  void Shoot(const std::string& name) {
    for (const int width : {540, 1080}) {
      EXPECT_TRUE(
          host.SaveScreenshot(PictureFolder() / (name + "_" + std::to_string(width) + ".png"), width, width * 16 / 9));
    }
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
  Launch();
  AnswerConsent(true);
  host.StepSeconds(3);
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

  Clock::Global().Advance(48 * 60'000);
  services->flow->OfferRateUsAfterWin();
  host.StepSeconds(0.5f);
  Shoot("rate_us");
}

}  // namespace
}  // namespace wg::test
