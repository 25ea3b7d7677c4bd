// Pictures (group "land-a") of home, the settings popup, the day's gift, a toast, the tutorial's bubble and the
// level end at 540 × 960, 1080 × 1920 and 1280 × 720 in both themes, each reached once and then turned from
// portrait to landscape as a window is, and each put through the checks every picture gets.
#include <string>
#include <vector>

#include "features/views/popup_daily_gift_view_model.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "shell/tutorial/tutorial_toast_message_view_model.h"
#include "tests/shell/daily_quest_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/look.h"
#include "wordsearch/view/word_search_game_view_model.h"

namespace wg::test {
namespace {

constexpr const char* kGroup = "land-a";

class WindowShapePicturesTest : public DailyQuestShellTest {
 protected:
  void TearDown() override {
    DailyQuestShellTest::TearDown();
    Look::SetTheme(Look::Theme::Light);
  }
  static const char* Name(Look::Theme theme) { return theme == Look::Theme::Dark ? "dark" : "light"; }

  // The scene as it stands in a portrait window (at both sizes) and in a landscape one, checked in each.
  void Shoot(const std::string& name, const BasePopupViewModel* popup = nullptr) {
    const std::string file = name + "_" + Name(Look::CurrentTheme());
    for (const bool landscape : {false, true}) {
      SCOPED_TRACE(file + (landscape ? " landscape" : " portrait"));
      UseWindowShape(landscape ? 1280 : 1080, landscape ? 720 : 1920);
      host.StepFrames(2);
      if (landscape) {
        EXPECT_TRUE(host.SaveScreenshot(PictureFolder(kGroup) / (file + "_1280x720.png"), 1280, 720));
      } else {
        EXPECT_TRUE(SaveAtBothSizes(host, kGroup, file));
      }
      EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{});
      EXPECT_EQ(OverlappingLabels(), std::vector<std::string>{});
      const Node* bar = TopBarViewModel::Instance()->GetNode()->FindChild("Bar");
      if (bar->ActiveInHierarchy()) {
        EXPECT_EQ(UnderTheTopBar(*bar), std::vector<std::string>{});
      }
      if (popup) {
        EXPECT_EQ(ButtonsOutsideTheCard(*popup->GetNode()), std::vector<std::string>{});
      }
    }
  }
  void ShootPopup(PopupType type, const std::string& name) {
    host.StepSeconds(0.5f);  // opened
    const BasePopupViewModel* popup = Popups().GetOpeningPopup(type);
    ASSERT_NE(popup, nullptr) << name;
    Shoot(name, popup);
  }
};

TEST_F(WindowShapePicturesTest, HomeItsPopupsAToastAndTheLevelEndInEveryShapeAndBothThemes) {
  for (const Look::Theme theme : {Look::Theme::Light, Look::Theme::Dark}) {
    SCOPED_TRACE(Name(theme));
    Look::SetTheme(theme);
    ClearSaved();
    UseWindowShape(1280, 720);
    LaunchWith(std::nullopt);
    host.StepSeconds(1);
    PutAwayPopups();
    Shoot("home");
    TapNode("SettingButton");
    ShootPopup(PopupType::POPUP_SETTING, "popup_settings");
    Back();
    host.StepSeconds(0.5f);
    TapNode("EnergyBar");
    ShootPopup(PopupType::POPUP_REWARD_ADS, "popup_energy_offer");
    Back();
    host.StepSeconds(0.5f);
    TapNode("ChallengeButton");  // locked at level 9: its toast
    host.StepSeconds(0.5f);
    ASSERT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::CHALLENGE_MODE_LOCKED));
    Shoot("toast");
    host.StepSeconds(6);

    // Far enough for the day's gift, which opens by itself back at home; a level won on the way.
    ASSERT_EQ(services->account->MoveToLevel(40), StoreResult::OK);
    TapNode("LevelButton");
    host.StepSeconds(3);
    CloseAutoOpenedDailyQuest();
    WordSearchGameViewModel* game = GameScreenViewModel::Instance()->WordSearch();
    ASSERT_NE(game, nullptr);
    game->CheatWinLevel();
    for (int frame = 0; frame < 600 && Node::Find("LevelEndScreen") == nullptr; ++frame) host.Step();
    ASSERT_NE(Node::Find("LevelEndScreen"), nullptr);
    host.StepSeconds(4);  // the sequence has settled on its buttons
    if (Network().ShowingAd()) Network().CloseShowingAd();
    host.StepSeconds(0.5f);
    Shoot("level_end");
    TapNode("HomeButton");
    host.StepSeconds(1);
    ShootPopup(PopupType::POPUP_DAILY_GIFT, "popup_daily_gift");
    Quit();
  }
}

TEST_F(WindowShapePicturesTest, TheTutorialsBubbleAtHomeInEveryShapeAndBothThemes) {
  for (const Look::Theme theme : {Look::Theme::Light, Look::Theme::Dark}) {
    SCOPED_TRACE(Name(theme));
    Look::SetTheme(theme);
    saved.clear();  // a fresh install: the first lesson comes
    UseWindowShape(1280, 720);
    LaunchPastConsent();
    host.StepSeconds(2);
    ASSERT_NE(Node::Find(TutorialToastMessageViewModel::kTemplate), nullptr);
    Shoot("tutorial_bubble");
  }
}

}  // namespace
}  // namespace wg::test
