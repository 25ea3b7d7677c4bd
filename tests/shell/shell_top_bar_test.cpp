// The top bar below the screen's top inset and clear of the level, the energy and coin bars' edge cases, and
// the failed-save toast raised by a store that cannot write.
#include "engine/platform/clock.h"
#include "engine/platform/screen.h"
#include "engine/scene/engine.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/top_bar/currency_bars.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/main_words_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"

namespace wg::test {
namespace {

// The layout test compares rectangles on the canvas, whose origin is the centre and whose y grows
// upwards, so a rectangle's y is its lower edge. The energy tests replace the global clock with a
// fixed one and advance it by hand, then step one frame so that the bar reads the new time. Both
// the screen's safe area and the clock have to be set before the game boots, which is why booting
// is left to each test. The last test switches the store's writes off and on to count the toasts
// of failed saves.
constexpr int64_t kNoon = 1798113600000;  // 2026-12-24 12:00 UTC
constexpr int64_t kSecond = 1000;

float Top(const Rect& r) { return r.y + r.height; }

class ShellTopBarTest : public ShellTest {
 protected:
  // The screen's size is shared by the whole process, so it is put back once the game is down.
  void TearDown() override {
    ShellTest::TearDown();
    ScreenInfo::Current().Set(1080, 1920);
  }
  void Boot() { LaunchPastConsent(); }
  // Looked up on every call, since a test that boots twice gets a new bar.
  Node& Bar() { return *TopBarViewModel::Instance()->GetNode()->FindChild("Bar"); }
};

TEST_F(ShellTopBarTest, ATopInsetMovesTheBarAndTheLevelDownAndNothingOverlapsIt) {
  for (const float inset : {0.0f, 150.0f}) {
    SCOPED_TRACE(inset);
    ScreenInfo::Current().Set(1080, 1920);
    // The safe area counts from the screen's top with y downwards: an inset of 150 starts it at
    // 150 and leaves 1770 of the 1920 rows.
    ScreenInfo::Current().safeArea = Rect{0, inset, 1080, 1920 - inset};
    // The first round reaches level 150; without clearing, the second would start from that save.
    ClearSaved();
    Boot();
    const Rect bar = CanvasRectOf(Bar());
    EXPECT_NEAR(Top(bar), Engine::kCanvasHeight / 2 - inset, 0.5f);
    // Every button of the bar lies below the inset.
    for (const char* name : {"SettingButton", "EnergyBar", "GoldBar", "BonusWordButton"})
      EXPECT_LE(Top(CanvasRectOf(*Bar().FindChild(name))), Engine::kCanvasHeight / 2 - inset) << name;

    services->account->MoveToLevel(150);  // a big board, whose top row is nearest the bar
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
    host.StepSeconds(3);
    WordSearchGameViewModel* game = GameScreenViewModel::Instance()->WordSearch();
    ASSERT_NE(game, nullptr);
    const float barBottom = CanvasRectOf(*Bar().FindChild("HomeButton")).y;
    const float energyBottom = CanvasRectOf(*Bar().FindChild("EnergyBar")).y;
    const Rect board = CanvasRectOf(*game->boardViewModel->BoardRect());
    // The smaller of the two lower edges is the lowest point of the bar's parts, so the board must
    // end below both.
    EXPECT_LT(Top(board), std::min(barBottom, energyBottom));
    // The word list is what sits nearest under the bar.
    const Rect words = CanvasRectOf(*game->mainWordsViewModel->GetNode()->FindChild("Wrapper"));
    EXPECT_LT(Top(words), std::min(barBottom, energyBottom));
    EXPECT_GT(board.y, -Engine::kCanvasHeight / 2);  // and it still fits above the screen's bottom
    Screens().MoveToScreen(ScreenType::SCREEN_HOME, {});
    host.StepSeconds(1);
  }
}

TEST_F(ShellTopBarTest, TheEnergyCountdownRunsOutIntoOneMoreAndStandsStillAboveTheMaximum) {
  // Has to exist before the boot, so that the energy's times are taken from it. Stepping the host
  // does not move it.
  ScopedFixedClock clock(kNoon);
  Boot();
  EnergyBarViewModel* bar = TopBarViewModel::Instance()->energyBarViewModel;
  services->inventory->AdjustCommodity(CommodityType::ENERGY, -2, "play_level", false);
  host.Step();
  EXPECT_EQ(bar->timeCooldownText->Text(), "30:00");
  // 1800 − 245 = 1555 s go by, which leaves 245 s of the half hour, shown as 04:05.
  Clock::Global().Advance(1800 * kSecond - 245 * kSecond);
  host.Step();
  EXPECT_EQ(bar->energyValueText->Text(), "3 / 5");
  EXPECT_EQ(bar->timeCooldownText->Text(), "04:05");
  // The remaining 245 s bring the countdown to exactly zero: one unit is added and a full half
  // hour begins again.
  Clock::Global().Advance(245 * kSecond);
  host.Step();
  EXPECT_EQ(bar->energyValueText->Text(), "4 / 5");
  EXPECT_EQ(bar->timeCooldownText->Text(), "30:00");  // the next unit's countdown
  EXPECT_TRUE(bar->timeCooldownGo->ActiveSelf());

  // Lifted above the maximum while a countdown runs: its label stays and stands still, the amount too.
  services->inventory->AdjustCommodity(CommodityType::ENERGY, 3, "ads_energy", false);
  // 4 + 3 = 7 is above the maximum. A running countdown would read 20:00 after these 600 s.
  Clock::Global().Advance(600 * kSecond);
  host.Step();
  EXPECT_EQ(bar->energyValueText->Text(), "7 / 5");
  EXPECT_TRUE(bar->timeCooldownGo->ActiveSelf());
  EXPECT_EQ(bar->timeCooldownText->Text(), "30:00");
  // An hour is two full countdowns, yet no unit may be added above the maximum.
  Clock::Global().Advance(3600 * kSecond);
  host.Step();
  EXPECT_EQ(bar->energyValueText->Text(), "7 / 5");
  EXPECT_EQ(bar->timeCooldownText->Text(), "30:00");
}

TEST_F(ShellTopBarTest, AtTheMaximumAndAboveItWithoutACountdownNoCountdownShows) {
  ScopedFixedClock clock(kNoon);
  Boot();
  EnergyBarViewModel* bar = TopBarViewModel::Instance()->energyBarViewModel;
  EXPECT_EQ(bar->energyValueText->Text(), "5 / 5");
  EXPECT_FALSE(bar->timeCooldownGo->ActiveSelf());
  services->inventory->AdjustCommodity(CommodityType::ENERGY, 2, "ads_energy", false);
  // Unlike the test above, nothing was spent first, so no countdown was under way when the amount
  // went over the maximum, and none may appear.
  Clock::Global().Advance(3600 * kSecond);
  host.Step();
  EXPECT_EQ(bar->energyValueText->Text(), "7 / 5");
  EXPECT_FALSE(bar->timeCooldownGo->ActiveSelf());
}

TEST_F(ShellTopBarTest, TheCoinBarShowsTheShortFormOfEveryAmount) {
  Boot();
  const GoldBarViewModel* bar = TopBarViewModel::Instance()->GoldViewModel;
  const struct {
    int64_t coins;
    const char* text;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {12345, "12.35K"}, {999999, "1M"}, {2147483647, "2147.5M"}};
  for (const auto& c : cases) {
    const int32_t now = services->inventory->GetQuantity(CommodityType::COIN);
    // The inventory takes a change and not a target, so the difference from the present amount is
    // passed: from 999 to 1000 it is 1.
    services->inventory->AdjustCommodity(CommodityType::COIN, static_cast<int32_t>(c.coins - now), "test", false);
    host.Step();
    EXPECT_EQ(bar->goldText->Text(), c.text) << c.coins;
  }
}

TEST_F(ShellTopBarTest, AFailedSaveShowsItsToastWithTheReasonOncePerRunOfFailures) {
  Boot();
  storeWritesFail = true;
  TapNode("SettingButton");
  host.StepSeconds(0.5f);
  Back();  // closing the settings saves the account
  host.Step();
  ASSERT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::SAVE_FAILED));
  // The newest toast is the last in the list. The pointer is of use only until that toast goes, so
  // its texts are read before the next wait.
  const BaseNotificationViewModel* toast = Toasts().notificationViewModels.back();
  EXPECT_EQ(toast->titleText->Text(), services->localization->GetLocalizedValue("SaveFailedTitle"));
  EXPECT_NE(toast->contentText->Text().find("Progress could not be saved: the disk is full"), std::string::npos)
      << toast->contentText->Text();
  // The first toast has to be gone, or the check after the next save could not tell an old toast
  // from a new one.
  host.StepSeconds(6);
  EXPECT_FALSE(Toasts().IsThisTypeShowing(NotificationToastType::SAVE_FAILED));
  services->account->Save();  // the same run of failures: told once
  host.Step();
  EXPECT_FALSE(Toasts().IsThisTypeShowing(NotificationToastType::SAVE_FAILED));
  storeWritesFail = false;
  // One save that succeeds ends the run of failures, so the next failure is reported again.
  services->account->Save();
  storeWritesFail = true;
  services->account->Save();  // a new run
  host.Step();
  EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::SAVE_FAILED));
  // Lets writes succeed again before the fixture shuts the game down.
  storeWritesFail = false;
}

}  // namespace
}  // namespace wg::test
