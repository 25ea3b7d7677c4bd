// The bonus-word popup through the popup manager: the payout already credited and saved when it opens, the
// bar from one short to full, collect or a doubling advertisement granted once, and the button's look.
#include "engine/platform/clock.h"
#include "features/views/popup_bonus_word_view_model.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "tests/shell/land_sound.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"

namespace wg::test {
namespace {

constexpr int64_t kStart = 1'800'000'000'000;

class BonusWordPopupTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LaunchPastConsent();
  }
  const BonusWordConfigModel& Config() { return services->config->ConfigDataModel().BONUS_WORD_CONFIG; }
  // The 20th bonus word as the game screen meets it: the account pays, then the popup celebrates.
  PopupBonusWordViewModel* TwentiethWord() {
    for (int i = 1; i < Config().WordQuantity; ++i) EXPECT_FALSE(services->account->UpdateBonusWordCount(1));
    coinsBefore = services->inventory->GetQuantity(CommodityType::COIN);
    auto paid = services->account->UpdateBonusWordCount(1);
    EXPECT_TRUE(paid.has_value());
    if (!paid) return nullptr;
    coinsAtOpen = services->inventory->GetQuantity(CommodityType::COIN);
    savedAtOpen = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();
    Screens().OpenPopup(PopupType::POPUP_BONUS_WORD, {*paid, true});
    return Popup();
  }
  PopupBonusWordViewModel* Popup() {
    return dynamic_cast<PopupBonusWordViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_BONUS_WORD));
  }

  ScopedFixedClock clock{kStart};
  int coinsBefore = 0;
  int coinsAtOpen = 0;
  std::map<std::string, MemoryKeyValueStore::Value, std::less<>> savedAtOpen;
};

TEST_F(BonusWordPopupTest, TheTwentiethWordIsCreditedAndSavedBeforeThePopupWhoseBarFillsAndEmptiesOnCollect) {
  PopupBonusWordViewModel* popup = TwentiethWord();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(coinsAtOpen, coinsBefore + 25);
  EXPECT_EQ(SentWithContext("bonus_word"), 1u);
  // What reached storage before the popup came already holds the coins and the emptied meter: a crash now
  // loses nothing.
  Quit();
  saved = savedAtOpen;
  const int coinsSaved = coinsAtOpen;
  Launch();
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::COIN), coinsSaved);
  EXPECT_EQ(services->account->BonusWordCount(), 0);
}

TEST_F(BonusWordPopupTest, TheBarGoesFromOneShortToFullAndCollectClosesItAtZero) {
  PopupBonusWordViewModel* popup = TwentiethWord();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->questProgressText->Text(), "19 / 20");
  EXPECT_FLOAT_EQ(popup->questProgressBar->FillAmount(), 0.95f);
  EXPECT_FALSE(popup->collectButton->GetNode()->ActiveSelf());
  const auto played = [this](const std::string& clip) {
    const std::vector<std::string>& started = host.Audio().Started();
    return std::count(started.begin(), started.end(), clip);
  };
  const auto chestsBefore = played("Reward_Box_Open");
  host.StepSeconds(1.3f);
  EXPECT_EQ(popup->questProgressText->Text(), "20 / 20");
  EXPECT_FLOAT_EQ(popup->questProgressBar->FillAmount(), 1.0f);
  EXPECT_EQ(played("Reward_Box_Open") - chestsBefore, 1);  // the payout's chest opens with its sound
  host.StepSeconds(4.5f);  // the icon in the centre, then collect fades in after the 3 s of the offer
  ASSERT_TRUE(popup->collectButton->GetNode()->ActiveSelf());
  EXPECT_TRUE(popup->watchButton->GetNode()->ActiveSelf());
  EXPECT_EQ(analytics->Named("ads_dailyquest_offer").size(), 1u);
  const int coins = services->inventory->GetQuantity(CommodityType::COIN);
  TapNode("BonusWordCollectButton");
  EXPECT_FALSE(popup->collectButton->Interactable());  // the finger reached it through the dark layer
  popup->OnClickCollect();                             // a second press changes nothing
  host.StepSeconds(1.2f);
  ASSERT_EQ(Popup(), popup);
  host.StepSeconds(0.2f);
  EXPECT_EQ(popup->questProgressText->Text(), "0 / 20");
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_GE(LandSounds(host), 1u);  // the coins landed in their bar
  // Collect only shows the reward the account already paid.
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::COIN), coins);
  EXPECT_EQ(analytics->Named("ads_dailyquest_watch").size(), 0u);
}

