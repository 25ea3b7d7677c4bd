// Rate-us prompt: the first wait, "later" and its interval, final answers, the switch, analytics and the saved record.
#include <gtest/gtest.h>

#include "tests/features/rules/features_fixture.h"

namespace wg {
namespace {

using namespace test;

// Notes the request and nothing more. Since it does not call OnRateUsShowed, a prompt opened
// through it leaves the manager's record as it was until the test reports the showing.
class RecordingPopups : public IPopupOpener {
 public:
  void OpenPopup(PopupType type) override { opened.push_back(type); }
  std::vector<PopupType> opened;
};

class RateUsTest : public ::testing::Test {
 protected:
  // The popup as the player sees it: opening it, then one of its buttons.
  void ShowAndAnswer(Features& f, RateUsStatus answer) {
    f.rateUs.OnRateUsShowed();
    f.rateUs.OnRespondedRateUsPopup(answer);
  }
  // No offset is given, as these tests compare the saved dates directly with UtcMillis().
  ScopedFixedClock clock{kDay0 + 10 * kHour};
  RecordingPopups popups;
};

// The configuration names no rate-us settings, so the defaults apply. The wait of 48 minutes is
// two of the 24-minute units that a later test configures.
TEST_F(RateUsTest, FirstPromptComesFortyEightMinutesAfterTheFirstStart) {
  Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL")));
  f.rateUs.SetPopupOpener(&popups);
  EXPECT_EQ(f.rateUs.Record().StartDate, kDay0 + 10 * kHour);
  Clock::Global().Advance(47 * kMinute);
  f.rateUs.OnLevelWin();
  EXPECT_TRUE(popups.opened.empty());
  // Brings the total to 47:59.999, so the next single millisecond shows that the limit itself is
  // included.
  Clock::Global().Advance(kMinute - 1);
  EXPECT_FALSE(f.rateUs.ShouldShowRateUs());
  Clock::Global().Advance(1);  // 48:00.000
  f.rateUs.OnLevelWin();
  EXPECT_EQ(popups.opened, (std::vector<PopupType>{PopupType::POPUP_RATE_US}));

  // Closed with the back button: still SHOWED, offered again at the next win.
  f.rateUs.OnRateUsShowed();
  // Showing without an answer starts no new wait: the clock has not moved since the first prompt,
  // yet this win opens a second.
  f.rateUs.OnLevelWin();
  EXPECT_EQ(popups.opened.size(), 2u);
}

// The interval is three 24-minute units and runs from LastShowedTime, not from the first start.
TEST_F(RateUsTest, LaterReturnsSeventyTwoMinutesAfterItWasShown) {
  Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL")), 9);
  Clock::Global().Advance(50 * kMinute);
  const int64_t shownAt = Clock::Global().UtcMillis();
  ShowAndAnswer(f, RateUsStatus::CLICK_LATER);
  EXPECT_EQ(f.rateUs.Record().LastShowedTime, shownAt);
  EXPECT_EQ(f.rateUs.Record().ShowedCount, 1);
  Clock::Global().Advance(72 * kMinute - 1);
  EXPECT_FALSE(f.rateUs.ShouldShowRateUs());
  Clock::Global().Advance(1);
  EXPECT_TRUE(f.rateUs.ShouldShowRateUs());

  ShowAndAnswer(f, RateUsStatus::CLICK_LATER);
  const auto shows = f.sink.Named("rateus_show");
  ASSERT_EQ(shows.size(), 2u);
  // The second event is read because only there do the figures differ from a first showing: level
  // 9 is the account's level and quantity 2 is the number of showings so far.
  EXPECT_EQ(std::get<int32_t>(*shows[1].Find("level")), 9);
  EXPECT_EQ(std::get<int32_t>(*shows[1].Find("quantity")), 2);
  const auto later = f.sink.Named("rateus_later");
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(std::get<int32_t>(*later[1].Find("quantity")), 2);
}

TEST_F(RateUsTest, RateAndNoAreFinal) {
  struct Case {
    RateUsStatus answer;
    const char* event;
  };
  for (const Case& c : {Case{RateUsStatus::CLICK_RATE, "rateus_rate"}, Case{RateUsStatus::CLICK_NO, "rateus_close"}}) {
    // Sets the clock back, since the previous case left it 400 days ahead. It must come before
    // Features is built, because the first start is recorded during construction.
    Clock::Global().SetFixedUtc(kDay0);
    Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL")));
    f.rateUs.SetPopupOpener(&popups);
    // The recorder belongs to the fixture and is shared by both cases.
    popups.opened.clear();
    Clock::Global().Advance(2 * kHour);
    ShowAndAnswer(f, c.answer);
    EXPECT_EQ(f.sink.Named(c.event).size(), 1u) << c.event;
    // Tried at once, after the usual "later" interval and after more than a year. Each offset
    // counts from the answer, not from the previous try.
    for (int64_t later : {int64_t{0}, 72 * kMinute, 400 * kDay}) {
      Clock::Global().SetFixedUtc(kDay0 + 2 * kHour + later);
      f.rateUs.OnLevelWin();
    }
    EXPECT_TRUE(popups.opened.empty()) << c.event;
  }
}

TEST_F(RateUsTest, SwitchedOffNeverShows) {
  Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL"), "08:00", "08:00", R"("RATE_US_ENABLE": false)"));
  f.rateUs.SetPopupOpener(&popups);
  // Far past the 48-minute wait, so only the switch can be keeping the prompt away.
  Clock::Global().Advance(30 * kDay);
  f.rateUs.OnLevelWin();
  EXPECT_TRUE(popups.opened.empty());
}

// Despite DAY in the setting's name, 5 means 5 * 24 = 120 minutes to the first prompt, and an
// interval of 1 means 24 minutes after "later".
TEST_F(RateUsTest, ConfiguredCountsAreInUnitsOfTwentyFourMinutes) {
  Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL"), "08:00", "08:00",
                         R"("RATE_US_DAY_TO_SHOW": 5, "RATE_US_REAPPEAR_INTERVAL": 1)"));
  Clock::Global().Advance(120 * kMinute - 1);
  EXPECT_FALSE(f.rateUs.ShouldShowRateUs());
  Clock::Global().Advance(1);
  ShowAndAnswer(f, RateUsStatus::CLICK_LATER);
  Clock::Global().Advance(24 * kMinute);
  EXPECT_TRUE(f.rateUs.ShouldShowRateUs());
}

