// The daily gift wheel opened by the home screen: the wheel's stop for the won wedge, an unmatched roll, once a
// UTC day from the unlock level in either game type, the tap that lands the spin, the back key, collect or
// double through the simulated advertising network, and the offer and watch events once each.
#include <cmath>

#include "account/prize_box_model.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "features/views/popup_daily_gift_view_model.h"
#include "features/views/wheel_wedge.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/reward/commodity_reward_view_model.h"

namespace wg::test {
namespace {

constexpr int64_t kStart = 1'800'000'000'000;  // 08:00 UTC
constexpr int64_t kHourMillis = 3'600'000;
constexpr const char* kBox = "DailyGiftPrizeBox";

class DailyGiftPopupTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Random::SeedAll(19);
    LaunchPastConsent();
  }
  // The shipped box, weighted so that only `index` can be rolled.
  PrizeBoxItemDataModel& OnlyEntry(int index) {
    auto& box = const_cast<PrizeBoxModel&>(*services->prizeBoxes->GetBox(kBox));
    for (size_t i = 0; i < box.data.items.size(); ++i) box.data.items[i].weight = static_cast<int>(i) == index ? 1 : 0;
    return box.data.items[static_cast<size_t>(index)];
  }
  // Leaves for a level and comes back to the home screen, which asks for the gift on entry.
  PopupDailyGiftViewModel* EnterHome() {
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
    host.StepSeconds(1);
    Screens().MoveToScreen(ScreenType::SCREEN_HOME, {});
    host.StepSeconds(0.5f);
    return Gift();
  }
  PopupDailyGiftViewModel* Gift() {
    return dynamic_cast<PopupDailyGiftViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT));
  }
  static int WedgeUnderPointer(float rotation) {
    const float turned = std::fmod(rotation, 360.0f);
    return static_cast<int>(std::floor(turned / 60.0f));
  }
  // Spun, landed, icon out and the buttons faded in (collect 3 s late when an advertisement is there).
  void WaitForTheChoice() { host.StepSeconds(12); }

  ScopedFixedClock clock{kStart};
};

TEST_F(DailyGiftPopupTest, TheWheelStopsOnTheWonWedgeOrOnWedgeZeroForAnUnmatchedRollWhichIsStillCredited) {
  struct Case {
    const char* name;
    int entry;
    CommodityType type;
    int min, max;
    int wedge;
  };
  const Case cases[] = {{"one hint, entry 1", 1, CommodityType::BOOST_HINT, 1, 1, 1},
                        {"200 coins, entry 5", 5, CommodityType::COIN, 200, 200, 5},
                        {"coins between 60 and 1000, entry 3", 3, CommodityType::COIN, 60, 1000, 0}};
  services->account->MoveToLevel(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrizeBoxItemDataModel& entry = OnlyEntry(c.entry);
    entry.type = c.type;
    entry.minQuantity = c.min;
    entry.maxQuantity = c.max;
    const int before = services->inventory->GetQuantity(c.type);
    PopupDailyGiftViewModel* gift = EnterHome();
    ASSERT_NE(gift, nullptr);
    ASSERT_EQ(gift->rewards.size(), 1u);
    const RewardItemModel won = gift->rewards[0];
    EXPECT_EQ(won.type, c.type);
    if (c.min != c.max) {
      ASSERT_NE(won.quantity, c.min) << "the seed rolled the one matching amount";
    }
    // Credited and saved the moment it opens, before any of the show.
    EXPECT_EQ(services->inventory->GetQuantity(c.type), before + won.quantity);
    EXPECT_EQ(SentWithContext("butterfly_chest"), 1u);
    ASSERT_EQ(gift->wedges.size(), 6u);
    host.StepSeconds(3);
    EXPECT_TRUE(gift->IsSpinning());
    host.StepSeconds(6);
    EXPECT_FALSE(gift->IsSpinning());
    const float angle = gift->wheel->LocalRotation();
    EXPECT_GE(angle, 1080.0f + 60.0f * c.wedge + 5.0f);
    EXPECT_LE(angle, 1080.0f + 60.0f * c.wedge + 55.0f);
    EXPECT_EQ(WedgeUnderPointer(angle), c.wedge);
    EXPECT_EQ(gift->WinningWedge(), c.wedge);
    WaitForTheChoice();
    TapNode("CollectButton");
    host.StepSeconds(2);
    EXPECT_EQ(Gift(), nullptr);
    EXPECT_EQ(services->inventory->GetQuantity(c.type), before + won.quantity);
    analytics->Clear();
    Clock::Global().Advance(24 * kHourMillis);
  }
}

