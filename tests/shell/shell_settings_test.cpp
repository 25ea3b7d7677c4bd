// Every button of the settings popup as a player presses it: what it then says, what lasts across a restart,
// the links through the platform's opener, and the account saved when the popup closes.
#include "account/player_settings.h"
#include "shell/popup/popup_setting_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/look.h"
#include "ui/widgets/layout_helpers.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"

namespace wg::test {
namespace {

// Each test launches the game itself, which leaves room to put records into `saved` beforehand,
// then presses the popup's buttons by node name and reads the labels, colours and stored text. A
// press changes the running game at once, but the player's record reaches the store only when the
// popup closes; reduced motion has its own record and is written on the press. To restart, a test
// copies what the store has written into `saved` and launches again, so unsaved changes cannot
// slip through.
class ShellSettingsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Addresses are collected in order of opening instead of leaving the game. This is set before
    // any launch and still serves after it.
    host.GetEngine().SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    // The palette is static, so it is reset here, where it happens even if a test stopped early at
    // a failed ASSERT.
    ConnectLineSpriteViewModel::SetColourVisionPalette(false);
    ShellTest::TearDown();
  }
  // The reference is good only while this popup is open: take a new one after closing it or
  // launching again.
  PopupSettingViewmodel& OpenSettings() {
    TapNode("SettingButton");
    host.StepSeconds(0.5f);
    auto* popup = dynamic_cast<PopupSettingViewmodel*>(Popups().GetOpeningPopup(PopupType::POPUP_SETTING));
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  // The coloured face is not the icon's own image but a child named "Face" of the icon's parent.
  static Color FaceOf(const Image* icon) {
    return icon->GetNode()->Parent()->FindChild("Face")->GetComponent<Image>()->GetColor();
  }
  // The player record as it last reached storage.
  std::string WrittenRecord() {
    // The cast to a reference throws unless the fixture's store is the in-memory one, the kind
    // whose written values can be read back.
    const auto& written = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();
    const auto it = written.find(AccountManager::kPlayerKey);
    // No record yet gives an empty text, in which every search below simply finds nothing.
    return it == written.end() ? "" : std::get<std::string>(it->second);
  }
  std::vector<std::string> opened;
};

TEST_F(ShellSettingsTest, MusicAndSoundSwitchOffShowItAreSavedOnCloseAndStayOffAfterARestart) {
  Launch();
  AnswerConsent(true);
  AudioManager* audio = AudioManager::Instance();
  ASSERT_TRUE(audio->IsAudioPlaying(AudioDataReference::AudioID::BACKGROUND_MUSIC));
  PopupSettingViewmodel& popup = OpenSettings();
  // The sprites are kept from before the presses, so the test needs only that they change and not
  // which pictures are used.
  const auto musicOn = popup.musicImage->GetSprite();
  const auto soundOn = popup.soundImage->GetSprite();
  EXPECT_EQ(FaceOf(popup.musicImage), PopupSettingViewmodel::kSwitchOnFace);
  TapNode("MusicButton");
  TapNode("SoundButton");
  EXPECT_FALSE(services->account->EnableMusic());
  EXPECT_FALSE(services->account->EnableSound());
  EXPECT_NE(popup.musicImage->GetSprite(), musicOn);
  EXPECT_NE(popup.soundImage->GetSprite(), soundOn);
  EXPECT_EQ(FaceOf(popup.musicImage), Look::kLightPalette.textGreyed);
  EXPECT_EQ(FaceOf(popup.soundImage), Look::kLightPalette.textGreyed);
  host.StepSeconds(0.5f);
  EXPECT_FALSE(audio->IsAudioPlaying(AudioDataReference::AudioID::BACKGROUND_MUSIC));

  // This check and the one after the close search for the same exact text, compact JSON with no
  // blank after the colon. A change in how the record is written has to be followed in both, or
  // this one would pass without proving anything.
  EXPECT_EQ(WrittenRecord().find("\"enableMusic\":false"), std::string::npos);  // not yet on disk
  Back();
  host.StepSeconds(0.5f);
  EXPECT_NE(WrittenRecord().find("\"enableMusic\":false"), std::string::npos);
  EXPECT_NE(WrittenRecord().find("\"enableSound\":false"), std::string::npos);

  // Only what the close saved survives: the store is kept as written, not as it was at the quit.
  saved = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();
  Launch();
  EXPECT_FALSE(services->account->EnableMusic());
  EXPECT_FALSE(services->account->EnableSound());
  // Silence must hold from the launch on, before the settings are opened again.
  EXPECT_FALSE(AudioManager::Instance()->IsAudioPlaying(AudioDataReference::AudioID::BACKGROUND_MUSIC));
  PopupSettingViewmodel& again = OpenSettings();
  EXPECT_EQ(FaceOf(again.musicImage), Look::kLightPalette.textGreyed);
  TapNode("MusicButton");  // and back on: the music starts again
  host.StepSeconds(0.5f);
  EXPECT_TRUE(services->account->EnableMusic());
  EXPECT_TRUE(AudioManager::Instance()->IsAudioPlaying(AudioDataReference::AudioID::BACKGROUND_MUSIC));
}

TEST_F(ShellSettingsTest, LetterSizeAndColourVisionSayTheirStateBeforeAndAfterARestart) {
  Launch();
  AnswerConsent(true);
  PopupSettingViewmodel& popup = OpenSettings();
  EXPECT_EQ(popup.textLarge->GetColor(), PopupSettingViewmodel::sizeInactiveColor);
  // Only the ending is matched, so the wording before the colon may change.
  EXPECT_NE(popup.colourVisionText->Text().find(": OFF"), std::string::npos);
  TapNode("LetterSizeSwitch");
  TapNode("ColourVisionButton");
  // No frame is stepped between the press and this check: the popup redraws its state within the
  // press.
  EXPECT_EQ(popup.textLarge->GetColor(), PopupSettingViewmodel::sizeActiveColor);
  EXPECT_NE(popup.colourVisionText->Text().find(": ON"), std::string::npos);
  Back();
  host.StepSeconds(0.5f);
  saved = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();
  // Without this reset the palette would still be on from before, and ": ON" below would not prove
  // that it came from the saved account.
  ConnectLineSpriteViewModel::SetColourVisionPalette(false);
  Launch();
  PopupSettingViewmodel& again = OpenSettings();
  EXPECT_TRUE(again.letterSizeSwitch->isOn);
  EXPECT_EQ(again.textLarge->GetColor(), PopupSettingViewmodel::sizeActiveColor);
  EXPECT_NE(again.colourVisionText->Text().find(": ON"), std::string::npos);
}

TEST_F(ShellSettingsTest, SupportAndPrivacyOpenTheirAddressesAndLeaveThePopupUp) {
  Launch();
  AnswerConsent(true);
  OpenSettings();
  TapNode("SupportButton");
  TapNode("PrivacyButton");
  // Comparing the whole list also proves the order and that each press opened exactly one address.
  EXPECT_EQ(opened,
            (std::vector<std::string>{PopupSettingViewmodel::kSupportAddress, services->ads->privacyPolicyUrl}));
  EXPECT_NE(Popups().GetOpeningPopup(PopupType::POPUP_SETTING), nullptr);
}

TEST_F(ShellSettingsTest, ReduceMotionIsSavedAtOnceInItsOwnRecordAndSaysSoAfterARestart) {
  Launch();
  AnswerConsent(true);
  PopupSettingViewmodel& popup = OpenSettings();
  EXPECT_NE(popup.reduceMotionText->Text().find(": OFF"), std::string::npos);
  TapNode("ReduceMotionButton");
  EXPECT_TRUE(context->ReduceMotion());
  EXPECT_NE(popup.reduceMotionText->Text().find(": ON"), std::string::npos);
  // On disk before the popup closes, in a record of its own; the player record does not carry it.
  auto written = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();
  // Asserted first because the lookup on the next line would add an empty entry for a missing key
  // and then fail on its type.
  ASSERT_EQ(written.count(PlayerSettings::kStoreKey), 1u);
  EXPECT_EQ(std::get<std::string>(written[PlayerSettings::kStoreKey]), R"({"reduceMotion":true})");
  EXPECT_EQ(WrittenRecord().find("reduceMotion"), std::string::npos);

  // This copy was taken while the popup was still open, so the restart relies on the press alone
  // and not on the save at closing.
  saved = written;
  Launch();
  EXPECT_TRUE(context->ReduceMotion());
  PopupSettingViewmodel& again = OpenSettings();
  EXPECT_NE(again.reduceMotionText->Text().find(": ON"), std::string::npos);
  TapNode("ReduceMotionButton");
  EXPECT_FALSE(context->ReduceMotion());
}

TEST_F(ShellSettingsTest, ACorruptSettingsRecordIsKeptAsideAndTheDefaultsHold) {
  // Well-formed JSON with the wrong type, a text where a boolean belongs, so parsing alone does
  // not reject it. It must be in place before the launch that reads it.
  saved[PlayerSettings::kStoreKey] = std::string(R"({"reduceMotion":"yes"})");
  Launch();
  EXPECT_FALSE(context->ReduceMotion());
  const auto& store = *services->store;
  // The refused text is kept unchanged under the same key with ".corrupt" added.
  EXPECT_EQ(store.GetTextOr(std::string(PlayerSettings::kStoreKey) + ".corrupt", ""), R"({"reduceMotion":"yes"})");
}

TEST_F(ShellSettingsTest, AboutShowsWhoMadeThePicturesAndTheLettersAndBackReturns) {
  Launch();
  AnswerConsent(true);
  PopupSettingViewmodel& popup = OpenSettings();
  EXPECT_FALSE(popup.aboutPage->ActiveSelf());
  TapNode("AboutButton");
  // Settings and about are two pages of one popup that swap places and share the title label, so
  // all three are checked together.
  EXPECT_TRUE(popup.aboutPage->ActiveSelf());
  EXPECT_FALSE(popup.settingsPage->ActiveSelf());
  EXPECT_EQ(popup.title->Text(), context->Text("Text_About"));
  const auto* pictures = popup.aboutPage->FindChild("AboutPictures")->GetComponent<Label>();
  EXPECT_NE(pictures->Text().find("Twemoji"), std::string::npos);
  EXPECT_NE(pictures->Text().find("CC BY 4.0"), std::string::npos);
  EXPECT_TRUE(SaveAtBothSizes(host, "settings", "about"));
  // Labels are measured while the about page is up, as its long credits are the likeliest to
  // outgrow their rectangles.
  EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{});
  TapNode("AboutBackButton");
  EXPECT_TRUE(popup.settingsPage->ActiveSelf());
  EXPECT_EQ(popup.title->Text(), context->Text("Text_Settings"));
  EXPECT_TRUE(SaveAtBothSizes(host, "settings", "settings"));
  // Opened again, it starts on the settings.
  TapNode("AboutButton");
  // Leaves by the back key from the about page, so the page's own back button has no chance to
  // restore the settings page first.
  Back();
  host.StepSeconds(0.5f);
  EXPECT_FALSE(OpenSettings().aboutPage->ActiveSelf());
}

}  // namespace
}  // namespace wg::test
