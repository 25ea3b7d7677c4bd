// Pictures of every screen, popup and toast the player can reach, in both themes, at 540 × 960 and 1080 × 1920
// and in a 1280 × 720 window, onto one page of the build tree (pictures/index.html). Each picture is checked as it
// is shown: no label cut, no two labels over each other, nothing of the screen under the top bar, every button of
// a popup on its card, and every label's text readable on what is drawn under it.
#include <filesystem>
#include <string>
#include <vector>

#include "core/localization_manager.h"
#include "engine/backend/sdl/sdl_picture.h"
#include "engine/platform/random.h"
#include "features/views/popup_daily_gift_view_model.h"
#include "shell/popup/popup_confirm_view_model.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "tests/shell/label_contrast.h"
#include "tests/shell/picture_page.h"
#include "tests/shell/shell_pictures.h"
#include "tests/shell/touch_targets.h"
#include "tests/shell/tutorial/tutorial_fixture.h"
#include "tests/support/test_paths.h"
#include "ui/boost/boost_view_model.h"
#include "ui/look.h"
#include "ui/widgets/ui_builders.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/ws_main_word_item_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg::test {
namespace {

// A theme and a window shape the whole run is shot in.
struct PictureLook {
  Look::Theme theme;
  bool landscape;
  bool easier = false;  // the largest text size and high contrast
};

std::string ThemeName(Look::Theme theme) { return theme == Look::Theme::Dark ? "dark" : "light"; }
std::string LookName(const PictureLook& look) {
  return std::string(look.theme == Look::Theme::Dark ? "Dark" : "Light") + (look.landscape ? "Landscape" : "Portrait") +
         (look.easier ? "LargeTextHighContrast" : "");
}

// Named in the test's name as it is in the page's records.
void PrintTo(const PictureLook& look, std::ostream* out) { *out << LookName(look); }

class EveryScreenTest : public TutorialTest, public ::testing::WithParamInterface<PictureLook> {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    Random::SeedAll(19);  // the same quest and the same prize every run
    // Both before the shell is built: its views read the theme's colours and the canvas's shape as they are made.
    Look::SetTheme(GetParam().theme);
    systemTheme = [theme = GetParam().theme] { return theme; };  // a player who has not chosen sees the system's
    GetParam().landscape ? UseWindowShape(1280, 720) : UseWindowShape(540, 960);
    if (GetParam().easier) playerSettings = R"({"highContrast":true,"textSize":2})";
  }
  void TearDown() override {
    TutorialTest::TearDown();
    record.reset();  // the page shows what this run shot, even when it stopped half way
    Look::SetTheme(Look::Theme::Light);
  }
  // The run's pictures go on the page under `order_flow.Look`, so the page lists the flows in their order.
  void StartPictures(const std::string& flow) {
    record = std::make_unique<PictureRecord>(std::filesystem::path(WG_PICTURES_DIR), flow + "." + LookName(GetParam()));
  }

