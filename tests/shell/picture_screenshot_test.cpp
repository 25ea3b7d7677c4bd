// The icon pictures on screen, driven by taps through the real shell: the top bar's coin, energy and
// settings at home and its home button in a level show their pictures' own colours on the drawn frame, and
// the level end's chest and its reward row are pictures; the frames are saved for a person to look at
// (group "pictures").
#include "engine/platform/clock.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/screens/level_end_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/assets/picture_names.h"
#include "wordsearch/view/word_search_game_view_model.h"

namespace wg::test {
namespace {

class PictureScreenshotTest : public ShellTest {
 protected:
  void Shoot(const std::string& name) {
    EXPECT_TRUE(SaveAtBothSizes(host, "pictures", name));
    EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{}) << name;
  }
  // The drawn frame's colour at a point of a node (fractions of its rectangle from its bottom left), at
  // 1080 × 1920, where one canvas unit is one pixel.
  Color DrawnAt(const Bitmap& frame, const std::string& node, Vector2 at) {
    const Node* n = Node::Find(node);
    if (n == nullptr) {
      ADD_FAILURE() << node << " is not on screen";
      return {};
    }
    const Rect r = CanvasRectOf(*n);
    const float x = r.x + r.width * at.x + Engine::kCanvasWidth / 2;
    const float y = Engine::kCanvasHeight / 2 - (r.y + r.height * at.y);
    return frame.At(static_cast<int>(x), static_cast<int>(y));
  }
  static void ExpectNear(Color got, uint32_t hex, const std::string& what) {
    const Color want = Color::Hex(hex);
    EXPECT_NEAR(got.r, want.r, 0.1f) << what;
    EXPECT_NEAR(got.g, want.g, 0.1f) << what;
    EXPECT_NEAR(got.b, want.b, 0.1f) << what;
  }
  ScopedFixedClock clock{1'800'000'000'000};
};

TEST_F(PictureScreenshotTest, TheTopBarShowsItsPicturesAtHomeAndInALevel) {
  LaunchPastConsent();
  host.StepSeconds(1);
  const Bitmap home = host.Screenshot(1080, 1920);
  // The coin's gold and a grey tooth of the gear, as drawn over the bar.
  const Node* coin = Node::Find("GoldBar")->FindChild("Icon");
  ASSERT_EQ(coin->GetComponent<Image>()->GetSprite()->name, Pictures::kCoin);
  const Color gold = DrawnAt(home, "GoldBar", {55.0f / 300, 0.5f});
  EXPECT_GT(gold.r, 0.85f);
  EXPECT_GT(gold.r - gold.b, 0.4f);
  EXPECT_GT(gold.g - gold.b, 0.2f);
  ExpectNear(DrawnAt(home, "Gear", {0.5f, 0.9f}), 0x66757F, "gear");
  EXPECT_EQ(Node::Find("Gear")->GetComponent<Image>()->GetSprite()->name, Pictures::kSettings);
  Shoot("top_bar_home");

  TapNode("LevelButton");
  host.StepSeconds(2);
  ASSERT_NE(GameScreenViewModel::Instance()->WordSearch(), nullptr);
  ASSERT_TRUE(Node::Find("HomeButton")->ActiveInHierarchy());
  EXPECT_EQ(Node::Find("House")->GetComponent<Image>()->GetSprite()->name, Pictures::kHome);
  const Bitmap level = host.Screenshot(1080, 1920);
  ExpectNear(DrawnAt(level, "House", {110.0f / 256, 91.0f / 256}), 0xFFE8B6, "the house's wall");
  Shoot("top_bar_level");
}

TEST_F(PictureScreenshotTest, TheLevelEndsChestAndItsRewardRowArePictures) {
  LaunchPastConsent();
  TapNode("LevelButton");
  host.StepSeconds(2);
  // The chapter chest comes at the fourth level's end.
  LevelEndViewModel* end = nullptr;
  for (int level = 1; level <= 4; ++level) {
    GameScreenViewModel::Instance()->WordSearch()->CheatWinLevel();
    Node* node = nullptr;
    for (int frame = 0; frame < 600 && (node = Node::Find("LevelEndScreen")) == nullptr; ++frame) host.StepFrames(1);
    ASSERT_NE(node, nullptr);
    host.StepFrames(3);
    if (Network().ShowingAd()) Network().CloseShowingAd();
    end = node->GetComponent<LevelEndViewModel>();
    if (level == 4) break;
    host.StepSeconds(1.5f);
    TapNode("LevelEndLevelButton");
    host.StepSeconds(2);
  }
  ASSERT_NE(end, nullptr);
  host.StepSeconds(1.0f);  // the chest, before it opens
  ASSERT_TRUE(end->chestImage->ActiveInHierarchy());
  EXPECT_EQ(end->chestImage->FindChild("Picture")->GetComponent<Image>()->GetSprite()->name, Pictures::kChest);
  Shoot("level_end_chest");
  host.StepSeconds(5.8f);  // the items out of the chest, in their row
  Shoot("level_end_reward_row");
}

}  // namespace
}  // namespace wg::test
