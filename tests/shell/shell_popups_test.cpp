// Popups, the dim, the back key, toasts, the energy offer's handshake through the real advertising events,
// the music during a rewarded advertisement, and a level left for home and resumed.
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "services/ads/my_ads_manager.h"
#include "shell/popup/popup_reward_ads_view_model.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/screens/home_screen_view_model.h"
#include "shell/top_bar/currency_bars.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"

namespace wg::test {
namespace {

// The tests start at home with consent answered, act on the real managers or on nodes tapped by
// name, and step the host's time before they read anything that an animation or a timer settles.
// Calls that work at once, such as opening a popup, are checked without a step, and so tell
// immediate effects from delayed ones. Screens, popups and toasts come from shared instances, so a
// loop or a second visit to a level has to look them up again. The advertising tests enter at two
// depths: one raises the events itself, the other taps the button and closes the advertisement
// shown.
class ShellPopupsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LaunchPastConsent();
  }
  bool DimShown() { return Popups().dimBackground->ActiveSelf(); }
  // TOTAL stands for no mode asked for: the data then holds the game type alone and the screen
  // chooses the mode. The two seconds let the change of screen finish before a test touches the
  // level.
  void EnterLevel(GameMode mode = GameMode::TOTAL) {
    ScreenData data{GameType::WORD_SEARCH};
    if (mode != GameMode::TOTAL) data.push_back(mode);
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, data);
    host.StepSeconds(2);
  }
};

TEST_F(ShellPopupsTest, OnePopupPerTypeWithTheWarningAndTheDimWhileAnyIsOpen) {
  LogCapture log;
  EXPECT_NE(Popups().OpenPopup(PopupType::POPUP_SETTING), nullptr);
  // A second popup of the same type is refused with null, and the first stays as it was, so
  // callers must expect null.
  EXPECT_EQ(Popups().OpenPopup(PopupType::POPUP_SETTING), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "OpenPopup POPUP_SETTING failed: popup is opening"));
  EXPECT_EQ(Popups().openingPopups.size(), 1u);
  Popups().OpenPopup(PopupType::POPUP_CONFIRM);
  EXPECT_TRUE(DimShown());
  Popups().CloseTopPopup();
  EXPECT_TRUE(DimShown());  // the settings popup is still open
  Popups().CloseTopPopup();
  EXPECT_FALSE(DimShown());
  // The dim goes at the moment of closing, but the popup's node lives on through its close
  // animation, hence this wait before looking for it.
  host.StepSeconds(0.5f);
  EXPECT_EQ(Node::Find("PopupSettingTemplate"), nullptr);  // gone once its close animation ended
}

TEST_F(ShellPopupsTest, TheBackKeyClosesTheTopPopupLeavesALevelForHomeAndOffersToQuitAtHome) {
  Back();  // at home with nothing open: the quit popup
  EXPECT_NE(Popups().GetOpeningPopup(PopupType::POPUP_QUIT_GAME), nullptr);
  Back();  // again: the popup closes, the game goes on
  EXPECT_FALSE(Popups().HasOpeningPopup());
  EXPECT_FALSE(host.GetEngine().QuitRequested());

  EnterLevel();
  Popups().OpenPopup(PopupType::POPUP_SETTING);
  Back();  // a popup over the level: only the popup goes
  EXPECT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_GAME);
  EXPECT_FALSE(Popups().HasOpeningPopup());
  Back();
  EXPECT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_HOME);
  // The screen type changes within the back key's call; the level's screen object is given one
  // frame to go.
  host.Step();
  EXPECT_EQ(GameScreenViewModel::Instance(), nullptr);
}

TEST_F(ShellPopupsTest, SettingsOnlyAtHomeAndHomeOnlyInALevel) {
  TopBarViewModel* bar = TopBarViewModel::Instance();
  EXPECT_TRUE(bar->settingButton->ActiveSelf());
  EXPECT_FALSE(bar->homeButton->ActiveSelf());
  EnterLevel();
  EXPECT_FALSE(bar->settingButton->ActiveSelf());
  EXPECT_TRUE(bar->homeButton->ActiveSelf());
}