  // The pictures of whatever the scene shows now, each with every check's findings, on the page and as failures.
  void Shoot(const std::string& name, const Node* popup = nullptr) {
    SCOPED_TRACE(name);
    ASSERT_NE(record, nullptr) << "StartPictures first";
    std::vector<std::string> found;
    const auto add = [&found](const std::string& check, const std::vector<std::string>& faults) {
      for (const std::string& fault : faults) found.push_back(check + ": " + fault);
    };
    add("cut", ClippedLabels(host.Root()));
    add("small target", SmallTouchTargets());
    add("over each other", OverlappingLabels());
    const Node* bar = TopBarViewModel::Instance() ? TopBarViewModel::Instance()->GetNode()->FindChild("Bar") : nullptr;
    if (bar && bar->ActiveInHierarchy()) add("under the top bar", UnderTheTopBar(*bar));
    if (popup) add("off the card", ButtonsOutsideTheCard(*popup));
    const std::vector<std::pair<int, int>> sizes = GetParam().landscape
                                                       ? std::vector<std::pair<int, int>>{{1280, 720}}
                                                       : std::vector<std::pair<int, int>>{{540, 960}, {1080, 1920}};
    for (const auto& [width, height] : sizes) {
      const Bitmap picture = host.Screenshot(width, height);
      ASSERT_FALSE(picture.Empty()) << width << " × " << height;
      std::vector<std::string> faults = found;
      for (const std::string& fault : LowContrastLabels(picture, host.GetEngine().CanvasSize()))
        faults.push_back("contrast: " + fault);
      // The larger text in high contrast keeps pictures of its own beside the plain ones.
      const std::string theme = ThemeName(GetParam().theme) + (GetParam().easier ? "-large-contrast" : "");
      const std::string file = name + "_" + std::to_string(width) + "x" + std::to_string(height) + "_" + theme + ".png";
      EXPECT_TRUE(SdlPicture::SavePng(picture, record->Folder() / file)) << file;
      record->Add({name, file, width, height, theme, faults});
      EXPECT_EQ(faults, std::vector<std::string>{}) << file;
    }
  }
  void ShootPopup(PopupType type, const std::string& name) {
    host.StepSeconds(0.5f);  // opened
    BasePopupViewModel* popup = Popups().GetOpeningPopup(type);
    ASSERT_NE(popup, nullptr) << name;
    Shoot(name, popup->GetNode());
  }
  void ShootToast(NotificationToastType type, const std::string& name) {
    host.StepSeconds(0.5f);  // slid in
    ASSERT_TRUE(Toasts().IsThisTypeShowing(type)) << name;
    Shoot(name);
    host.StepSeconds(6);  // gone
  }
  void CloseTopPopup() {
    Popups().CloseTopPopup();
    host.StepSeconds(0.5f);
  }
  void Tap(Node* node) {
    ASSERT_NE(node, nullptr);
    host.Tap(CanvasPoint(node->LayoutPosition()));
  }
  void GoHome() {
    TapNode("HomeButton");
    host.StepSeconds(1);
    PutAwayPopups();
  }
  // A player at level 9 (past the quests' unlock, short of the daily gift's) with the network loaded.
  void LaunchAtLevelNine() {
    LaunchPastConsent();
    ASSERT_EQ(services->account->MoveToLevel(9), StoreResult::OK);
  }
  void PlayWordSearch(int level, GameMode mode = GameMode::NORMAL) {
    ASSERT_EQ(services->account->MoveToLevel(level), StoreResult::OK);
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH, mode});
    host.StepSeconds(4);
    PutAwayPopups();
    ASSERT_NE(WordSearch(), nullptr);
  }
  // Mid-play: the first two listed words found by finger drags, their effects over.
  void FindTwoSearchWords() {
    for (int found = 0; found < 2; ++found) {
      ASSERT_TRUE(DragNextWord());
      host.StepSeconds(1);
    }
  }
  // Ends the running word-search level and waits for its level end to settle.
  void EndWordSearch(bool win) {
    ASSERT_NE(WordSearch(), nullptr);
    win ? WordSearch()->CheatWinLevel() : WordSearch()->CheatLooseLevel();
    ASSERT_TRUE(StepUntil([] { return Node::Find("LevelEndScreen") != nullptr; }));
    host.StepSeconds(0.5f);
    if (Network().ShowingAd()) Network().CloseShowingAd();
    host.StepSeconds(3);
  }
  void EnterWordStack() {
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_STACK});
    host.StepSeconds(4);
    PutAwayPopups();
    ASSERT_TRUE(StepUntil([this] { return WordStackPlayable(); }));
  }

  std::unique_ptr<PictureRecord> record;
};