TEST_F(DailyGiftPopupTest, OfferedOnceAUtcDayFromTheUnlockLevelOfEitherGameType) {
  struct Case {
    int level, stackLevel;
    bool offered;
  };
  const Case cases[] = {{9, 1, false}, {10, 1, true}, {1, 10, true}, {9, 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.stackLevel));
    services->account->MoveToLevel(c.level);
    services->account->MoveToWordStackLevel(c.stackLevel);
    PopupDailyGiftViewModel* gift = EnterHome();
    EXPECT_EQ(gift != nullptr, c.offered);
    if (gift) {
      gift->SkipSpin();
      host.StepSeconds(6);
      TapNode("CollectButton");
      host.StepSeconds(2);
      ASSERT_EQ(Gift(), nullptr);
      const int claimed = services->account->NumbDailyGiftClaimed();
      // Later the same UTC day, up to its last minute: not again, even when asked for directly.
      for (int64_t later : {kHourMillis, 15 * kHourMillis + int64_t{58} * 60'000}) {
        Clock::Global().SetFixedUtc(kStart + later);
        EXPECT_EQ(EnterHome(), nullptr);
        const int coins = services->inventory->GetQuantity(CommodityType::COIN);
        context->navigator->OpenPopup(PopupType::POPUP_DAILY_GIFT, {});
        host.StepSeconds(1);
        EXPECT_EQ(Gift(), nullptr);
        EXPECT_EQ(services->inventory->GetQuantity(CommodityType::COIN), coins);
      }
      EXPECT_EQ(services->account->NumbDailyGiftClaimed(), claimed);
      // The next UTC day it comes again.
      Clock::Global().SetFixedUtc(kStart + 16 * kHourMillis);
      gift = EnterHome();
      ASSERT_NE(gift, nullptr);
      gift->SkipSpin();
      host.StepSeconds(6);
      TapNode("CollectButton");
      host.StepSeconds(2);
      services->account->CheatResetDailyGift();
      Clock::Global().SetFixedUtc(kStart);
    }
  }
}

TEST_F(DailyGiftPopupTest, ATapLandsTheSpinAtItsStopAndTheBackKeyDoesNotClose) {
  services->account->MoveToLevel(10);
  OnlyEntry(1);
  PopupDailyGiftViewModel* gift = EnterHome();
  ASSERT_NE(gift, nullptr);
  host.StepSeconds(2);
  ASSERT_TRUE(gift->IsSpinning());
  const float midway = gift->wheel->LocalRotation();
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, gift->TargetAngle());
  Back();
  host.StepSeconds(0.5f);
  EXPECT_EQ(Gift(), gift);
  EXPECT_TRUE(gift->IsSpinning());
  host.Tap({Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2});
  EXPECT_FALSE(gift->IsSpinning());
  EXPECT_TRUE(gift->HasLanded());
  EXPECT_FLOAT_EQ(gift->wheel->LocalRotation(), gift->TargetAngle());
  EXPECT_EQ(WedgeUnderPointer(gift->wheel->LocalRotation()), 1);
  WaitForTheChoice();
  Back();  // not even once the choice is up
  EXPECT_EQ(Gift(), gift);
  TapNode("CollectButton");
  host.StepSeconds(2);
  EXPECT_EQ(Gift(), nullptr);
}

TEST_F(DailyGiftPopupTest, WaitedOutSkippedByTapsOrClosedByItsXTheGiftLeavesTheSameAccount) {
  enum class Way { WaitedOut, Skipped, ClosedByX };
  services->account->MoveToLevel(10);
  const std::map<CommodityType, int> before = Holdings();
  Quit();
  const auto start = saved;
  std::map<Way, std::map<std::string, MemoryKeyValueStore::Value, std::less<>>> stored;
  std::map<Way, std::map<CommodityType, int>> held;
  std::map<Way, float> stops;
  for (Way way : {Way::WaitedOut, Way::Skipped, Way::ClosedByX}) {
    SCOPED_TRACE(static_cast<int>(way));
    saved = start;
    Random::SeedAll(23);
    Launch();  // past the unlock level: home opens the gift as the run starts
    host.StepSeconds(0.5f);
    PopupDailyGiftViewModel* gift = Gift();
    ASSERT_NE(gift, nullptr);
    const Vector2 middle{Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2};
    if (way == Way::WaitedOut) {
      host.StepSeconds(9);
      ASSERT_TRUE(gift->HasLanded());
      host.StepSeconds(2);
      EXPECT_TRUE(gift->IsChoiceUp());
    } else {
      host.StepSeconds(3);  // the advertisement has loaded meanwhile
      ASSERT_TRUE(gift->IsSpinning());
      host.Tap(middle);  // lands the wheel at once
      EXPECT_TRUE(gift->HasLanded());
      EXPECT_FALSE(gift->IsChoiceUp());
    }
    if (way == Way::Skipped) {
      host.Tap(middle);  // and brings the prize out and the choice up
      EXPECT_TRUE(gift->IsChoiceUp());
      EXPECT_EQ(gift->rewardViewModels.size(), 1u);
    }
    stops[way] = gift->wheel->LocalRotation();
    if (way == Way::ClosedByX) {
      // Closing collects: the icon is seen flying home as the popup goes.
      TapNode("DailyGiftCloseButton");
      EXPECT_TRUE(gift->IsChoiceUp());
      EXPECT_TRUE(gift->rewardViewModels.empty()) << "the icon was not sent home";
      host.StepSeconds(0.4f);
      EXPECT_NE(Node::Find(CommodityRewardViewModel::kTemplate), nullptr) << "no icon on its way";
    } else {
      host.StepSeconds(4);  // collect fades in 3 s after watch
      TapNode("CollectButton");
    }
    host.StepSeconds(2.5f);
    EXPECT_EQ(Gift(), nullptr);
    EXPECT_EQ(Node::Find(CommodityRewardViewModel::kTemplate), nullptr) << "an icon still in the air";
    held[way] = Holdings();
    EXPECT_NE(held[way], before) << "nothing was won";
    Quit();
    stored[way] = saved;
  }
  EXPECT_FLOAT_EQ(stops[Way::Skipped], stops[Way::WaitedOut]);
  EXPECT_FLOAT_EQ(stops[Way::ClosedByX], stops[Way::WaitedOut]);
  for (Way way : {Way::Skipped, Way::ClosedByX}) {
    EXPECT_EQ(held[way], held[Way::WaitedOut]);
    EXPECT_EQ(stored[way], stored[Way::WaitedOut]);
  }
}