TEST_F(ShellPopupsTest, HomeThenPlayResumesTheSameBoardAndAChallengeNeverResumesIt) {
  TapNode("LevelButton");  // the play button, as a player presses it
  host.StepSeconds(2);
  ASSERT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_GAME);
  // Turns the live play model into JSON text, so equality covers everything in that record and not
  // just the letters. It asks for the instance on each call because leaving a level destroys its
  // screen; call it only while a level is up.
  auto letters = [] {
    auto* game = GameScreenViewModel::Instance()->WordSearch();
    const Json data = game->GamePlayModel()->ToGamePlayData();
    return data.dump();
  };
  const std::string before = letters();
  TapNode("HomeButton");
  host.StepSeconds(1);
  EXPECT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_HOME);
  EXPECT_FALSE(services->store->GetTextOr(AccountManager::kWordSearchInProgressKey, "").empty());
  EnterLevel();
  EXPECT_EQ(letters(), before);
  TapNode("HomeButton");
  host.StepSeconds(1);
  services->account->MoveToLevel(30);  // past the challenge's unlock level
  // Puts a resumable board into the store after the jump to level 30, so the challenge has
  // something it could wrongly pick up. Without it, the boards could differ merely because nothing
  // was saved.
  services->store->SetText(AccountManager::kWordSearchInProgressKey, before);
  EnterLevel(GameMode::TIME_CHALLENGE);
  EXPECT_EQ(GameScreenViewModel::Instance()->WordSearch()->GetGameMode(), GameMode::TIME_CHALLENGE);
  EXPECT_NE(letters(), before);
}

TEST_F(ShellPopupsTest, AChallengesClockStandsStillAndItsBoardRefusesADragWhileAPopupIsOpen) {
  services->account->MoveToLevel(30);  // past the challenge's unlock level
  EnterLevel(GameMode::TIME_CHALLENGE);
  WordSearchGameViewModel* game = GameScreenViewModel::Instance()->WordSearch();
  ASSERT_NE(game, nullptr);
  BaseGamePlayModel& level = *game->GamePlayModel();
  ASSERT_EQ(level.Status(), GameStatus::PLAYING);
  BoardViewModel& board = *game->boardViewModel;
  // Layout positions have their origin at the canvas centre with y upwards, pointer positions at
  // the top left with y downwards. Layout (0, 0) becomes half the width and half the height; a y
  // of half the height becomes 0.
  auto pixel = [](Vector2 layout) {
    return Vector2{layout.x + Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2 - layout.y};
  };
  // Presses the first tile and moves along the top row; true when the board took it as a selection.
  auto dragTakes = [&] {
    const Vector2 from = board.GetBoardTileViewModelByPos(0, 0)->GetCenterPosition();
    const Vector2 to = board.GetBoardTileViewModelByPos(2, 0)->GetCenterPosition();
    host.PointerDown(pixel(from));
    host.Step();
    // Six moves cover the two tile steps from column 0 to column 2, a third of a step each, with a
    // frame after each so the board sees a path and not a jump. At i = 6 the pointer is exactly on
    // the target.
    for (int i = 1; i <= 6; ++i) {
      host.PointerMove(pixel(from + (to - from) * (static_cast<float>(i) / 6)));
      host.Step();
    }
    // Read while the pointer is still down, since letting go ends the drag. Either a line or a
    // selected letter counts as taken.
    const bool taken = board.DragLine() != nullptr || !board.SelectingWord()->CurrentWord().empty();
    host.PointerUp(pixel(to));
    host.Step();
    return taken;
  };

  TapNode("EnergyBar");  // the energy offer, over the level
  host.Step();
  ASSERT_TRUE(Popups().HasOpeningPopup());
  const float before = level.GetTimeLeftSeconds();
  host.StepSeconds(3);
  // Exact equality is meant: a halted clock loses not even one frame.
  EXPECT_EQ(level.GetTimeLeftSeconds(), before);
  EXPECT_FALSE(dragTakes());
  // The drag itself stepped eight frames, so the clock is checked once more.
  EXPECT_EQ(level.GetTimeLeftSeconds(), before);

  Back();
  host.StepSeconds(0.5f);
  ASSERT_FALSE(Popups().HasOpeningPopup());
  const float closed = level.GetTimeLeftSeconds();
  // The half second of the closing already counts, so the clock has moved on by now.
  EXPECT_LT(closed, before);
  host.StepSeconds(1);
  // One second of play takes one second off, give or take two frames at 60 a second, about 0.033
  // s.
  EXPECT_NEAR(level.GetTimeLeftSeconds(), closed - 1, 2.0f / 60);
  // The same drag now succeeds, which shows that the popup caused the refusal above and not badly
  // aimed coordinates.
  EXPECT_TRUE(dragTakes());
}