TEST_P(EveryScreenTest, BootConsentHomeAndTheSettingsQuitAndConfirmPopups) {
  StartPictures("1_start");
  ClearSaved();
  Launch(false);  // the archive still loading: the boot screen
  host.StepSeconds(0.5f);
  Shoot("boot");
  context->assets = delayedArchive->AddComponent<AssetBundleService>(AssetBundleService::ArchivePath(ShippedDataDir()));
  host.StepSeconds(0.5f);
  Shoot("consent");
  AnswerConsent(true);
  host.StepSeconds(3);
  Shoot("home_first_level");

  TapNode("SettingButton");
  ShootPopup(PopupType::POPUP_SETTING, "popup_settings");
  TapNode("AboutButton");
  ShootPopup(PopupType::POPUP_SETTING, "popup_settings_about");
  TapNode("AboutBackButton");
  TapNode("AccessibilityButton");
  ShootPopup(PopupType::POPUP_SETTING, "popup_settings_easier");
  CloseTopPopup();
  Back();  // the back key on home asks whether to quit
  ShootPopup(PopupType::POPUP_QUIT_GAME, "popup_quit");
  CloseTopPopup();
  Screens().OpenPopup(PopupType::POPUP_CONFIRM,
                      {PopupConfirmViewModel::Action([] {}), PopupConfirmViewModel::Action([] {}),
                       std::string("Leave this level? Its words stay found and you can come back.")});
  ShootPopup(PopupType::POPUP_CONFIRM, "popup_confirm");
  CloseTopPopup();
  Screens().OpenPopup(PopupType::POPUP_NOTICE, {std::string(context->Text("SaveMovedAsideTitle")),
                                                FormatText(context->Text("SaveMovedAsideDescription"),
                                                           {"wordgame.db.corrupt-2026-12-23T10-00-00.000Z"})});
  ShootPopup(PopupType::POPUP_NOTICE, "popup_notice_damaged_save");
}

TEST_P(EveryScreenTest, TheHomeScreensOffersToastsGiftAndQuest) {
  StartPictures("2_home");
  ClearSaved();
  LaunchPastConsent();
  TapNode("EnergyBar");  // the energy offer, as a player asks for it
  ShootPopup(PopupType::POPUP_REWARD_ADS, "popup_energy_offer");
  CloseTopPopup();
  Screens().OpenPopup(PopupType::POPUP_RATE_US, {});
  ShootPopup(PopupType::POPUP_RATE_US, "popup_rate_us");
  CloseTopPopup();
  TapNode("BonusWordButton");
  ShootPopup(PopupType::POPUP_BONUS_WORD, "popup_bonus_words");
  CloseTopPopup();

  TapNode("ChallengeButton");  // locked at the first level
  ShootToast(NotificationToastType::CHALLENGE_MODE_LOCKED, "toast_challenge_locked");
  storeWritesFail = true;
  services->account->Save();
  ShootToast(NotificationToastType::SAVE_FAILED, "toast_save_failed");
  storeWritesFail = false;

  // A player further on: the day's quest and gift, and the home of a later chapter.
  ASSERT_EQ(services->account->MoveToLevel(40), StoreResult::OK);
  ASSERT_EQ(services->account->MoveToWordStackLevel(30), StoreResult::OK);
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
  host.StepSeconds(3);
  CloseAutoOpenedDailyQuest();
  TapNode("HomeButton");  // the day's gift opens by itself at home
  ShootPopup(PopupType::POPUP_DAILY_GIFT, "popup_daily_gift_spinning");
  auto* gift = dynamic_cast<PopupDailyGiftViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT));
  ASSERT_NE(gift, nullptr);
  gift->SkipSpin();
  host.StepSeconds(6);
  ShootPopup(PopupType::POPUP_DAILY_GIFT, "popup_daily_gift_won");
  PutAwayPopups();
  Shoot("home_later_chapter");
  Screens().OpenPopup(PopupType::POPUP_DAILY_QUEST, {});
  ShootPopup(PopupType::POPUP_DAILY_QUEST, "popup_daily_quest");
}

// The first level of each untimed mode in the shipped table, mid-play.
TEST_P(EveryScreenTest, TheUntimedWordSearchModesWithWordsFound) {
  StartPictures("3_search");
  LaunchAtLevelNine();
  struct Mode {
    int level;
    const char* name;
  };
  for (const Mode mode : {Mode{1, "normal"}, Mode{5, "butterfly"}, Mode{7, "hidden_letter"}}) {
    PlayWordSearch(mode.level);
    FindTwoSearchWords();
    Shoot(std::string("search_") + mode.name);
    GoHome();
  }
}

