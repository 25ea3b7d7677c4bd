// The shell's events belong to what raises them: a popup's close reaches the popup manager that opened it,
// and the top bar follows the moves of its own navigator, not those of another in the same process.
#include "engine/scene/transform_extension.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "ui/navigator.h"

namespace wg::test {
namespace {

// A navigator of another game in the same process: it only raises its screen changes.
class OtherNavigator : public INavigator {
 public:
  void OpenPopup(PopupType, const PopupData&) override {}
  [[nodiscard]] bool HasOpeningPopup() const override { return false; }
  void MoveToScreen(ScreenType screen, GameType) override { OnScreenChanged.Invoke(screen); }
  void ShowToast(NotificationToastType, const std::string&) override {}
  void ShowToastNotification(NotificationToastType, const std::string&, const std::string&) override {}
  [[nodiscard]] Node* GetCurrencyTarget(CommodityType) override { return nullptr; }
  [[nodiscard]] Node* RewardLayer() override { return nullptr; }
};

class ShellEventOwners : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LaunchPastConsent();
  }
};

TEST_F(ShellEventOwners, APopupTheManagerDidNotOpenDoesNotCloseItsPopupOfTheSameType) {
  TapNode("SettingButton");
  host.StepSeconds(0.5f);
  BasePopupViewModel* settings = Popups().GetOpeningPopup(PopupType::POPUP_SETTING);
  ASSERT_NE(settings, nullptr);

  // The same popup built outside the manager, as another game's manager would build it, closes at once.
  Node* stray = TransformExtension::InstantiateElement(
      &host.Root(), MyTemplateManager::LoadTemplate("PopupSettingTemplate", *context));
  ASSERT_NE(stray, nullptr);
  stray->GetComponent<BasePopupViewModel>()->Close(true);
  host.Step();
  EXPECT_EQ(Popups().GetOpeningPopup(PopupType::POPUP_SETTING), settings);
  EXPECT_TRUE(Popups().dimBackground->ActiveSelf());

  Back();
  host.StepSeconds(0.5f);
  EXPECT_FALSE(Popups().HasOpeningPopup());
  EXPECT_FALSE(Popups().dimBackground->ActiveSelf());
}

TEST_F(ShellEventOwners, TheTopBarFollowsOnlyItsOwnNavigator) {
  TopBarViewModel* bar = TopBarViewModel::Instance();
  ASSERT_NE(bar, nullptr);
  OtherNavigator other;
  other.MoveToScreen(ScreenType::SCREEN_GAME, GameType::WORD_SEARCH);
  host.Step();
  EXPECT_TRUE(bar->settingButton->ActiveSelf());
  EXPECT_FALSE(bar->homeButton->ActiveSelf());

  TapNode("LevelButton");
  host.StepSeconds(2);
  ASSERT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_GAME);
  EXPECT_FALSE(bar->settingButton->ActiveSelf());
  EXPECT_TRUE(bar->homeButton->ActiveSelf());
  other.MoveToScreen(ScreenType::SCREEN_HOME, GameType::WORD_SEARCH);
  host.Step();
  EXPECT_TRUE(bar->homeButton->ActiveSelf());
}

}  // namespace
}  // namespace wg::test
