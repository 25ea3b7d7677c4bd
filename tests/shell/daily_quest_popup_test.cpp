// The daily-quest popup in the whole shell: the bar, the count and the time left; a completed quest claimed
// once as the popup opens and kept with the account's next save; collect, or double through the simulated
// advertising network, each closing at its time; a cancelled watch; the offer and watch events once each;
// pictures of the claim at both sizes.
#include "shell/boot/loading_view_model.h"
#include "tests/shell/daily_quest_fixture.h"
#include "tests/shell/shell_pictures.h"

namespace wg::test {
namespace {

class DailyQuestPopupTest : public DailyQuestShellTest {
 protected:
  // A completed quest, the player in a level, and the popup opened from the button (which claims it).
  PopupDailyQuestViewModel* OpenCompleted() {
    LaunchWith(Quest(DailyQuestType::WIN_ALL_LEVEL, 5, DailyQuestStatus::COMPLETED, kNow));
    EnterLevel(GameType::WORD_SEARCH);
    before = Holdings();
    TapNode(DailyQuestButtonViewModel::kNodeName);
    host.StepFrames(2);
    return Popup();
  }
  // The chest open, the icons out, watch up and collect faded in 3 s later.
  void WaitForTheChoice() { host.StepSeconds(5.2f); }
  std::map<CommodityType, int> WithClaim(int times, const std::vector<RewardItemModel>& rewards) const {
    std::map<CommodityType, int> expected = before;
    for (const RewardItemModel& item : rewards) expected[item.type] += times * item.quantity;
    return expected;
  }

  std::map<CommodityType, int> before;
};

TEST_F(DailyQuestPopupTest, TheBarTheCountAndTheTimeLeftFollowTheQuest) {
  LaunchWith(Quest(DailyQuestType::WIN_ALL_LEVEL, 0, DailyQuestStatus::IN_PROGRESS, kNow));
  SetRequired(DailyQuestType::WIN_ALL_LEVEL, 20);
  EnterLevel(GameType::WORD_SEARCH);
  struct Case {
    int current;
    float fill;
    const char* label;
  };
  // A first step shows at a tenth; from there the bar is the plain fraction.
  const Case cases[] = {{0, 0.0f, "0 / 20"}, {1, 0.1f, "1 / 20"}, {2, 0.1f, "2 / 20"}, {3, 0.15f, "3 / 20"}};
  int at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.current > at) Quests().CheatUpdateProgress(c.current - at);
    at = c.current;
    TapNode(DailyQuestButtonViewModel::kNodeName);
    host.StepSeconds(0.5f);
    PopupDailyQuestViewModel* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->questProgressBar->FillAmount(), c.fill);
    EXPECT_EQ(popup->questProgressText->Text(), c.label);
    EXPECT_EQ(popup->questDescText->Text(), "Win 20 Word Search level(s) in any mode.");
    EXPECT_EQ(popup->questTimeText->Text(), "Ends in 14 hours");
    EXPECT_FALSE(popup->IsClaiming());
    EXPECT_FALSE(popup->collectButton->GetNode()->ActiveSelf());
    EXPECT_FALSE(popup->watchButton->GetNode()->ActiveSelf());
    if (c.current == 1) {
      EXPECT_TRUE(host.SaveScreenshot(PictureFolder("daily_quest") / "daily_quest_in_progress_540x960.png", 540, 960));
      EXPECT_EQ(ClippedLabels(*popup->GetNode()), std::vector<std::string>{});
    }
    TapNode("DailyQuestCloseButton");
    host.StepSeconds(0.5f);
    EXPECT_EQ(Popup(), nullptr);
  }
  // The count ticks down while the popup stays open.
  TapNode(DailyQuestButtonViewModel::kNodeName);
  host.StepSeconds(0.5f);
  Clock::Global().Advance(90 * kMillisPerMinute);
  host.StepFrames(2);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->questTimeText->Text(), "Ends in 12 hours, 30 minutes");
  Back();
  host.StepSeconds(0.5f);
  // The twentieth: complete, so the opening claims it with the bar full.
  Quests().CheatUpdateProgress(17);
  TapNode(DailyQuestButtonViewModel::kNodeName);
  host.StepFrames(2);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FLOAT_EQ(Popup()->questProgressBar->FillAmount(), 1.0f);
  EXPECT_EQ(Popup()->questProgressText->Text(), "20 / 20");
  EXPECT_TRUE(Popup()->IsClaiming());
}