// The first level of each timed mode, and the timed challenge, mid-play.
TEST_P(EveryScreenTest, TheTimedWordSearchModesWithWordsFound) {
  StartPictures("4_search_timed");
  LaunchAtLevelNine();
  PlayWordSearch(9);
  FindTwoSearchWords();
  Shoot("search_time_per_level");
  GoHome();
  PlayWordSearch(13);
  FindTwoSearchWords();
  Shoot("search_time_per_word");
  GoHome();
  PlayWordSearch(20, GameMode::TIME_CHALLENGE);
  // A challenge board may list a single word at a time.
  ASSERT_TRUE(DragNextWord());
  host.StepSeconds(1);
  Shoot("search_time_challenge");
}

// A word-stack level with a word found, a refused boost's toast and an advertisement that pays nothing.
TEST_P(EveryScreenTest, AWordStackLevelItsRefusalAndAnAdvertisement) {
  StartPictures("5_stack");
  LaunchAtLevelNine();
  EnterWordStack();
  const auto info = WordStack()->Manager()->LetterBoardManager().CheatSolveOneWord();
  ASSERT_TRUE(info.has_value());
  DragStackWord(*info);
  host.StepSeconds(2);
  Shoot("stack_level");
  BoostViewModel* panel = GameScreenViewModel::Instance()->BoostPanel();
  ASSERT_NE(panel, nullptr);
  Tap(panel->GetBoostButton(CommodityType::BOOST_HINT));  // locked on the first word-stack levels
  ShootToast(NotificationToastType::HINT_NOTIF, "toast_boost_locked");
  Tap(panel->GetBoostButton(CommodityType::COIN));
  host.StepSeconds(0.5f);
  ASSERT_TRUE(Network().ShowingAd().has_value());
  Shoot("advertisement");
  Network().CloseShowingAd();
  host.StepSeconds(4);  // the closed advertisement's reward never came
  ShootToast(NotificationToastType::SHOW_ADS_ERROR, "toast_ad_failed");
}

// The level ends of a lost timed level and of a won one.
TEST_P(EveryScreenTest, TheLevelEndsOfALossAndAWin) {
  StartPictures("6_level_end");
  LaunchAtLevelNine();
  PlayWordSearch(9);
  EndWordSearch(false);
  Shoot("level_end_loss");
  TapNode("LevelEndLevelButton");
  host.StepSeconds(4);
  PutAwayPopups();
  EndWordSearch(true);
  Shoot("level_end_win");
}

TEST_P(EveryScreenTest, TheTutorialsFirstStepsInBothGames) {
  StartPictures("7_tutorial");
  FreshInstall();
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialHomePlay"; }, 2));
  host.StepSeconds(0.5f);
  Shoot("tutorial_home_play");
  TapNode("LevelButton");
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialFirstEnterNormalGame"; }));
  host.StepSeconds(0.5f);
  Shoot("tutorial_search_first_step");
  TapDim();
  host.StepSeconds(0.5f);
  Shoot("tutorial_search_drag_step");
  const WordModel* shown = WordSearch()->GamePlayModel()->GetRandomUnsolvedWord();
  ASSERT_NE(shown, nullptr);
  DragWord(*shown);
  TapDim();
  WinByDrags();
  ASSERT_TRUE(StepUntil([] { return Node::Find("LevelEndScreen") != nullptr || WordSearch()->LevelEnded(); }));
  TapNode("HomeButton");
  host.StepSeconds(1.5f);
  TapNode("WordStackButton");
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialFirstEnterWordStackGame"; }));
  ASSERT_TRUE(StepUntil([this] { return WordStackPlayable(); }));
  host.StepSeconds(0.5f);
  Shoot("tutorial_stack_first_step");
  // The lesson's bubble sits in the room between the word panel and the board, whatever the board's height.
  ASSERT_NE(Tutorial().CurrentBubble(), nullptr);
  const Rect bubble = CanvasRectOf(*Tutorial().CurrentBubble()->GetNode());
  for (WSLetterTileViewModel* tile : WordStack()->Board()->Tiles())
    EXPECT_FALSE(Overlap(bubble, CanvasRectOf(*tile->GetNode()), 0)) << "over the tile " << tile->Letter();
  for (WSMainWordItemViewModel* item : WordStack()->WordPanel()->Items())
    EXPECT_FALSE(Overlap(bubble, CanvasRectOf(*item->GetNode()), 0)) << "over the word panel";
}

