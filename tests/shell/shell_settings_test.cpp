// Every button of the settings popup as a player presses it: what it then says, what lasts across a restart,
// the links through the platform's opener, and the account saved when the popup closes.
#include "shell/popup/popup_setting_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "ui/look.h"
#include "ui/widgets/layout_helpers.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"

namespace wg::test {
namespace {

class ShellSettingsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    host.GetEngine().SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    ConnectLineSpriteViewModel::SetColourVisionPalette(false);
    ShellTest::TearDown();
  }
  PopupSettingViewmodel& OpenSettings() {
    TapNode("SettingButton");
    host.StepSeconds(0.5f);
    auto* popup = dynamic_cast<PopupSettingViewmodel*>(Popups().GetOpeningPopup(PopupType::POPUP_SETTING));
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  static Color FaceOf(const Image* icon) {
    return icon->GetNode()->Parent()->FindChild("Face")->GetComponent<Image>()->GetColor();
  }
  // The player record as it last reached storage.
  std::string WrittenRecord() {
    const auto& written = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();
    const auto it = written.find(AccountManager::kPlayerKey);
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
  const auto musicOn = popup.musicImage->GetSprite();
  const auto soundOn = popup.soundImage->GetSprite();
  EXPECT_EQ(FaceOf(popup.musicImage), Look::kActionNeutral);
  TapNode("MusicButton");
  TapNode("SoundButton");
  EXPECT_FALSE(services->account->EnableMusic());
  EXPECT_FALSE(services->account->EnableSound());
  EXPECT_NE(popup.musicImage->GetSprite(), musicOn);
  EXPECT_NE(popup.soundImage->GetSprite(), soundOn);
  EXPECT_EQ(FaceOf(popup.musicImage), Look::kTextGreyed);
  EXPECT_EQ(FaceOf(popup.soundImage), Look::kTextGreyed);
  host.StepSeconds(0.5f);
  EXPECT_FALSE(audio->IsAudioPlaying(AudioDataReference::AudioID::BACKGROUND_MUSIC));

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
  EXPECT_FALSE(AudioManager::Instance()->IsAudioPlaying(AudioDataReference::AudioID::BACKGROUND_MUSIC));
  PopupSettingViewmodel& again = OpenSettings();
  EXPECT_EQ(FaceOf(again.musicImage), Look::kTextGreyed);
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
  EXPECT_NE(popup.colourVisionText->Text().find(": OFF"), std::string::npos);
  TapNode("LetterSizeSwitch");
  TapNode("ColourVisionButton");
  EXPECT_EQ(popup.textLarge->GetColor(), PopupSettingViewmodel::sizeActiveColor);
  EXPECT_NE(popup.colourVisionText->Text().find(": ON"), std::string::npos);
  Back();
  host.StepSeconds(0.5f);
  saved = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();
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
  EXPECT_EQ(opened,
            (std::vector<std::string>{PopupSettingViewmodel::kSupportAddress, services->ads->privacyPolicyUrl}));
  EXPECT_NE(Popups().GetOpeningPopup(PopupType::POPUP_SETTING), nullptr);
}

}  // namespace
}  // namespace wg::test