TEST_F(DailyGiftPopupTest, WithReducedMotionTheLandingHasNoConfettiOrPopButPaysTheSame) {
  services->account->MoveToLevel(10);
  OnlyEntry(2);  // 100 coins
  ASSERT_EQ(services->settings->SetReduceMotion(true), StoreResult::OK);
  const int coins = services->inventory->GetQuantity(CommodityType::COIN);
  PopupDailyGiftViewModel* gift = EnterHome();
  ASSERT_NE(gift, nullptr);
  host.Tap({Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2});
  ASSERT_TRUE(gift->HasLanded());
  host.StepSeconds(0.15f);
  EXPECT_FALSE(gift->confetti->ActiveSelf());
  ASSERT_EQ(gift->wedges.size(), 6u);
  EXPECT_FLOAT_EQ(gift->wedges[2]->commodityImage->GetNode()->LocalScale().x, 1.0f);
  host.StepSeconds(1.8f);  // the prize out, then the wheel gone
  EXPECT_TRUE(gift->IsChoiceUp());
  EXPECT_FLOAT_EQ(gift->result->Alpha(), 1.0f) << "the prize's glow did not come in";
  TapNode("DailyGiftCloseButton");
  host.StepSeconds(2.5f);
  EXPECT_EQ(Gift(), nullptr);
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::COIN), coins + 100);
}

TEST_F(DailyGiftPopupTest, TheSpinTicksOncePerWedgeBorderPassedAndTheStopSoundsOnce) {
  services->account->MoveToLevel(10);
  OnlyEntry(1);
  PopupDailyGiftViewModel* gift = EnterHome();
  ASSERT_NE(gift, nullptr);
  const auto played = [this](const std::string& clip) {
    const std::vector<std::string>& started = host.Audio().Started();
    return std::count(started.begin(), started.end(), clip);
  };
  const auto ticksBefore = played("soundA");
  const auto stopsBefore = played("Reward_Box_Open");
  host.StepSeconds(3);
  ASSERT_TRUE(gift->IsSpinning());
  // The popup counts borders in its update, which comes before the frame's tweens: a border is heard on the
  // frame after the wheel passed it.
  const auto bordersPassed = static_cast<long>(std::floor(gift->wheel->LocalRotation() / 60));
  host.StepFrames(1);
  const auto ticksMidway = played("soundA") - ticksBefore;
  EXPECT_EQ(ticksMidway, bordersPassed);
  EXPECT_EQ(played("Reward_Box_Open"), stopsBefore);
  for (int frame = 0; frame < 600 && !gift->HasLanded(); ++frame) host.StepFrames(1);
  ASSERT_TRUE(gift->HasLanded());
  // 1145° to 1195° for wedge 1: nineteen borders.
  EXPECT_EQ(played("soundA") - ticksBefore, 19);
  EXPECT_EQ(played("Reward_Box_Open") - stopsBefore, 1);
}

