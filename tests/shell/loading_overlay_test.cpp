// The loading overlay and the advertisement over a reward offer, by taps and the back key: the overlay goes
// when the advertisement comes, gives up with a toast when the network never answers, and the back key answers
// whatever is top-most (the overlay, the advertisement) without closing the offer that waits for the reward.
#include "tests/shell/reward_flow_fixture.h"
#include "tests/shell/shell_pictures.h"

namespace wg::test {
namespace {

class LoadingOverlayTest : public RewardFlowTest {
 protected:
  void EnterLevel() {
    Tap("LevelButton", 4);
    ASSERT_NE(GameScreenViewModel::Instance(), nullptr);
  }
  Node* CoinButton() { return GameScreenViewModel::Instance()->BoostPanel()->GetBoostButton(CommodityType::COIN); }
  LoadingViewModel& Overlay() { return *LoadingViewModel::Instance(); }
  [[nodiscard]] bool InTheLevel() {
    return Screens().CurrentScreenType() == ScreenType::SCREEN_GAME && GameScreenViewModel::Instance() != nullptr;
  }
};

TEST_F(LoadingOverlayTest, ANetworkThatNeverOpensTheAdvertisementLosesTheOverlayAfterItsTimeoutWithAToast) {
  EnterLevel();
  Network().Settings().openSeconds = -1;  // the service takes the show and is never heard from again
  const auto before = Holdings();
  TapOn(CoinButton(), 0.1f);
  EXPECT_TRUE(Overlay().IsShown());
  EXPECT_FALSE(Network().ShowingAd().has_value());
  EXPECT_TRUE(SaveAtBothSizes(host, "loading_overlay", "waiting_over_the_level"));
  host.StepSeconds(LoadingViewModel::kTimeoutSeconds - 1);
  EXPECT_TRUE(Overlay().IsShown());
  EXPECT_FALSE(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR));
  host.StepSeconds(1.5f);
  EXPECT_FALSE(Overlay().IsShown());
  EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR));
  EXPECT_EQ(Holdings(), before);
  EXPECT_TRUE(InTheLevel());
  // The hung advertisement holds the only rewarded slot: the energy bar's answer is its refusal toast.
  ExpectTheGameAnswers();
}

TEST_F(LoadingOverlayTest, TheBackKeyGivesUpTheWaitInTheLevelAndALateAdvertisementWatchedStillPays) {
  EnterLevel();
  Network().Settings().openSeconds = 2;
  const auto before = Holdings();
  TapOn(CoinButton(), 0.1f);
  ASSERT_TRUE(Overlay().IsShown());
  Back();
  EXPECT_FALSE(Overlay().IsShown());
  EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR));
  EXPECT_TRUE(InTheLevel()) << "the back key went through the overlay to the level";

  host.StepSeconds(2.5f);
  ASSERT_TRUE(AdvertisementOnScreen());  // the network answered after all
  host.StepSeconds(static_cast<float>(Network().Settings().showSeconds) + 0.5f);
  Back();  // the back key closes it as its Close does
  host.StepSeconds(0.5f);
  EXPECT_FALSE(Network().ShowingAd().has_value());
  EXPECT_TRUE(InTheLevel());
  EXPECT_EQ(Holdings(),
            Plus(before, {RewardItemModel(CommodityType::COIN, services->config->ConfigDataModel().REWARD_ADS_COIN)}));
  EXPECT_EQ(SentWithContext("ads_coin"), 1u);
  host.StepSeconds(5);
  ExpectTheGameAnswers();
}

TEST_F(LoadingOverlayTest, TheBackKeyOverTheEnergyOffersAdvertisementClosesTheAdvertisementNotTheOffer) {
  const int energy = services->config->ConfigDataModel().REWARD_ADS_ENERGY;
  const auto before = Holdings();
  Tap("EnergyBar", 0.5f);
  Tap("WatchButton", 0.1f);
  host.StepFrames(2);
  ASSERT_TRUE(AdvertisementOnScreen());
  host.StepSeconds(1);
  EXPECT_TRUE(SaveAtBothSizes(host, "loading_overlay", "advertisement_over_the_energy_offer"));
  Back();  // before the countdown ends: given up, as the Close button would
  EXPECT_FALSE(Network().ShowingAd().has_value());
  ASSERT_NE(Popups().GetOpeningPopup(PopupType::POPUP_REWARD_ADS), nullptr) << "the back key closed the offer";
  ExpectTheCancelToast();
  EXPECT_EQ(Holdings(), before);

  Tap("WatchButton", 0.1f);
  WatchTheAdvertisement(true);
  host.StepSeconds(1);
  EXPECT_EQ(Holdings(), Plus(before, {RewardItemModel(CommodityType::ENERGY, energy)}));
  EXPECT_EQ(Popups().GetOpeningPopup(PopupType::POPUP_REWARD_ADS), nullptr);
  Back();  // nothing over the home screen any more: the back key's own answer, the quit popup
  host.StepSeconds(0.5f);
  EXPECT_NE(Popups().GetOpeningPopup(PopupType::POPUP_QUIT_GAME), nullptr);
}

}  // namespace
}  // namespace wg::test
