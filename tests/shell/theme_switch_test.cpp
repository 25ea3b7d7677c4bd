// The dark theme as a player meets it: the settings switch shows it at once and it lasts across a restart, the
// first start follows the system's scheme until the player picks, and an old or damaged choice costs nothing.
#include <algorithm>

#include "account/player_settings.h"
#include "shell/popup/popup_setting_view_model.h"
#include "shell/shell_theme.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/audio/audio_data_reference.h"
#include "ui/look.h"

namespace wg::test {
namespace {

// Brightness as the picture stores it (not linear light): enough to tell a dark screen from a light one.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class ThemeSwitchTest : public ShellTest {
 protected:
  PopupSettingViewmodel* Settings() {
    return dynamic_cast<PopupSettingViewmodel*>(Popups().GetOpeningPopup(PopupType::POPUP_SETTING));
  }
  PopupSettingViewmodel& OpenSettings() {
    TapNode("SettingButton");
    host.StepSeconds(0.5f);
    EXPECT_NE(Settings(), nullptr);
    return *Settings();
  }
  [[nodiscard]] size_t Heard(AudioDataReference::AudioID id) {
    const std::vector<std::string>& started = host.Audio().Started();
    return static_cast<size_t>(std::count(started.begin(), started.end(), AudioDataReference::GetAudioData(id).name));
  }
  // How bright the headless picture is where a node is drawn, a little inside its left edge (off its texts).
  float BrightnessAt(const std::string& node) {
    const Node* found = Node::Find(node);
    EXPECT_NE(found, nullptr) << node;
    if (found == nullptr) return -1;
    const Rect r = CanvasRectOf(*found);
    return BrightnessAtPoint({r.x + 20, r.y + r.height / 2});
  }
  // How bright the picture is at a point of the canvas (layout units from its centre, y up).
  float BrightnessAtPoint(Vector2 layout) {
    const Bitmap picture = host.Screenshot(540, 960);
    const Vector2 pixel = CanvasPoint(layout);
    const Vector2 canvas = host.GetEngine().CanvasSize();
    return Luminance(
        picture.At(static_cast<int>(pixel.x * 540 / canvas.x), static_cast<int>(pixel.y * 960 / canvas.y)));
  }
  // The backdrop's brightness down the left edge, where no button reaches.
  float BackdropBrightness() {
    float sum = 0;
    const float left = -host.GetEngine().CanvasSize().x / 2 + 12;
    for (const float y : {600.0f, 300.0f, 0.0f, -300.0f, -600.0f}) sum += BrightnessAtPoint({left, y});
    return sum / 5;
  }
  void ExpectShowsTheme(Look::Theme theme) {
    EXPECT_EQ(Look::CurrentTheme(), theme);
    if (theme == Look::Theme::Dark) {
      EXPECT_LT(BrightnessAt("ChapterProgress"), 0.25f);
      EXPECT_LT(BackdropBrightness(), 0.3f);
    } else {
      EXPECT_GT(BrightnessAt("ChapterProgress"), 0.9f);
      EXPECT_GT(BackdropBrightness(), 0.4f);
    }
  }
};

TEST_F(ThemeSwitchTest, TheSwitchShowsTheDarkThemeAtOnceSavesItOnceAndItLastsAcrossARestart) {
  LaunchPastConsent();
  ExpectShowsTheme(Look::Theme::Light);
  PopupSettingViewmodel& popup = OpenSettings();
  EXPECT_NE(popup.darkThemeText->Text().find(": OFF"), std::string::npos);
  const uint64_t saves = services->account->SaveCount();
  const size_t opened = Heard(AudioDataReference::AudioID::POPUP_OPEN);
  const size_t music = Heard(AudioDataReference::AudioID::BACKGROUND_MUSIC);
  const auto holdings = Holdings();

  TapNode("DarkThemeButton");
  host.Step();
  // The next frame is all dark: the screen, its backdrop, and the popup open again on its page, saying so.
  PopupSettingViewmodel* again = Settings();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->darkThemeText->Text().find(": ON"), std::string::npos);
  EXPECT_TRUE(again->settingsPage->ActiveSelf());
  EXPECT_EQ(Look::CurrentTheme(), Look::Theme::Dark);
  EXPECT_EQ(again->versionText->GetColor(), Look::kDarkPalette.textGreyed);
  EXPECT_LT(BackdropBrightness(), 0.15f);  // the new backdrop, under the popup's dim
  EXPECT_EQ(host.GetEngine().ClearColor(), Look::kDarkPalette.backdropBottom);
  // Saved once, by the switch; nothing heard or opened twice; nothing else changed.
  EXPECT_EQ(services->account->SaveCount(), saves + 1);
  EXPECT_EQ(services->settings->ChosenTheme(), ThemeChoice::DARK);
  EXPECT_EQ(Heard(AudioDataReference::AudioID::POPUP_OPEN), opened);
  EXPECT_EQ(Heard(AudioDataReference::AudioID::BACKGROUND_MUSIC), music);
  EXPECT_EQ(Holdings(), holdings);
  host.StepSeconds(1);
  ASSERT_EQ(Popups().openingPopups.size(), 1u);
  EXPECT_TRUE(SaveAtBothSizes(host, "theme-a", "settings_dark"));
  EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{});

  Back();
  host.StepSeconds(0.5f);
  ExpectShowsTheme(Look::Theme::Dark);
  Quit();
  Launch();
  ExpectShowsTheme(Look::Theme::Dark);
  EXPECT_NE(OpenSettings().darkThemeText->Text().find(": ON"), std::string::npos);
  // And back: the light theme at once.
  TapNode("DarkThemeButton");
  host.Step();
  EXPECT_EQ(Look::CurrentTheme(), Look::Theme::Light);
  EXPECT_EQ(Settings()->versionText->GetColor(), Look::kLightPalette.textGreyed);
  EXPECT_GT(BackdropBrightness(), 0.15f);
}

