// The level end's look, by finger through the whole shell: the stars a level earned pop in one after another
// (a hint used costs one), the chapter bar says what it counts, the chest's items land in their rows and count
// up, and a tap mid-sequence lands on the final state with the same account as waiting; pictures of each at
// both sizes.
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "tests/shell/reward_flight_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/reward/commodity_reward_view_model.h"

namespace wg::test {
namespace {

constexpr int64_t kStart = 1'800'000'000'000;
const char* const kGroup = "level_end_look";

class LevelEndLookTest : public RewardFlightFixture {
 protected:
  void Shoot(const std::string& name) {
    EXPECT_TRUE(SaveAtBothSizes(host, kGroup, name));
    EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{}) << name;
  }
  // A fresh player moved on to `level`, in it by the play button.
  void EnterLevel(int level) {
    ClearSaved();
    Random::SeedAll(19);
    LaunchPastConsent();
    ASSERT_EQ(services->account->MoveToLevel(level), StoreResult::OK);
    PlayFromHome();
    ASSERT_NE(Level(), nullptr);
  }
  void UseHints(int hints) {
    for (int i = 0; i < hints; ++i) {
      TapNode("BOOST_HINT");
      host.StepSeconds(0.5f);
    }
  }
  ScopedFixedClock clock{kStart};
};

TEST_F(LevelEndLookTest, TheStarsCountTheHintsUsedAndPopInOneAfterAnother) {
  for (const int hints : {0, 1, 2}) {
    SCOPED_TRACE(std::to_string(hints) + " hints");
    EnterLevel(3);
    UseHints(hints);
    LevelEndViewModel* end = WinByFinger();
    ASSERT_NE(end, nullptr);
    const int expected = 3 - hints;
    // Frame by frame: none at first, then one more at a time, never back.
    std::vector<int> shown;
    for (int frame = 0; frame < 2 * 60; ++frame) {
      host.StepFrames(1);
      if (shown.empty() || shown.back() != end->stars.Shown()) shown.push_back(end->stars.Shown());
    }
    std::vector<int> oneByOne;
    for (int i = 0; i <= expected; ++i) oneByOne.push_back(i);
    EXPECT_EQ(shown, oneByOne);
    EXPECT_EQ(end->stars.Earned(), expected);
    // The bar says what it counts, and the chest it leads to stands at its end.
    EXPECT_TRUE(end->progressCaption->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(end->progressCaption->Text(), services->localization->GetLocalizedValue("Text_ChestProgress"));
    EXPECT_TRUE(end->barChest->ActiveInHierarchy());
    EXPECT_GT(end->barChest->LayoutPosition().x, end->progressFill->GetNode()->LayoutPosition().x);
    Shoot("win_stars_" + std::to_string(expected));
  }
}

TEST_F(LevelEndLookTest, WithReducedMotionTheStarsFadeInOneAfterAnotherWithoutABounce) {
  EnterLevel(3);
  ASSERT_EQ(services->settings->SetReduceMotion(true), StoreResult::OK);
  LevelEndViewModel* end = WinByFinger();
  ASSERT_NE(end, nullptr);
  std::vector<int> shown;
  for (int frame = 0; frame < 2 * 60; ++frame) {
    host.StepFrames(1);
    for (int i = 0; i < 3; ++i) {
      const Node* star = FindUnder(end->stars.Row(), "Star" + std::to_string(i));
      ASSERT_NE(star, nullptr);
      EXPECT_FLOAT_EQ(star->LocalScale().x, 1.0f) << "star " << i << " at frame " << frame;
    }
    if (shown.empty() || shown.back() != end->stars.Shown()) shown.push_back(end->stars.Shown());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(LevelEndLookTest, ALevelLostToTheClockShowsTheTimesUpBannerAndNoStar) {
  EnterLevel(13);  // a level against the clock per word
  host.StepSeconds(20);
  LevelEndViewModel* end = nullptr;
  for (int frame = 0; frame < 600 && (end = LevelEnd()) == nullptr; ++frame) host.StepFrames(1);
  ASSERT_NE(end, nullptr);
  if (Network().ShowingAd()) CloseTheAdvertisement();
  host.StepSeconds(2);
  EXPECT_EQ(end->gameStatus, GameStatus::LOSE);
  EXPECT_TRUE(end->failBanner->ActiveInHierarchy());
  EXPECT_FALSE(end->winBanner->ActiveInHierarchy());
  EXPECT_EQ(end->stars.Shown(), 0);
  EXPECT_TRUE(end->levelButtonGroup->GetNode()->ActiveInHierarchy());
  Shoot("loss");
}

TEST_F(LevelEndLookTest, ATapMidSequenceLandsOnTheChestsFinalStateAndPaysAndSavesTheSameAsWaiting) {
  std::string waited;
  for (const bool tap : {false, true}) {
    SCOPED_TRACE(tap ? "tapped" : "waited");
    ClearSaved();
    Random::SeedAll(19);
    LaunchPastConsent();
    OnlyItem("EpisodePrizeBox", CommodityType::COIN, 150);
    PlayToTheFourthLevel();
    const int coins = StoredCoins();
    LevelEndViewModel* end = WinByFinger();
    ASSERT_NE(end, nullptr);
    ASSERT_EQ(end->rewards.size(), 1u);
    if (tap) {
      host.StepSeconds(0.8f);  // the stars on their way in, the chest still shut
      EXPECT_LT(end->stars.Shown(), 3);
      EXPECT_FALSE(end->rewardRows.Root()->ActiveInHierarchy());
      TapAt({0, -800});  // on the dim, below everything
      host.StepFrames(1);
    } else {
      host.StepSeconds(1.45f);
      Shoot("win_chest");
      host.StepSeconds(5.8f);  // the whole sequence, and the three seconds before collect
      Shoot("win_chest_items");
    }
    // Either way: every star in, the item in its row with its amount counted up, collect ready beside watch.
    EXPECT_EQ(end->stars.Shown(), 3);
    EXPECT_EQ(end->progressText->Text(), "4 / 4");
    EXPECT_TRUE(end->chapterTitle->GetNode()->ActiveInHierarchy());
    ASSERT_EQ(end->rewardViewModels.size(), 1u);
    const Vector2 icon = end->rewardViewModels[0]->GetNode()->LayoutPosition();
    EXPECT_NEAR(icon.x, end->rewardRows.IconSpot(0).x, 1);
    EXPECT_NEAR(icon.y, end->rewardRows.IconSpot(0).y, 1);
    ASSERT_EQ(end->rewardRows.Counts().size(), 1u);
    EXPECT_EQ(end->rewardRows.Counts()[0]->Text(), "+150");
    EXPECT_TRUE(end->watchButton->GetNode()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(end->collectButton->Alpha(), 1.0f);
    EXPECT_EQ(StoredCoins(), coins + 150);
    TapNode("CollectButton");
    host.StepFrames(2);
    if (tap) {
      TapAt({0, -800});  // the play button's wait too
      host.StepFrames(1);
      EXPECT_FLOAT_EQ(end->levelButtonGroup->Alpha(), 1.0f);
    } else {
      host.StepSeconds(1.5f);
    }
    ASSERT_TRUE(end->levelButtonGroup->GetNode()->ActiveInHierarchy());
    host.StepSeconds(1.5f);
    EXPECT_EQ(CoinBar().ShownCoins(), coins + 150);
    // The row still says what came once its icon has flown to the bar.
    EXPECT_EQ(end->rewardRows.Counts()[0]->Text(), "+150");
    if (!tap) Shoot("win_chest_collected");
    const std::string account = Account();
    if (tap) {
      EXPECT_EQ(account, waited);
    } else {
      waited = account;
    }
    TapNode("LevelEndLevelButton");
    host.StepSeconds(3);
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(services->account->Level(), 5);
    EXPECT_EQ(Account(), waited);
  }
}

}  // namespace
}  // namespace wg::test