TEST_F(DailyQuestPopupTest, PastItsEndTheQuestSaysItHasEnded) {
  LaunchWith(Quest(DailyQuestType::FIND_WORD, 4, DailyQuestStatus::IN_PROGRESS, kNow));
  EnterLevel(GameType::WORD_SEARCH);
  ASSERT_TRUE(Button().IsShown());
  Clock::Global().SetFixedUtc(kToday + kMillisPerDay + kMillisPerMinute);
  host.StepFrames(2);
  EXPECT_FALSE(Button().IsShown());  // an ended quest takes no more progress
  context->navigator->OpenPopup(PopupType::POPUP_DAILY_QUEST, {});
  host.StepFrames(2);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->questTimeText->Text(), "Quest ended");
  EXPECT_EQ(Popup()->questProgressText->Text(), "4 / 30");
  EXPECT_FALSE(Popup()->IsClaiming());
}

TEST_F(DailyQuestPopupTest, ACompletedQuestIsClaimedOnceAsItOpensAndCollectClosesAfterOnePointThreeSeconds) {
  PopupDailyQuestViewModel* popup = OpenCompleted();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->rewards.size(), 1u);
  const std::vector<RewardItemModel> rewards = popup->rewards;
  // Credited and claimed the moment it opens.
  EXPECT_EQ(Holdings(), WithClaim(1, rewards));
  EXPECT_EQ(SentWithContext(DailyQuestManager::kClaimContext), 1u);
  EXPECT_EQ(Quests().CurrentDailyQuest()->status, DailyQuestStatus::CLAIMED);
  EXPECT_FALSE(Button().IsShown());
  // The claim reaches storage with the account's next save.
  services->account->Save();
  const Json stored = Json::parse(services->store->GetTextOr(DailyQuestManager::kStoreKey, "{}"));
  EXPECT_EQ(stored.value("status", Json()).get<DailyQuestStatus>(), DailyQuestStatus::CLAIMED);

  WaitForTheChoice();
  EXPECT_EQ(popup->rewardViewModels.size(), 1u);
  EXPECT_FLOAT_EQ(popup->collectButton->Alpha(), 1.0f);
  EXPECT_EQ(analytics->Named("ads_dailyquest_offer").size(), 1u);
  TapNode("DailyQuestCollectButton");
  popup->OnClickCollect();  // one press only
  host.StepSeconds(1.2f);
  EXPECT_EQ(Popup(), popup);
  host.StepSeconds(0.2f);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Holdings(), WithClaim(1, rewards));
  EXPECT_EQ(SentWithContext(PopupDailyQuestViewModel::kClaimAdsContext), 0u);
  EXPECT_TRUE(analytics->Named("ads_dailyquest_watch").empty());

  // Opened again it shows the claimed quest and hands out nothing more.
  context->navigator->OpenPopup(PopupType::POPUP_DAILY_QUEST, {});
  host.StepSeconds(1);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(Popup()->IsClaiming());
  EXPECT_EQ(Holdings(), WithClaim(1, rewards));
  EXPECT_EQ(SentWithContext(DailyQuestManager::kClaimContext), 1u);
}

TEST_F(DailyQuestPopupTest, WatchingDoublesTheItemsAndClosesTwoPointEightSecondsAfterTheGrant) {
  PopupDailyQuestViewModel* popup = OpenCompleted();
  ASSERT_NE(popup, nullptr);
  const std::vector<RewardItemModel> rewards = popup->rewards;
  WaitForTheChoice();
  const std::vector<AnalyticsEvent> offers = analytics->Named("ads_dailyquest_offer");
  ASSERT_EQ(offers.size(), 1u);
  ASSERT_NE(offers[0].Find("level"), nullptr);
  EXPECT_EQ(std::get<int32_t>(*offers[0].Find("level")), 8);
  ASSERT_NE(offers[0].Find("quantity"), nullptr);
  EXPECT_EQ(std::get<int32_t>(*offers[0].Find("quantity")), rewards[0].quantity);
  TapNode("DailyQuestWatchButton");
  popup->OnClickWatchAds();  // a second press while it loads does nothing
  EXPECT_EQ(analytics->Named("ads_dailyquest_watch").size(), 1u);
  host.StepSeconds(5.5f);
  ASSERT_TRUE(Network().ShowingAd().has_value());
  Network().CloseShowingAd();
  host.StepFrames(2);
  EXPECT_EQ(popup->RewardAdsState(), LevelEndRewardAdsState::REWARD_ADDED);
  EXPECT_EQ(Holdings(), WithClaim(2, rewards));
  EXPECT_EQ(SentWithContext(PopupDailyQuestViewModel::kClaimAdsContext), 1u);
  EXPECT_FALSE(LoadingViewModel::Instance()->GetNode()->ActiveSelf());
  popup->OnClickCollect();  // too late: the grant already took the choice
  host.StepSeconds(2.6f);
  EXPECT_EQ(Popup(), popup);  // the doubled icons are still on their way
  host.StepSeconds(0.3f);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Holdings(), WithClaim(2, rewards));
  EXPECT_EQ(analytics->Named("ads_dailyquest_offer").size(), 1u);
  EXPECT_EQ(analytics->Named("ads_dailyquest_watch").size(), 1u);
  EXPECT_EQ(SentWithContext(DailyQuestManager::kClaimContext), 1u);
}