TEST_F(ThemeSwitchTest, TheFirstStartFollowsTheSystemSchemeAndTheChoiceWinsOverItFromThenOn) {
  systemTheme = [] { return Look::Theme::Dark; };
  ClearSaved();
  Launch();
  AnswerConsent(true);
  host.StepSeconds(1);
  ExpectShowsTheme(Look::Theme::Dark);
  EXPECT_EQ(services->settings->ChosenTheme(), ThemeChoice::NOT_CHOSEN);
  // The switch says what shows; pressed, light is chosen over the dark system.
  EXPECT_NE(OpenSettings().darkThemeText->Text().find(": ON"), std::string::npos);
  TapNode("DarkThemeButton");
  host.Step();
  EXPECT_EQ(services->settings->ChosenTheme(), ThemeChoice::LIGHT);
  Back();
  host.StepSeconds(0.5f);
  ExpectShowsTheme(Look::Theme::Light);
  Quit();
  Launch();
  host.StepSeconds(1);
  ExpectShowsTheme(Look::Theme::Light);
}

TEST_F(ThemeSwitchTest, AChangeOfTheSystemSchemeIsFollowedOnHomeWithNothingOpenAndNotOnceChosen) {
  Look::Theme system = Look::Theme::Light;
  systemTheme = [&system] { return system; };
  LaunchPastConsent();
  ExpectShowsTheme(Look::Theme::Light);
  // Not over an open popup: the player is looking at it.
  OpenSettings();
  system = Look::Theme::Dark;
  host.StepFrames(ShellTheme::kSystemPollFrames * 2);
  EXPECT_EQ(Look::CurrentTheme(), Look::Theme::Light);
  Back();
  host.StepFrames(ShellTheme::kSystemPollFrames + 1);
  ExpectShowsTheme(Look::Theme::Dark);
  EXPECT_FALSE(Popups().HasOpeningPopup());
  // Once the player has chosen, the system no longer moves it.
  ASSERT_EQ(services->settings->SetTheme(ThemeChoice::DARK), StoreResult::OK);
  system = Look::Theme::Light;
  host.StepFrames(ShellTheme::kSystemPollFrames * 2);
  EXPECT_EQ(Look::CurrentTheme(), Look::Theme::Dark);
}

TEST_F(ThemeSwitchTest, AnOldOrDamagedChoiceReadsAsNotChosenAndLosesNothingElse) {
  struct Case {
    const char* name;
    const char* record;
    bool reduceMotion;  // what survives of the rest of the record
    bool keptAside;     // unreadable as a whole: the text is kept aside
  };
  const Case cases[] = {
      {"a record from before the choice", R"({"reduceMotion":true})", true, false},
      {"an unknown theme", R"({"reduceMotion":true,"theme":"purple"})", true, false},
      {"a theme of the wrong type", R"({"reduceMotion":true,"theme":5})", true, false},
      {"a null theme", R"({"reduceMotion":true,"theme":null})", true, false},
      {"not a record at all", "dark", false, true},
  };
  systemTheme = [] { return Look::Theme::Dark; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSaved();
    saved[AccountManager::kPlayerKey] = std::string(R"({"level":7})");
    saved[PlayerSettings::kStoreKey] = std::string(c.record);
    Launch();
    EXPECT_EQ(services->settings->ChosenTheme(), ThemeChoice::NOT_CHOSEN);
    EXPECT_EQ(Look::CurrentTheme(), Look::Theme::Dark);  // the system's, as with no choice
    EXPECT_EQ(services->settings->ReduceMotion(), c.reduceMotion);
    EXPECT_EQ(services->account->Level(), 7);
    EXPECT_EQ(services->store->Has(std::string(PlayerSettings::kStoreKey) + ".corrupt"), c.keptAside);
    // Chosen now, it is written as the one field the reader takes.
    ASSERT_EQ(services->settings->SetTheme(ThemeChoice::LIGHT), StoreResult::OK);
    const auto written = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();
    const std::string text = std::get<std::string>(written.at(PlayerSettings::kStoreKey));
    EXPECT_NE(text.find(R"("theme":"light")"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace wg::test