INSTANTIATE_TEST_SUITE_P(
    BothThemesAndShapes, EveryScreenTest,
    ::testing::Values(PictureLook{Look::Theme::Light, false}, PictureLook{Look::Theme::Light, true},
                      PictureLook{Look::Theme::Dark, false}, PictureLook{Look::Theme::Dark, true},
                      PictureLook{Look::Theme::Light, false, true}, PictureLook{Look::Theme::Light, true, true},
                      PictureLook{Look::Theme::Dark, false, true}, PictureLook{Look::Theme::Dark, true, true}),
    [](const ::testing::TestParamInfo<PictureLook>& shape) { return LookName(shape.param); });

// The checks themselves, on a made-up screen: each finds the fault it looks for and passes what is right.
TEST(EveryScreenChecksTest, EachFindsItsFaultAndPassesWhatIsRight) {
  HeadlessHost host;
  Node* screen = host.Root().AddChild("Screen");
  screen->Stretch();
  Label* left = Ui::AddLabel(screen, "Left", "LEFT WORDS", {-100, 0}, {400, 80}, 60, Colors::Black);
  Label* right = Ui::AddLabel(screen, "Right", "RIGHT", {100, 0}, {400, 80}, 60, Colors::Black);
  // Centred in wide boxes, the two texts are apart until they move closer.
  right->GetNode()->SetLocalPosition({400, 0});
  host.Step();
  EXPECT_EQ(OverlappingLabels(), std::vector<std::string>{});
  right->GetNode()->SetLocalPosition({50, 0});
  EXPECT_EQ(OverlappingLabels(), std::vector<std::string>{"Left \"LEFT WORDS\" under Right \"RIGHT\""});
  // A label inside the other's tree (a button's caption) is its own; one under an opaque card is hidden.
  right->GetNode()->SetLocalPosition({400, 0});
  Ui::AddLabel(left->GetNode(), "Caption", "CAPTION", {0, 0}, {300, 60}, 40, Colors::Black);
  EXPECT_EQ(OverlappingLabels(), std::vector<std::string>{});
  Node* popup = host.Root().AddChild("Popup");
  popup->Stretch();
  Node* panel = popup->AddChild("Panel");
  panel->SetSize({700, 500});
  Ui::AddPanel(panel, "Card", {0, 0}, {700, 500}, 48);
  Ui::AddLabel(panel, "Title", "TITLE", {0, 0}, {600, 100}, 72, Colors::Black);
  EXPECT_EQ(OverlappingLabels(), std::vector<std::string>{});
  // A popup's button past its card's edge, and a full-screen tap area that is not.
  EXPECT_EQ(ButtonsOutsideTheCard(*popup), std::vector<std::string>{});
  Ui::AddButton(panel, "Skip", "", {0, 0}, {1080, 1920}, Color::Hex(0xFFFFFF, 0.0f), [] {});
  Node* stray = Ui::AddButton(panel, "Stray", "", {300, 300}, {200, 120}, Look::kLightPalette.actionNo, [] {});
  EXPECT_EQ(ButtonsOutsideTheCard(*popup), std::vector<std::string>{"Stray"});
  stray->Destroy();
  popup->Destroy();
  host.Step();
  // The top bar, drawn last, over a label of the screen that reaches into its band; the bar's rectangle
  // below the band (where its end buttons hang) hides nothing.
  Node* bar = host.Root().AddChild("Bar");
  bar->SetSize({1080, 200});
  bar->SetLocalPosition({0, 860});
  Node* band = bar->AddChild("Band");
  band->SetSize({1080, 100});
  band->SetLocalPosition({0, 50});
  band->AddComponent<Image>(Look::kLightPalette.backdropBottom);
  EXPECT_EQ(UnderTheTopBar(*bar), std::vector<std::string>{});
  right->GetNode()->SetLocalPosition({0, 760});  // its text reaches into the bar's rectangle, under the band
  EXPECT_EQ(UnderTheTopBar(*bar), std::vector<std::string>{});
  right->GetNode()->SetLocalPosition({0, 850});
  EXPECT_EQ(UnderTheTopBar(*bar), std::vector<std::string>{"Right"});
}

