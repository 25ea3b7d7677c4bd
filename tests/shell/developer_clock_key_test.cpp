// The developer key D: a day forward on the home screen and in a level, told by a toast each press, and the
// daily gift offered again on the new day; without --developer-keys the key does nothing.
#include "engine/platform/clock.h"
#include "features/views/popup_daily_gift_view_model.h"
#include "shell/popup/notification_manager.h"
#include "tests/shell/shell_fixture.h"

namespace wg::test {
namespace {

constexpr int64_t kStart = 1'800'000'000'000;  // 2027-01-15 08:00 UTC

class DeveloperClockKeyTest : public ShellTest {
 protected:
  void Start(bool keys) {
    developerKeys = keys;
    LaunchPastConsent();
    services->account->MoveToLevel(10);  // the gift's unlock level
    // Home again through a level: its entry offers today's gift, which is taken.
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
    host.StepSeconds(1);
    Screens().MoveToScreen(ScreenType::SCREEN_HOME, {});
    host.StepSeconds(0.5f);
  }
  void PressD() {
    host.GetEngine().GetInput().PressKey('d');
    host.Step();
  }
  [[nodiscard]] bool GiftOpen() { return Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT) != nullptr; }
  void CollectTheGift() {
    auto* gift = dynamic_cast<PopupDailyGiftViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT));
    ASSERT_NE(gift, nullptr);
    gift->SkipSpin();
    host.StepSeconds(6);
    TapNode("CollectButton");
    host.StepSeconds(2);
    ASSERT_FALSE(GiftOpen());
  }
  [[nodiscard]] std::string ToastText() {
    for (BaseNotificationViewModel* toast : Toasts().notificationViewModels) {
      if (toast->Type() == NotificationToastType::DEVELOPER_NOTIF) return toast->contentText->Text();
    }
    return "(no toast)";
  }
  ScopedFixedClock clock{kStart};
};

TEST_F(DeveloperClockKeyTest, OnTheHomeScreenADayLaterTheGiftIsOfferedAgainAndEachPressIsTold) {
  Start(true);
  CollectTheGift();  // today's
  PressD();
  EXPECT_EQ(Clock::Global().UtcMillis(), kStart + kMillisPerDay);
  EXPECT_NE(ToastText().find("2027-01-16T08:00"), std::string::npos) << ToastText();
  host.StepSeconds(0.5f);
  EXPECT_TRUE(GiftOpen());
  CollectTheGift();
  // A second press while the toast is still up: the toast says the newer day.
  PressD();
  EXPECT_NE(ToastText().find("2027-01-17T08:00"), std::string::npos) << ToastText();
}

TEST_F(DeveloperClockKeyTest, InALevelTheDayMovesAndTheHomeScreenOffersTheGiftWhenShownAgain) {
  Start(true);
  CollectTheGift();
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
  host.StepSeconds(2);
  PressD();
  EXPECT_EQ(Clock::Global().UtcMillis(), kStart + kMillisPerDay);
  EXPECT_NE(ToastText().find("2027-01-16"), std::string::npos) << ToastText();
  host.StepSeconds(1);
  EXPECT_FALSE(GiftOpen());  // not over the level
  Screens().MoveToScreen(ScreenType::SCREEN_HOME, {});
  host.StepSeconds(0.5f);
  EXPECT_TRUE(GiftOpen());
}

TEST_F(DeveloperClockKeyTest, WithoutDeveloperKeysTheKeyDoesNothing) {
  Start(false);
  CollectTheGift();
  PressD();
  host.StepSeconds(0.5f);
  EXPECT_EQ(Clock::Global().UtcMillis(), kStart);
  EXPECT_EQ(ToastText(), "(no toast)");
  EXPECT_FALSE(GiftOpen());
}

}  // namespace
}  // namespace wg::test