TEST_F(ShellPopupsTest, LetterSizeAndTheColourVisionPaletteSurviveARestart) {
  TapNode("SettingButton");
  host.StepSeconds(0.5f);
  ASSERT_NE(Popups().GetOpeningPopup(PopupType::POPUP_SETTING), nullptr);
  TapNode("LetterSizeSwitch");
  TapNode("ColourVisionButton");
  EXPECT_TRUE(ConnectLineSpriteViewModel::UsesColourVisionPalette());
  Back();  // closing the popup saves the account
  host.StepSeconds(0.5f);
  Quit();
  // The palette is static and outlives the quit. Clearing it means that only the saved account can
  // switch it back on at launch.
  ConnectLineSpriteViewModel::SetColourVisionPalette(false);
  Launch();
  EXPECT_EQ(services->account->LetterSize(), static_cast<int32_t>(LetterSize::LARGE));
  EXPECT_TRUE(ConnectLineSpriteViewModel::UsesColourVisionPalette());
  EXPECT_NE(ConnectLineSpriteViewModel::GetFoundLineColor(0).r, 0);  // Okabe-Ito orange, not the board's blue
  // Static state again: left on, it would colour the tests that follow in this process.
  ConnectLineSpriteViewModel::SetColourVisionPalette(false);
}

TEST_F(ShellPopupsTest, TwoAdErrorToastsInQuickSuccessionShowOne) {
  Screens().ShowToastNotification(NotificationToastType::SHOW_ADS_ERROR, "a", "b");
  Screens().ShowToastNotification(NotificationToastType::SHOW_ADS_ERROR, "c", "d");
  Screens().ShowToast(NotificationToastType::NOT_ENOUGH_ENERGY, "");
  // Two, not three: a toast is dropped when its type is already showing, even though its texts
  // differ, while another type still gets in.
  EXPECT_EQ(Toasts().notificationViewModels.size(), 2u);
  host.StepSeconds(6);
  EXPECT_TRUE(Toasts().notificationViewModels.empty());
}

// The energy offer's handshake, driven by the advertising policy's own events.
TEST_F(ShellPopupsTest, TheEnergyOfferGrantsOnceWhateverTheOrderOfTheRewardAndTheClose) {
  struct Case {
    const char* name;
    float rewardAfterClose;  // seconds; negative: before the close; NaN-like 99: never
    bool granted;
    bool cancelToast;
  };
  // The wait for a late reward ends between 2 s and 4 s after the close: at 2 s no error toast has
  // appeared, at 4 s it has. A reward after that toast is still granted, so the third case expects
  // both.
  const Case cases[] = {
      {"earned before closed", -1, true, false},
      {"earned 2 s after the close", 2, true, false},
      {"earned 4 s after the close", 4, true, true},
      {"never earned", 99, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.StepSeconds(6);  // earlier toasts have gone
    // Read anew each round, because grants add up: from the 5 units of a fresh start the rounds
    // end on 7, 9, 11 and 11.
    const int energy = services->inventory->GetQuantity(CommodityType::ENERGY);
    Screens().OpenPopup(PopupType::POPUP_REWARD_ADS, PopupData{RewardItemModel(CommodityType::ENERGY, 2)});
    auto* offer = dynamic_cast<PopupRewardAdsViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_REWARD_ADS));
    ASSERT_NE(offer, nullptr);
    host.StepSeconds(0.5f);
    const AdsPlacement at = AdsPlacement::REWARD_ENERGY;
    // No advertisement is shown here; raising the events by hand lets the test choose their order
    // and timing.
    services->ads->OnRewardAdsShowingEvent.Invoke(at);
    if (c.rewardAfterClose < 0) services->ads->OnUserEarnedRewardEvent.Invoke(at);
    services->ads->OnRewardAdsClosedEvent.Invoke(at);
    // The upper bound keeps the 99 of the last case from being stepped through as a real delay.
    if (c.rewardAfterClose > 0 && c.rewardAfterClose < 90) {
      host.StepSeconds(c.rewardAfterClose);
      services->ads->OnUserEarnedRewardEvent.Invoke(at);
      services->ads->OnRewardAdsClosedEvent.Invoke(at);  // a stray second close changes nothing
    }
    // Long enough for the wait after the close to run out when no reward came.
    host.StepSeconds(4);
    EXPECT_EQ(services->inventory->GetQuantity(CommodityType::ENERGY), energy + (c.granted ? 2 : 0));
    EXPECT_EQ(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR), c.cancelToast);
    // A grant closes the offer by itself; without one it stays up for another try.
    EXPECT_EQ(Popups().GetOpeningPopup(PopupType::POPUP_REWARD_ADS) == nullptr, c.granted);
    EXPECT_FALSE(LoadingViewModel::Instance()->GetNode()->ActiveSelf());
    // Left open, this offer would be found by the next round in place of a new one.
    if (!c.granted) Popups().CloseTopPopup();
    host.StepSeconds(3);  // the reward has landed on the energy bar
  }
}

