// What the player waits on at a level end, by finger: an interstitial that is due comes before the sequence,
// so the chapter chest opens only once it has gone; and a tap right after the win skips to the next-level
// button (or the chest's choice), paying and saving exactly what the full wait would have.
#include <string>

#include "engine/platform/clock.h"
#include "services/ads/my_ads_manager.h"
#include "tests/shell/reward_flight_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/boost/boost_view_model.h"
#include "ui/reward/commodity_reward_view_model.h"

namespace wg::test {
namespace {

constexpr int64_t kStart = 1'800'000'000'000;

class LevelEndWaitTest : public RewardFlightFixture {
 protected:
  [[nodiscard]] size_t Played(const std::string& clip) const {
    const auto& started = const_cast<HeadlessHost&>(host).Audio().Started();
    return static_cast<size_t>(std::count(started.begin(), started.end(), clip));
  }
  static std::string BoxOpenClip() {
    return AudioDataReference::GetAudioData(AudioDataReference::AudioID::REWARD_BOX_OPEN).name;
  }
  ScopedFixedClock clock{kStart};
};

TEST_F(LevelEndWaitTest, AnInterstitialDueAtTheChapterEndShowsFirstAndTheChestOpensOnlyOnceItIsClosed) {
  LaunchPastConsent();
  PlayToTheFourthLevel();
  // Five minutes on: the next level end is due an interstitial.
  Clock::Global().Advance((MyAdsManager::kInterstitialGapSeconds + 1) * 1000);
  const size_t opened = Played(BoxOpenClip());
  FindAllButLast();
  FindTheLastWord();
  for (int frame = 0; frame < 600 && LevelEnd() == nullptr; ++frame) host.StepFrames(1);
  LevelEndViewModel* end = LevelEnd();
  ASSERT_NE(end, nullptr);
  ASSERT_FALSE(end->rewards.empty());
  host.StepFrames(3);
  ASSERT_TRUE(Network().ShowingAd().has_value());
  EXPECT_EQ(Network().ShowingAd()->format, AdFormat::INTERSTITIAL);
  // However long the player looks at it, the chest waits, shut, and nothing comes out.
  host.StepSeconds(8);
  EXPECT_EQ(Played(BoxOpenClip()), opened);
  EXPECT_FLOAT_EQ(end->chestGroup->Alpha(), 1.0f);
  EXPECT_TRUE(end->rewardViewModels.empty());
  EXPECT_FALSE(end->collectButton->GetNode()->ActiveSelf());
  CloseTheAdvertisement();
  // Then the sequence runs, and the chest opens with nothing over it.
  bool seenOpening = false;
  for (int frame = 0; frame < 4 * 60 && !seenOpening; ++frame) {
    host.StepFrames(1);
    if (Played(BoxOpenClip()) > opened) {
      seenOpening = true;
      EXPECT_FALSE(Network().ShowingAd().has_value());
    }
  }
  EXPECT_TRUE(seenOpening);
  host.StepSeconds(2);
  EXPECT_EQ(end->rewardViewModels.size(), end->rewards.size());
  EXPECT_FALSE(Network().ShowingAd().has_value());
}

TEST_F(LevelEndWaitTest, ATapRightAfterTheWinShowsTheNextLevelButtonAtOnceAndChangesNothingOfTheAccount) {
  std::string waited;
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "waited");
    ClearSaved();
    Random::SeedAll(19);
    LaunchPastConsent();
    PlayFromHome();
    FindAllButLast();
    FindTheLastWord();
    if (!skip) {
      host.StepSeconds(4.5f);  // the whole wait, from the last word to the button
    } else {
      TapAt({0, -200});  // anywhere, over the finished board
      host.StepFrames(2);
    }
    LevelEndViewModel* end = LevelEnd();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->IsSequenceDone());
    EXPECT_TRUE(end->levelButtonGroup->GetNode()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(end->levelButtonGroup->Alpha(), 1.0f);
    EXPECT_EQ(end->progressText->Text(), "1 / 4");
    // The level's views still leave, under the level end, within a second and a half of the tap.
    host.StepSeconds(1.5f);
    for (BoostItemViewModel* item : GameScreenViewModel::Instance()->BoostPanel()->boostItemViewModels)
      EXPECT_FALSE(item->GetNode()->ActiveSelf()) << EnumName(item->Type());
    const std::string account = Account();
    if (skip) {
      EXPECT_EQ(account, waited);
    } else {
      waited = account;
    }
    TapNode("LevelEndLevelButton");
    EXPECT_EQ(LevelEnd(), nullptr);
    host.StepSeconds(2.5f);
    ASSERT_NE(Level(), nullptr);
    EXPECT_FALSE(Level()->LevelEnded());
    EXPECT_EQ(services->account->Level(), 2);
    EXPECT_EQ(Account(), waited);
  }
}