// The touch-target check: a small button is named with its size; a touch target under it that answers for it (an
// enlarged hit area) makes it large enough; a full-screen tap area, a hidden and a disabled button are not counted.
TEST(EveryScreenChecksTest, TheTouchTargetCheckNamesEachSmallControlWithItsHitArea) {
  HeadlessHost host;
  Node* screen = host.Root().AddChild("Screen");
  screen->Stretch();
  Ui::AddButton(screen, "Wide", "", {0, 400}, {400, 130}, Look::kLightPalette.actionNeutral, [] {});
  Node* thin = Ui::AddButton(screen, "Thin", "", {0, 0}, {300, 80}, Look::kLightPalette.actionNeutral, [] {});
  Ui::AddButton(screen, "Small", "", {0, -400}, {100, 100}, Look::kLightPalette.actionNeutral, [] {});
  Ui::AddButton(screen, "Skip", "", {0, 0}, {1080, 1920}, Color::Hex(0xFFFFFF, 0.0f), [] {});
  Ui::AddButton(screen, "Off", "", {300, -400}, {60, 60}, Look::kLightPalette.actionNeutral, [] {})
      ->GetComponent<Button>()
      ->SetInteractable(false);
  Ui::AddButton(screen, "Hidden", "", {-300, -400}, {60, 60}, Look::kLightPalette.actionNeutral, [] {
  })->SetActive(false);
  host.Step();
  EXPECT_EQ(SmallTouchTargets(), (std::vector<std::string>{"Small 100 x 100", "Thin 300 x 80"}));
  Node* hit = thin->AddChild("HitArea");
  hit->SetSize({300, 130});
  hit->SetTouchTarget(true);
  EXPECT_EQ(SmallTouchTargets(), std::vector<std::string>{"Small 100 x 100"});
  // Half the canvas's scale: the same button is half as large on it.
  screen->SetLocalScale(0.5f);
  EXPECT_EQ(SmallTouchTargets(), (std::vector<std::string>{"Small 50 x 50", "Thin 150 x 65", "Wide 200 x 65"}));
}

// The names of the labels a contrast check found, without their ratios.
std::vector<std::string> NamesOf(const std::vector<std::string>& found) {
  std::vector<std::string> names;
  names.reserve(found.size());
  for (const std::string& line : found) names.push_back(line.substr(0, line.find(' ')));
  return names;
}

// The contrast check reads what is under each label from the picture itself, on a portrait and a landscape
// canvas, at each picture size: a fault is found where it is drawn and nowhere else.
TEST(EveryScreenChecksTest, TheContrastCheckFindsTextThatDoesNotReadOnWhatIsUnderIt) {
  struct Case {
    const char* name;
    Color text;
    float opacity;
    bool onDarkPanel;
    bool reads;
  };
  const Case cases[] = {
      {"GreyOnWhite", Color::Hex(0x8C8C8C), 1, false, false},  // about 3.4 : 1
      {"NavyOnWhite", Look::kLightPalette.textOnPanel, 1, false, true},
      {"FadedNavyOnWhite", Look::kLightPalette.textOnPanel, 0.25f, false, false},  // drawn pale
      {"LightOnDarkPanel", Look::kDarkPalette.textOnPanel, 1, true, true},
      {"GreyishOnDarkPanel", Color::Hex(0x8A94B8), 1, true, true},           // about 4.6 : 1
      {"NavyOnDarkPanel", Look::kLightPalette.textOnPanel, 1, true, false},  // the light theme's text left behind
  };
  for (const Vector2 canvas : {Vector2{1080, 1920}, Vector2{1920 * 16.0f / 9, 1920}}) {
    HeadlessHost host(canvas);
    ASSERT_TRUE(host.LoadDefaultFont(SourceDir() / "assets/fonts/Comfortaa-Bold.ttf"));
    Node* screen = host.Root().AddChild("Screen");
    Node* white = screen->AddChild("White");
    white->SetSize({4000, 2000});
    white->AddComponent<Image>(Colors::White);
    // On a landscape canvas the dark panel sits far to the right, where a portrait reading would miss it.
    const float darkX = canvas.x > canvas.y ? 1100 : 0;
    Node* dark = screen->AddChild("DarkPanel");
    dark->SetSize({900, 900});
    dark->SetLocalPosition({darkX, -450});
    dark->AddComponent<Image>(Look::kDarkPalette.panel);
    std::vector<std::string> expected;
    float whiteY = 800, darkY = -150;
    for (const Case& c : cases) {
      const Vector2 at = c.onDarkPanel ? Vector2{darkX, darkY -= 180} : Vector2{0, whiteY -= 180};
      Label* label = Ui::AddLabel(screen, c.name, "Words to read", at, {800, 100}, 52, c.text);
      label->GetNode()->AddComponent<CanvasGroup>(c.opacity);
      if (!c.reads) expected.push_back(std::string("Screen/") + c.name);
    }
    // A faint label under an opaque card is not on screen to be read.
    Ui::AddLabel(screen, "Hidden", "Under the card", {0, -100}, {800, 100}, 52, Color::Hex(0xDDDDDD));
    Node* card = screen->AddChild("Card");
    card->SetSize({1000, 200});
    card->SetLocalPosition({0, -100});
    card->AddComponent<Image>(Colors::White);
    host.Step();
    for (const int width : canvas.x > canvas.y ? std::vector<int>{640, 1280} : std::vector<int>{540, 1080}) {
      const int height = canvas.x > canvas.y ? width * 9 / 16 : width * 16 / 9;
      SCOPED_TRACE(std::to_string(width) + " × " + std::to_string(height));
      const std::vector<std::string> found = LowContrastLabels(host.Screenshot(width, height), canvas);
      EXPECT_EQ(NamesOf(found), expected) << ::testing::PrintToString(found);
    }
  }
}