TEST_F(ShellPopupsTest, MusicPausesDuringARewardedAdvertisementThroughTheRealEvents) {
  AudioManager* audio = AudioManager::Instance();
  ASSERT_TRUE(audio->IsAudioPlaying(AudioDataReference::AudioID::BACKGROUND_MUSIC));
  Screens().OpenPopup(PopupType::POPUP_REWARD_ADS, PopupData{RewardItemModel(CommodityType::ENERGY, 2)});
  host.StepSeconds(0.5f);
  TapNode("WatchButton");
  host.Step();
  ASSERT_TRUE(Network().ShowingAd().has_value());
  EXPECT_TRUE(audio->IsAudioPausing(AudioDataReference::AudioID::BACKGROUND_MUSIC));
  host.StepSeconds(6);
  Network().CloseShowingAd();
  host.Step();
  // Both questions are needed: music that had stopped altogether would not be pausing either.
  EXPECT_FALSE(audio->IsAudioPausing(AudioDataReference::AudioID::BACKGROUND_MUSIC));
  EXPECT_TRUE(audio->IsAudioPlaying(AudioDataReference::AudioID::BACKGROUND_MUSIC));
}

TEST_F(ShellPopupsTest, EnergyBarCountdownAndTheAmountAboveTheMaximum) {
  EnergyBarViewModel* bar = TopBarViewModel::Instance()->energyBarViewModel;
  EXPECT_FALSE(bar->timeCooldownGo->ActiveSelf());  // at the maximum
  EXPECT_EQ(bar->energyValueText->Text(), "5 / 5");
  services->inventory->AdjustCommodity(CommodityType::ENERGY, -2, "play_level", false);
  host.Step();
  EXPECT_EQ(bar->energyValueText->Text(), "3 / 5");
  EXPECT_TRUE(bar->timeCooldownGo->ActiveSelf());
  // The maximum of 5 does not cap a gift: 3 + 4 shows as 7.
  services->inventory->AdjustCommodity(CommodityType::ENERGY, 4, "ads_energy", false);
  host.Step();
  EXPECT_EQ(bar->energyValueText->Text(), "7 / 5");
  const struct {
    int64_t millis;
    const char* text;
  } countdowns[] = {{245000, "04:05"}, {1, "00:01"}, {0, "00:00"}, {1800000, "30:00"}};
  for (const auto& c : countdowns) EXPECT_EQ(EnergyBarViewModel::CountdownText(c.millis), c.text);
}

TEST_F(ShellPopupsTest, LockedChallengeShowsTheLockAndItsToastAndNothingElse) {
  // The test holds only below the unlock level, so it checks where a new player starts.
  ASSERT_LT(services->account->Level(), 5);
  Node* lock = Node::Find("Lock");
  ASSERT_NE(lock, nullptr);
  TapNode("ChallengeButton");
  host.Step();
  EXPECT_EQ(Screens().CurrentScreenType(), ScreenType::SCREEN_HOME);
  EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::CHALLENGE_MODE_LOCKED));
}

}  // namespace
}  // namespace wg::test