TEST_F(DailyGiftPopupTest, DoublingCreditsTheGiftAgainAndSendsTheOfferAndWatchOnce) {
  services->account->MoveToLevel(10);
  OnlyEntry(2);  // 100 coins
  const int before = services->inventory->GetQuantity(CommodityType::COIN);
  PopupDailyGiftViewModel* gift = EnterHome();
  ASSERT_NE(gift, nullptr);
  WaitForTheChoice();
  const std::vector<AnalyticsEvent> offers = analytics->Named("ads_dailygift_offer");
  ASSERT_EQ(offers.size(), 1u);
  ASSERT_NE(offers[0].Find("level"), nullptr);
  EXPECT_EQ(std::get<int32_t>(*offers[0].Find("level")), 9);
  ASSERT_NE(offers[0].Find("quantity"), nullptr);
  EXPECT_EQ(std::get<int32_t>(*offers[0].Find("quantity")), 100);
  TapNode("WatchButton");
  gift->OnClickWatchAds();  // a second press while it loads does nothing
  EXPECT_EQ(analytics->Named("ads_dailygift_watch").size(), 1u);
  host.StepSeconds(5.5f);
  ASSERT_TRUE(Network().ShowingAd().has_value());
  Network().CloseShowingAd();
  host.StepSeconds(0.5f);
  EXPECT_EQ(gift->RewardAdsState(), LevelEndRewardAdsState::REWARD_ADDED);
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::COIN), before + 200);
  EXPECT_EQ(SentWithContext("dailygift_ads"), 1u);
  EXPECT_EQ(Gift(), gift);  // the doubled icon is still on its way
  host.StepSeconds(3);
  EXPECT_EQ(Gift(), nullptr);
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::COIN), before + 200);
  EXPECT_EQ(analytics->Named("ads_dailygift_offer").size(), 1u);
  EXPECT_EQ(analytics->Named("ads_dailygift_watch").size(), 1u);
}

TEST_F(DailyGiftPopupTest, ACancelledWatchLeavesCollectWithTheSingleGiftAndWithoutAnAdvertisementOnlyCollectShows) {
  services->account->MoveToLevel(10);
  OnlyEntry(2);                       // 100 coins
  Network().Settings().fillRate = 0;  // the advertisement already loaded is the last one
  int coins = services->inventory->GetQuantity(CommodityType::COIN);
  PopupDailyGiftViewModel* gift = EnterHome();
  ASSERT_NE(gift, nullptr);
  WaitForTheChoice();
  TapNode("WatchButton");
  host.StepSeconds(1);
  ASSERT_TRUE(Network().ShowingAd().has_value()) << "watch " << gift->isRewardSelected;
  Network().CloseShowingAd();  // before the countdown: no reward
  host.StepSeconds(3.5f);
  EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR));
  EXPECT_FALSE(LoadingViewModel::Instance()->GetNode()->ActiveSelf());
  EXPECT_EQ(Gift(), gift);
  gift->OnClickWatchAds();  // no second try
  EXPECT_EQ(analytics->Named("ads_dailygift_watch").size(), 1u);
  TapNode("CollectButton");
  gift->OnClickCollect();  // one press only
  host.StepSeconds(2);
  EXPECT_EQ(Gift(), nullptr);
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::COIN), coins + 100);
  EXPECT_EQ(SentWithContext("dailygift_ads"), 0u);

  // The next day no advertisement has loaded: collect alone, and no offer sent.
  analytics->Clear();
  Clock::Global().Advance(24 * kHourMillis);
  coins = services->inventory->GetQuantity(CommodityType::COIN);
  gift = EnterHome();
  ASSERT_NE(gift, nullptr);
  WaitForTheChoice();
  ASSERT_NE(gift->watchButton, nullptr);
  EXPECT_FALSE(gift->watchButton->GetNode()->ActiveSelf());
  EXPECT_TRUE(gift->collectButton->GetNode()->ActiveSelf());
  EXPECT_TRUE(analytics->Named("ads_dailygift_offer").empty());
  TapNode("CollectButton");
  host.StepSeconds(2);
  EXPECT_EQ(Gift(), nullptr);
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::COIN), coins + 100);
}

TEST_F(DailyGiftPopupTest, PicturesMidSpinAndAtTheChoiceAtBothSizesHaveNoCutText) {
  services->account->MoveToLevel(10);
  PopupDailyGiftViewModel* gift = EnterHome();
  ASSERT_NE(gift, nullptr);
  const auto shoot = [this, gift](const std::string& name) {
    EXPECT_TRUE(SaveAtBothSizes(host, "daily_gift", "daily_gift_" + name));
    EXPECT_EQ(ClippedLabels(*gift->GetNode()), std::vector<std::string>{}) << name;
  };
  host.StepSeconds(2.5f);
  ASSERT_TRUE(gift->IsSpinning());
  shoot("mid_spin");
  // Landed: the icon out in the middle, watch and then collect faded in.
  gift->SkipSpin();
  host.StepSeconds(6);
  shoot("choice");
}

}  // namespace
}  // namespace wg::test
