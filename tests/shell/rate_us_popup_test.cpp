// The rate-us popup opened by its manager through the popup manager: its three buttons (the store page,
// the answers and their events, once each), the back key (a "later"), and the times it comes back after each answer.
#include "engine/platform/clock.h"
#include "features/views/popup_rate_us.h"
#include "tests/shell/shell_fixture.h"

namespace wg::test {
namespace {

constexpr int64_t kStart = 1'800'000'000'000;
constexpr int64_t kMinuteMillis = 60'000;

class RateUsPopupTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    host.GetEngine().SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    FreshInstall();
  }
  void FreshInstall() {
    ClearSaved();
    Clock::Global().SetFixedUtc(kStart);
    Launch();
    AnswerConsent(true);
    host.StepSeconds(1);
  }
  // What the level-end screen does a second after a win.
  PopupRateUs* WinAndCheck() {
    services->flow->OfferRateUsAfterWin();
    host.StepSeconds(0.5f);
    return dynamic_cast<PopupRateUs*>(Popups().GetOpeningPopup(PopupType::POPUP_RATE_US));
  }
  void After(int64_t millis) { Clock::Global().Advance(millis); }
  const RateUsDataModel& Record() { return services->rateUs->Record(); }

  ScopedFixedClock clock{kStart};
  std::vector<std::string> opened;
};

TEST_F(RateUsPopupTest, EachButtonAnswersOnceClosesThePopupAndOnlyRateOpensTheStorePage) {
  struct Case {
    const char* button;
    RateUsStatus answer;
    const char* event;
  };
  const Case cases[] = {{"RateButton", RateUsStatus::CLICK_RATE, "rateus_rate"},
                        {"LaterButton", RateUsStatus::CLICK_LATER, "rateus_later"},
                        {"NoButton", RateUsStatus::CLICK_NO, "rateus_close"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    FreshInstall();
    opened.clear();
    After(48 * kMinuteMillis);
    const size_t soundsBefore = host.Audio().Started().size();
    PopupRateUs* popup = WinAndCheck();
    ASSERT_NE(popup, nullptr);
    ASSERT_GT(host.Audio().Started().size(), soundsBefore);
    EXPECT_EQ(host.Audio().Started()[soundsBefore], "Popup_Open");  // it opens with every popup's sound
    EXPECT_EQ(Record().Status, RateUsStatus::SHOWED);
    ASSERT_EQ(analytics->Named("rateus_show").size(), 1u);
    EXPECT_EQ(std::get<int32_t>(*analytics->Named("rateus_show")[0].Find("quantity")), 1);
    TapNode(c.button);
    popup->OnClickRate();  // a second press while it closes changes nothing
    popup->OnClickNo();
    EXPECT_EQ(Record().Status, c.answer);
    EXPECT_EQ(analytics->Named(c.event).size(), 1u);
    EXPECT_EQ(analytics->Named("rateus_rate").size() + analytics->Named("rateus_later").size() +
                  analytics->Named("rateus_close").size(),
              1u);
    EXPECT_EQ(opened, c.answer == RateUsStatus::CLICK_RATE ? std::vector<std::string>{services->rateUs->storeUrl}
                                                           : std::vector<std::string>{});
    host.StepSeconds(0.5f);
    EXPECT_EQ(Node::Find(PopupRateUs::kTemplate), nullptr);
    EXPECT_FALSE(Popups().HasOpeningPopup());
  }
}

TEST_F(RateUsPopupTest, ComesAtFortyEightMinutesAgainSeventyTwoMinutesAfterBackOrLaterAndNeverAfterNo) {
  After(47 * kMinuteMillis);
  EXPECT_EQ(WinAndCheck(), nullptr);
  After(kMinuteMillis);
  ASSERT_NE(WinAndCheck(), nullptr);
  Back();  // put off like "later": it waits its interval instead of coming at the very next win
  host.StepSeconds(0.5f);
  EXPECT_EQ(Node::Find(PopupRateUs::kTemplate), nullptr);
  EXPECT_EQ(Record().Status, RateUsStatus::CLICK_LATER);
  EXPECT_EQ(analytics->Named("rateus_later").size(), 1u);
  EXPECT_EQ(WinAndCheck(), nullptr);
  After(72 * kMinuteMillis - 1000);
  EXPECT_EQ(WinAndCheck(), nullptr);
  After(1000);
  ASSERT_NE(WinAndCheck(), nullptr);
  TapNode("LaterButton");
  host.StepSeconds(0.5f);

  After(72 * kMinuteMillis - 1000);
  EXPECT_EQ(WinAndCheck(), nullptr);
  After(1000);
  ASSERT_NE(WinAndCheck(), nullptr);
  EXPECT_EQ(Record().ShowedCount, 3);
  TapNode("NoButton");
  host.StepSeconds(0.5f);
  for (const int64_t later : {kMinuteMillis, 72 * kMinuteMillis, kMinuteMillis * 60 * 24 * 30}) {
    After(later);
    EXPECT_EQ(WinAndCheck(), nullptr);
  }
  EXPECT_EQ(analytics->Named("rateus_show").size(), 3u);
}

}  // namespace
}  // namespace wg::test