TEST_F(DailyQuestPopupTest, ACancelledWatchTellsSoAndCollectStillWorksAndWithoutAnAdvertisementOnlyCollectShows) {
  PopupDailyQuestViewModel* popup = OpenCompleted();
  ASSERT_NE(popup, nullptr);
  const std::vector<RewardItemModel> rewards = popup->rewards;
  Network().Settings().fillRate = 0;  // the advertisement already loaded is the last one
  WaitForTheChoice();
  TapNode("DailyQuestWatchButton");
  host.StepSeconds(1);
  ASSERT_TRUE(Network().ShowingAd().has_value());
  Network().CloseShowingAd();  // before the countdown: no reward
  host.StepSeconds(3.5f);
  EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR));
  EXPECT_FALSE(LoadingViewModel::Instance()->GetNode()->ActiveSelf());
  EXPECT_EQ(Popup(), popup);
  popup->OnClickWatchAds();  // no second try
  EXPECT_EQ(analytics->Named("ads_dailyquest_watch").size(), 1u);
  TapNode("DailyQuestCollectButton");
  host.StepSeconds(1.4f);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Holdings(), WithClaim(1, rewards));
  EXPECT_EQ(SentWithContext(PopupDailyQuestViewModel::kClaimAdsContext), 0u);

  // The next quest finds no advertisement loaded: collect alone, and no offer sent.
  analytics->Clear();
  Quests().CheatGenerateQuest();
  Quests().CheatUpdateProgress(Quests().GetCurrentActiveDailyQuestModel()->requireQuantity);
  ASSERT_TRUE(Quests().HasPendingRewardToClaim());
  host.StepSeconds(6);  // the cancel toast has gone from over the top bar
  TapNode(DailyQuestButtonViewModel::kNodeName);
  host.StepFrames(2);
  ASSERT_NE(Popup(), nullptr);
  WaitForTheChoice();
  EXPECT_TRUE(Popup()->collectButton->GetNode()->ActiveSelf());
  EXPECT_FALSE(Popup()->watchButton->GetNode()->ActiveSelf());
  EXPECT_TRUE(analytics->Named("ads_dailyquest_offer").empty());
  // The back key collects: the items are seen flying home before it closes.
  const std::map<CommodityType, int> held = Holdings();
  Back();
  EXPECT_EQ(Popup()->rewardViewModels.size(), 0u);
  host.StepSeconds(1.2f);
  EXPECT_NE(Popup(), nullptr);
  host.StepSeconds(0.2f);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Holdings(), held);
}

TEST_F(DailyQuestPopupTest, PicturesOfTheClaimMidFlightAt540And1080HaveNoCutText) {
  PopupDailyQuestViewModel* popup = OpenCompleted();
  ASSERT_NE(popup, nullptr);
  host.StepSeconds(1.8f);  // the chest has opened and the icon is on its way to the middle
  ASSERT_EQ(popup->rewardViewModels.size(), 1u);
  EXPECT_TRUE(SaveAtBothSizes(host, "daily_quest", "daily_quest_claim"));
  EXPECT_EQ(ClippedLabels(*popup->GetNode()), std::vector<std::string>{});
  WaitForTheChoice();
  EXPECT_TRUE(host.SaveScreenshot(PictureFolder("daily_quest") / "daily_quest_choice_540x960.png", 540, 960));
  EXPECT_EQ(ClippedLabels(*popup->GetNode()), std::vector<std::string>{});
  // The two buttons and the description keep apart.
  const Rect collect = CanvasRectOf(*popup->collectButton->GetNode());
  const Rect watch = CanvasRectOf(*popup->watchButton->GetNode());
  EXPECT_LE(watch.y + watch.height, collect.y);
}

}  // namespace
}  // namespace wg::test