TEST_F(LevelEndWaitTest, ATapRightAfterTheChapterIsWonPutsItsItemsInTheMiddleWithCollectWhichPaysTheSame) {
  LaunchPastConsent();
  OnlyItem("EpisodePrizeBox", CommodityType::COIN, 150);
  PlayToTheFourthLevel();
  FindAllButLast();
  const int coins = StoredCoins();
  FindTheLastWord();
  TapAt({300, 500});
  host.StepFrames(2);
  LevelEndViewModel* end = LevelEnd();
  ASSERT_NE(end, nullptr);
  ASSERT_EQ(end->rewardViewModels.size(), 1u);
  EXPECT_NEAR(end->rewardViewModels[0]->GetNode()->LayoutPosition().y, 0, 1);
  EXPECT_EQ(end->rewardViewModels[0]->quantityText->Text(), "x150");
  EXPECT_EQ(end->progressText->Text(), "4 / 4");
  ASSERT_TRUE(end->collectButton->GetNode()->ActiveInHierarchy());
  EXPECT_TRUE(end->collectButton->Interactable());
  EXPECT_EQ(StoredCoins(), coins + 150);
  EXPECT_EQ(CoinBar().ShownCoins(), coins);  // still held for its flight
  TapNode("CollectButton");
  host.StepSeconds(1.5f);
  EXPECT_EQ(CoinBar().ShownCoins(), coins + 150);
  EXPECT_EQ(StoredCoins(), coins + 150);
  ASSERT_TRUE(end->levelButtonGroup->GetNode()->ActiveInHierarchy());
  TapNode("LevelEndLevelButton");
  host.StepSeconds(3);
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(services->account->Level(), 5);
  EXPECT_FALSE(Level()->LevelEnded());
}

TEST_F(LevelEndWaitTest, ABoostFromTheChapterChestHasNoBarToFlyToAndSaysWhereItWent) {
  LaunchPastConsent();
  OnlyItem("EpisodePrizeBox", CommodityType::BOOST_CLEAR, 2);
  PlayToTheFourthLevel();
  FindAllButLast();
  const int clears = services->inventory->GetQuantity(CommodityType::BOOST_CLEAR);
  FindTheLastWord();
  TapAt({0, 0});
  host.StepFrames(2);
  LevelEndViewModel* end = LevelEnd();
  ASSERT_NE(end, nullptr);
  ASSERT_EQ(end->rewardViewModels.size(), 1u);
  CommodityRewardViewModel* icon = end->rewardViewModels[0];
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::BOOST_CLEAR), clears + 2);
  const int energy = TopBarViewModel::Instance()->energyBarViewModel->ShownEnergy();
  TapNode("CollectButton");
  host.StepSeconds(0.8f);
  ASSERT_TRUE(icon->keptText->GetNode()->ActiveInHierarchy());
  EXPECT_EQ(icon->keptText->Text(), services->localization->GetLocalizedValue("Text_RewardKept"));
  EXPECT_EQ(icon->quantityText->Text(), "x2");
  EXPECT_TRUE(SaveAtBothSizes(host, "level_end", "level_end_boost_kept"));
  EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{});
  host.StepSeconds(1.5f);
  EXPECT_TRUE(end->rewardViewModels.empty());
  EXPECT_EQ(Node::Find("Kept"), nullptr);                                             // gone once said
  EXPECT_EQ(TopBarViewModel::Instance()->energyBarViewModel->ShownEnergy(), energy);  // not into the energy bar
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::BOOST_CLEAR), clears + 2);
}

}  // namespace
}  // namespace wg::test