TEST_F(BonusWordPopupTest, WatchingPaysAnotherTwentyFiveOnceAndClosesTwoPointEightSecondsAfterTheGrant) {
  PopupBonusWordViewModel* popup = TwentiethWord();
  ASSERT_NE(popup, nullptr);
  host.StepSeconds(2.5f);
  ASSERT_TRUE(popup->watchButton->GetNode()->ActiveSelf());
  const int coins = services->inventory->GetQuantity(CommodityType::COIN);
  TapNode("BonusWordWatchButton");
  EXPECT_TRUE(popup->isRewardSelected);
  popup->OnClickWatchAds();  // a second press asks for nothing more
  EXPECT_EQ(analytics->Named("ads_dailyquest_watch").size(), 1u);
  host.StepSeconds(5.5f);  // the countdown of the simulated advertisement
  ASSERT_TRUE(Network().ShowingAd().has_value());
  Network().CloseShowingAd();
  host.StepFrames(2);
  EXPECT_EQ(popup->RewardAdsState(), LevelEndRewardAdsState::REWARD_ADDED);
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::COIN), coins + 25);
  EXPECT_EQ(SentWithContext("dailyquest_ads"), 1u);
  popup->OnClickCollect();  // collect after the grant pays nothing and closes nothing sooner
  host.StepSeconds(2.7f);
  EXPECT_EQ(Popup(), popup);
  host.StepSeconds(0.2f);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::COIN), coins + 25);
  EXPECT_EQ(SentWithContext("dailyquest_ads"), 1u);
  EXPECT_EQ(analytics->Named("ads_dailyquest_offer").size(), 1u);
  EXPECT_EQ(analytics->Named("ads_dailyquest_watch").size(), 1u);
  // Both carry the word-search level less one and the payout, as the daily quest's do.
  for (const char* name : {"ads_dailyquest_offer", "ads_dailyquest_watch"}) {
    const AnalyticsEvent event = analytics->Named(name)[0];
    ASSERT_TRUE(event.Find("level") && event.Find("type") && event.Find("quantity")) << name;
    EXPECT_EQ(std::get<int32_t>(*event.Find("level")), services->account->Level() - 1) << name;
    EXPECT_EQ(std::get<std::string>(*event.Find("type")), "COIN") << name;
    EXPECT_EQ(std::get<int32_t>(*event.Find("quantity")), 25) << name;
  }
}

TEST_F(BonusWordPopupTest, TheButtonOpensAnEmptyGridWithoutButtonsAndItsRingFollowsTheCount) {
  TopBarViewModel* bar = TopBarViewModel::Instance();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->bonusWordRing->FillAmount(), 0.0f);
  for (int i = 0; i < 5; ++i) (void)services->account->UpdateBonusWordCount(1);
  host.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(bar->bonusWordRing->FillAmount(), 0.25f);
  // In a word-search level, which has no bonus words.
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
  host.StepSeconds(2);
  TapNode("BonusWordButton");
  host.StepFrames(2);
  PopupBonusWordViewModel* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->questProgressText->Text(), "5 / 20");
  EXPECT_TRUE(popup->wordGrid->Children().empty());
  EXPECT_FALSE(popup->bonusWordReward.has_value());
  EXPECT_FALSE(popup->collectButton->GetNode()->ActiveSelf());
  EXPECT_FALSE(popup->watchButton->GetNode()->ActiveSelf());
  EXPECT_FALSE(popup->blockInput->GetNode()->ActiveSelf());
  host.StepSeconds(6);
  EXPECT_FALSE(popup->collectButton->GetNode()->ActiveSelf());
  EXPECT_EQ(analytics->Named("ads_dailyquest_offer").size(), 0u);
}

TEST_F(BonusWordPopupTest, PicturesOfThePayoutWithItsButtonsHaveNoCutText) {
  ASSERT_NE(TwentiethWord(), nullptr);
  const auto shoot = [this](const std::string& name) {
    EXPECT_TRUE(SaveAtBothSizes(host, "bonus_word", name));
    EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{}) << name;
  };
  host.StepSeconds(4.5f);
  shoot("payout");
  host.StepSeconds(3.5f);  // collect has come beside watch
  shoot("payout_choice");
}

}  // namespace
}  // namespace wg::test