TEST_F(RateUsTest, RecordSavedWithTheAccountKeepsTheFirstStart) {
  MemoryKeyValueStore store;
  {
    Features f(QuestConfig(OneQuest("WIN_ALL_LEVEL")), 5, &store);
    Clock::Global().Advance(kHour);
    ShowAndAnswer(f, RateUsStatus::CLICK_LATER);
    f.account.Save();
  }
  // Status 3 is CLICK_LATER, stored as a number, so renumbering the enum would change what
  // existing records say. The two dates differ by the hour advanced before the showing, which
  // proves they are kept apart.
  EXPECT_EQ(store.GetTextOr("rate", ""), R"({"Status":3,"LastShowedTime":)" + std::to_string(kDay0 + 11 * kHour) +
                                             R"(,"ShowedCount":1,"StartDate":)" + std::to_string(kDay0 + 10 * kHour) +
                                             "}");
  Clock::Global().Advance(kDay);
  Features again(QuestConfig(OneQuest("WIN_ALL_LEVEL")), 5, &store);
  // A day has passed, so a StartDate of 10:00 on the first day can only have come from the record.
  EXPECT_EQ(again.rateUs.Record().StartDate, kDay0 + 10 * kHour);
  EXPECT_EQ(again.rateUs.Record().Status, RateUsStatus::CLICK_LATER);

  // A corrupt record is kept aside and the wait starts again from now.
  store.SetText("rate", "[1,2");
  Features fresh(QuestConfig(OneQuest("WIN_ALL_LEVEL")), 5, &store);
  EXPECT_EQ(fresh.rateUs.Record().StartDate, Clock::Global().UtcMillis());
  EXPECT_EQ(fresh.rateUs.Record().Status, RateUsStatus::NOT_SHOW);
  EXPECT_EQ(store.GetTextOr("rate.corrupt", ""), "[1,2");

  // So is a record whose members are of the wrong type or out of range.
  for (const std::string& bad :
       {std::string(R"({"Status":2,"ShowedCount":1e300})"), std::string(R"({"Status":"rated"})"),
        std::string(R"({"Status":9})"), std::string(R"({"Status":2,"StartDate":-700000000000000000})")}) {
    MemoryKeyValueStore saved;
    saved.SetText("rate", bad);
    // One unusable member discards the whole record. Nothing is taken over from the members beside
    // it, and the status starts again at NOT_SHOW.
    Features odd(QuestConfig(OneQuest("WIN_ALL_LEVEL")), 5, &saved);
    EXPECT_EQ(odd.rateUs.Record().Status, RateUsStatus::NOT_SHOW) << bad;
    EXPECT_EQ(saved.GetTextOr("rate.corrupt", ""), bad);
  }
}

}  // namespace
}  // namespace wg
