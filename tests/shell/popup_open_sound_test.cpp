// Every popup opens with the one opening sound, played by the popup manager: by a tap, by the back key, once per
// popup that really opens, and never with the sound off.
#include <algorithm>

#include "tests/shell/shell_fixture.h"

namespace wg::test {
namespace {

class PopupOpenSoundTest : public ShellTest {
 protected:
  [[nodiscard]] size_t Opened() {
    const std::vector<std::string>& started = host.Audio().Started();
    return static_cast<size_t>(std::count(started.begin(), started.end(), "Popup_Open"));
  }
};

TEST_F(PopupOpenSoundTest, EachPopupThatOpensIsHeardOnceAndNoneWithTheSoundOff) {
  LaunchPastConsent();
  ASSERT_FALSE(Popups().HasOpeningPopup());
  const size_t before = Opened();
  TapNode("SettingButton");
  host.StepSeconds(0.5f);
  ASSERT_NE(Popups().GetOpeningPopup(PopupType::POPUP_SETTING), nullptr);
  EXPECT_EQ(Opened(), before + 1);
  // A second opening of a type already open is refused and silent.
  Screens().OpenPopup(PopupType::POPUP_SETTING, {});
  EXPECT_EQ(Opened(), before + 1);
  Back();
  host.StepSeconds(0.5f);
  ASSERT_FALSE(Popups().HasOpeningPopup());
  EXPECT_EQ(Opened(), before + 1);  // closing has the click, not the opening sound
  // The back key on home opens the quit popup, heard the same.
  Back();
  host.StepSeconds(0.5f);
  ASSERT_NE(Popups().GetOpeningPopup(PopupType::POPUP_QUIT_GAME), nullptr);
  EXPECT_EQ(Opened(), before + 2);
  Back();
  host.StepSeconds(0.5f);

  services->account->ToggleSound();
  TapNode("SettingButton");
  host.StepSeconds(0.5f);
  ASSERT_NE(Popups().GetOpeningPopup(PopupType::POPUP_SETTING), nullptr);
  EXPECT_EQ(Opened(), before + 2);
  Back();
  host.StepSeconds(0.5f);
  services->account->ToggleSound();
}

}  // namespace
}  // namespace wg::test
