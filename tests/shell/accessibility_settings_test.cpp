// The accessibility page of the settings as a player uses it: the text size steps round at once on every label, and
// high contrast shows the game again in its colours, on the same page, and lasts across a restart.
#include "account/player_settings.h"
#include "shell/popup/popup_setting_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "ui/look.h"

namespace wg::test {
namespace {

class AccessibilitySettingsTest : public ShellTest {
 protected:
  PopupSettingViewmodel* Settings() {
    return dynamic_cast<PopupSettingViewmodel*>(Popups().GetOpeningPopup(PopupType::POPUP_SETTING));
  }
  void OpenAccessibilityPage() {
    TapNode("SettingButton");
    host.StepSeconds(0.5f);
    TapNode("AccessibilityButton");
  }
};

TEST_F(AccessibilitySettingsTest, TheTextSizeStepsRoundAtOnceAndIsSaved) {
  LaunchPastConsent();
  OpenAccessibilityPage();
  ASSERT_NE(Settings(), nullptr);
  EXPECT_EQ(Settings()->textSizeText->Text(), "Text size: 100 %");
  const Label& title = *Settings()->title;
  const float ownSize = title.DrawnFontSize();
  const struct {
    float scale;
    const char* text;
  } steps[] = {{1.25f, "Text size: 125 %"}, {1.5f, "Text size: 150 %"}, {1.0f, "Text size: 100 %"}};
  for (const auto& step : steps) {
    TapNode("TextSizeButton");
    EXPECT_FLOAT_EQ(Label::TextScale(), step.scale);
    EXPECT_EQ(Settings()->textSizeText->Text(), step.text);
  }
  TapNode("TextSizeButton");
  EXPECT_GT(title.DrawnFontSize(), ownSize);  // the title's box holds a larger one
  EXPECT_EQ(services->store->GetTextOr(PlayerSettings::kStoreKey, ""), R"({"textSize":1})");
}

TEST_F(AccessibilitySettingsTest, HighContrastShowsTheGameAgainInItsColoursOnTheSamePageAndLasts) {
  LaunchPastConsent();
  OpenAccessibilityPage();
  EXPECT_NE(Settings()->highContrastText->Text().find(": OFF"), std::string::npos);
  TapNode("HighContrastButton");
  host.Step();  // built again in this frame's update
  EXPECT_TRUE(Look::HighContrast());
  EXPECT_EQ(Look::Colors().textOnPanel, Look::kLightContrastPalette.textOnPanel);
  ASSERT_NE(Settings(), nullptr);
  EXPECT_TRUE(Settings()->accessibilityPage->ActiveSelf());
  EXPECT_NE(Settings()->highContrastText->Text().find(": ON"), std::string::npos);

  saved = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();
  Look::SetHighContrast(false);
  Launch();
  EXPECT_TRUE(Look::HighContrast());
  TapNode("SettingButton");
  host.StepSeconds(0.5f);
  TapNode("AccessibilityButton");
  TapNode("HighContrastButton");
  host.Step();
  EXPECT_FALSE(Look::HighContrast());
  EXPECT_EQ(Look::Colors().textOnPanel, Look::kLightPalette.textOnPanel);
}

}  // namespace
}  // namespace wg::test
