// The relaxed timers as a player sets and meets them: chosen on the settings' page by taps, a time challenge
// started from home that outlasts its normal time and is won by drags, paid as any win and marked as relaxed.
#include "account/player_settings.h"
#include "shell/popup/popup_setting_view_model.h"
#include "tests/shell/tutorial/tutorial_fixture.h"
#include "wordsearch/view/word_search_game_view_model.h"

namespace wg::test {
namespace {

struct RelaxedCase {
  const char* name;
  int taps;  // on the relaxed-timers row: off, double time, no timer
  TimerRelaxation relaxation;
  float waitSeconds;  // past the challenge's 45 seconds
};

void PrintTo(const RelaxedCase& c, std::ostream* out) { *out << c.name; }

class RelaxedTimersTest : public TutorialTest, public ::testing::WithParamInterface<RelaxedCase> {
 protected:
  void ChooseRelaxedTimers(int taps) {
    TapNode("SettingButton");
    host.StepSeconds(0.5f);
    TapNode("AccessibilityButton");
    for (int i = 0; i < taps; ++i) TapNode("RelaxedTimersButton");
    auto* popup = dynamic_cast<PopupSettingViewmodel*>(Popups().GetOpeningPopup(PopupType::POPUP_SETTING));
    ASSERT_NE(popup, nullptr);
    relaxedRowText = popup->relaxedTimersText->Text();
    Back();
    host.StepSeconds(0.5f);
  }
  // The time challenge from home's button, its popups put away.
  void StartChallenge() {
    TapNode("ChallengeButton");
    host.StepSeconds(4);
    PutAwayPopups();
    ASSERT_NE(WordSearch(), nullptr);
    ASSERT_EQ(WordSearch()->GamePlayModel()->Mode(), GameMode::TIME_CHALLENGE);
  }
  std::string BannerText() {
    Node* banner = Node::Find("LevelEndScreen") ? Node::Find("WinBanner") : nullptr;
    if (banner == nullptr || !banner->ActiveInHierarchy()) return "";
    return banner->FindChild("Text")->GetComponent<Label>()->Text();
  }
  std::string relaxedRowText;
};

TEST_P(RelaxedTimersTest, AChallengeOutlastsItsTimeIsWonPaidAndMarked) {
  LaunchPastConsent();
  ASSERT_EQ(services->account->MoveToLevel(20), StoreResult::OK);
  ChooseRelaxedTimers(GetParam().taps);
  EXPECT_EQ(services->settings->RelaxedTimers(), GetParam().relaxation);
  EXPECT_NE(relaxedRowText.find(GetParam().relaxation == TimerRelaxation::DOUBLE ? "double" : "no timer"),
            std::string::npos)
      << relaxedRowText;
  const int progressBefore = services->account->LevelRewardProgress();
  const int energyBefore = Holdings()[CommodityType::ENERGY];

  StartChallenge();
  EXPECT_EQ(Holdings()[CommodityType::ENERGY], energyBefore - 1);  // a relaxed level costs what any does
  host.StepSeconds(GetParam().waitSeconds);
  ASSERT_EQ(WordSearch()->GamePlayModel()->Status(), GameStatus::PLAYING) << "lost to the clock";
  WinByDrags();
  ASSERT_TRUE(StepUntil([] { return Node::Find("LevelEndScreen") != nullptr; }));
  host.StepSeconds(0.5f);
  if (Network().ShowingAd()) Network().CloseShowingAd();
  host.StepSeconds(3);

  EXPECT_EQ(BannerText(), context->Text("Text_RelaxedTimerWin"));
  EXPECT_EQ(services->account->RelaxedTimerWins(), 1);
  EXPECT_EQ(services->account->LevelRewardProgress(), progressBefore + 1);  // it counts toward the chest
  // Marked on disk too: the stats survive a restart.
  saved = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();
  Launch();
  EXPECT_EQ(services->account->RelaxedTimerWins(), 1);
}

INSTANTIATE_TEST_SUITE_P(Relaxations, RelaxedTimersTest,
                         ::testing::Values(RelaxedCase{"DoubleTime", 1, TimerRelaxation::DOUBLE, 60},
                                           RelaxedCase{"NoTimer", 2, TimerRelaxation::NONE, 120}),
                         [](const ::testing::TestParamInfo<RelaxedCase>& relaxed) {
                           return std::string(relaxed.param.name);
                         });

// Without them the same wait loses the challenge, and a win is not marked.
TEST_F(TutorialTest, WithoutRelaxedTimersTheChallengeIsLostAtItsTime) {
  LaunchPastConsent();
  ASSERT_EQ(services->account->MoveToLevel(20), StoreResult::OK);
  TapNode("ChallengeButton");
  host.StepSeconds(4);
  PutAwayPopups();
  ASSERT_NE(WordSearch(), nullptr);
  host.StepSeconds(60);
  ASSERT_TRUE(StepUntil([] { return Node::Find("LevelEndScreen") != nullptr; }));
  host.StepSeconds(1);
  EXPECT_TRUE(Node::Find("FailBanner") && Node::Find("FailBanner")->ActiveInHierarchy());
  EXPECT_EQ(services->account->RelaxedTimerWins(), 0);
}

}  // namespace
}  // namespace wg::test