// The page: a row a screen with its pictures in one order whoever shot them first, each picture's failures
// under it, and a test's rerun replacing its pictures rather than adding to them.
TEST(EveryScreenChecksTest, ThePageShowsEachScreensPicturesInOneRowAndARerunReplacesThem) {
  const auto folder = std::filesystem::temp_directory_path() / ("picture_page_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const auto picture = [&folder](const std::string& file) { std::ofstream(folder / file) << "png"; };
  {
    PictureRecord dark(folder, "1_home.DarkLandscape");
    picture("home_1280x720_dark.png");
    dark.Add({"home", "home_1280x720_dark.png", 1280, 720, "dark", {"contrast: Title \"<Play>\" 2.10 : 1"}});
  }
  {
    PictureRecord light(folder, "1_home.LightPortrait");
    for (const int width : {1080, 540}) {
      const std::string file = "home_" + std::to_string(width) + "_light.png";
      picture(file);
      light.Add({"home", file, width, width * 16 / 9, "light", {}});
    }
    picture("settings_540_light.png");
    light.Add({"settings", "settings_540_light.png", 540, 960, "light", {}});
  }
  std::ifstream in(folder / "index.html");
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t home = page.find("<h2 id=\"home\">"), settings = page.find("<h2 id=\"settings\">");
  ASSERT_NE(home, std::string::npos);
  ASSERT_NE(settings, std::string::npos);
  EXPECT_LT(home, settings);
  const size_t small = page.find("home_540_light.png"), large = page.find("home_1080_light.png"),
               wide = page.find("home_1280x720_dark.png");
  EXPECT_TRUE(small < large && large < wide && wide < settings) << page;
  EXPECT_NE(page.find("1280 × 720 · dark"), std::string::npos);
  EXPECT_NE(page.find("<li>contrast: Title &quot;&lt;Play&gt;&quot; 2.10 : 1</li>"), std::string::npos) << page;
  EXPECT_NE(page.find("2 screens, 4 pictures, 1 with a check failed"), std::string::npos) << page;
  // The light run again, now without its settings picture: its old pictures go, the dark run's stay.
  {
    PictureRecord light(folder, "1_home.LightPortrait");
    picture("home_540_light.png");
    light.Add({"home", "home_540_light.png", 540, 960, "light", {}});
  }
  std::ifstream again(folder / "index.html");
  const std::string rerun((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(rerun.find("settings"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder / "settings_540_light.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "home_1080_light.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "home_1280x720_dark.png"));
  EXPECT_NE(rerun.find("1 screen, 2 pictures, 1 with a check failed"), std::string::npos) << rerun;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wg::test
