// Pictures for a person to look at, in both themes: home, the settings popup, a toast, the tutorial's bubble and
// the level ends of a loss and a win; none with a cut label.
#include "account/player_settings.h"
#include "engine/platform/clock.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/tutorial/tutorial_manager.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/look.h"
#include "wordsearch/view/word_search_game_view_model.h"

namespace wg::test {
namespace {

constexpr const char* kGroup = "theme-a";

class ThemePicturesTest : public ShellTest, public ::testing::WithParamInterface<Look::Theme> {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    theme = GetParam() == Look::Theme::Dark ? "dark" : "light";
    saved[PlayerSettings::kStoreKey] = R"({"reduceMotion":false,"theme":")" + theme + R"("})";
  }
  void Shoot(const std::string& name) {
    EXPECT_EQ(Look::CurrentTheme(), GetParam());
    EXPECT_TRUE(SaveAtBothSizes(host, kGroup, name + "_" + theme));
    EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{}) << name;
    EXPECT_EQ(OverlappingLabels(), std::vector<std::string>{}) << name;
  }
  // Ends the running word-search level and lets its level end settle, past any advertisement on the way.
  void EndWordSearch(bool win) {
    WordSearchGameViewModel* game = GameScreenViewModel::Instance()->WordSearch();
    ASSERT_NE(game, nullptr);
    if (win) {
      game->CheatWinLevel();
    } else {
      game->CheatLooseLevel();
    }
    host.StepSeconds(2);
    if (Network().ShowingAd()) Network().CloseShowingAd();
    host.StepSeconds(3);
    ASSERT_NE(Node::Find("LevelEndScreen"), nullptr);
  }
  std::string theme;
  ScopedFixedClock clock{1'800'000'000'000};
};

TEST_P(ThemePicturesTest, HomeSettingsAToastAndBothLevelEnds) {
  LaunchPastConsent();
  PutAwayPopups();
  Shoot("home");
  TapNode("SettingButton");
  host.StepSeconds(0.5f);
  Shoot("settings");
  Back();
  host.StepSeconds(0.5f);
  Screens().ShowToast(NotificationToastType::CHALLENGE_MODE_LOCKED, "");
  host.StepSeconds(0.5f);
  Shoot("toast");
  host.StepSeconds(6);

  ASSERT_EQ(services->account->MoveToLevel(9), StoreResult::OK);  // a timed level, which can be lost
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
  host.StepSeconds(4);
  PutAwayPopups();
  EndWordSearch(false);
  Shoot("level_end_loss");
  TapNode("LevelEndLevelButton");
  host.StepSeconds(4);
  PutAwayPopups();
  EndWordSearch(true);
  Shoot("level_end_win");
}

TEST_P(ThemePicturesTest, TheTutorialsBubbleOverItsDim) {
  ForgetTutorials();
  Launch();
  AnswerConsent(true);
  for (int frame = 0; frame < 300 && TutorialManager::Instance()->CurrentBubble() == nullptr; ++frame) host.Step();
  ASSERT_NE(TutorialManager::Instance()->CurrentBubble(), nullptr);
  host.StepSeconds(1);
  Shoot("tutorial");
}

INSTANTIATE_TEST_SUITE_P(BothThemes, ThemePicturesTest, ::testing::Values(Look::Theme::Light, Look::Theme::Dark),
                         [](const ::testing::TestParamInfo<Look::Theme>& param) {
                           return param.param == Look::Theme::Dark ? "Dark" : "Light";
                         });

}  // namespace
}  // namespace wg::test
