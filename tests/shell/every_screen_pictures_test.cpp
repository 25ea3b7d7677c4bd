// Pictures of every screen, popup and toast the player can reach, at 540 × 960 and 1080 × 1920, each checked
// as it is shown: no label cut, no two labels over each other, nothing of the screen under the top bar, and
// every button of a popup on its card.
#include <string>
#include <vector>

#include "features/views/popup_daily_gift_view_model.h"
#include "shell/popup/popup_confirm_view_model.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "tests/shell/daily_quest_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "tests/shell/tutorial/tutorial_fixture.h"
#include "ui/boost/boost_view_model.h"
#include "ui/look.h"
#include "ui/widgets/ui_builders.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/ws_main_word_item_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg::test {
namespace {

constexpr const char* kGroup = "every_screen";

// The picture and its checks, over whatever the scene shows now.
void Shoot(HeadlessHost& host, const std::string& name) {
  SCOPED_TRACE(name);
  EXPECT_TRUE(SaveAtBothSizes(host, kGroup, name));
  EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{});
  EXPECT_EQ(OverlappingLabels(), std::vector<std::string>{});
  const Node* bar = TopBarViewModel::Instance() ? TopBarViewModel::Instance()->GetNode()->FindChild("Bar") : nullptr;
  if (bar && bar->ActiveInHierarchy()) {
    EXPECT_EQ(UnderTheTopBar(*bar), std::vector<std::string>{});
  }
}

class EveryScreenTest : public DailyQuestShellTest {
 protected:
  void ShootPopup(PopupType type, const std::string& name) {
    host.StepSeconds(0.5f);  // opened
    BasePopupViewModel* popup = Popups().GetOpeningPopup(type);
    ASSERT_NE(popup, nullptr) << name;
    Shoot(host, name);
    EXPECT_EQ(ButtonsOutsideTheCard(*popup->GetNode()), std::vector<std::string>{}) << name;
  }
  void ShootToast(NotificationToastType type, const std::string& name) {
    host.StepSeconds(0.5f);  // slid in
    ASSERT_TRUE(Toasts().IsThisTypeShowing(type)) << name;
    Shoot(host, name);
    host.StepSeconds(6);  // gone
  }
  void CloseTopPopup() {
    Popups().CloseTopPopup();
    host.StepSeconds(0.5f);
  }
  void Tap(Node* node) {
    ASSERT_NE(node, nullptr);
    const Vector2 at = node->LayoutPosition();
    host.Tap({at.x + Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2 - at.y});
  }
  // Ends the running word-search level and waits for its level end to settle.
  void EndWordSearch(bool win) {
    WordSearchGameViewModel* game = GameScreenViewModel::Instance()->WordSearch();
    ASSERT_NE(game, nullptr);
    win ? game->CheatWinLevel() : game->CheatLooseLevel();
    for (int frame = 0; frame < 600 && Node::Find("LevelEndScreen") == nullptr; ++frame) host.Step();
    ASSERT_NE(Node::Find("LevelEndScreen"), nullptr);
    host.StepSeconds(0.5f);
    if (Network().ShowingAd()) Network().CloseShowingAd();
  }
};

TEST_F(EveryScreenTest, BootConsentHomeAndEveryPopupAndToastOfTheHomeScreen) {
  ClearSaved();
  Launch(false);  // the archive still loading: the boot screen
  host.StepSeconds(0.5f);
  Shoot(host, "boot");
  context->assets = delayedArchive->AddComponent<AssetBundleService>(AssetBundleService::ArchivePath(ShippedDataDir()));
  host.StepSeconds(0.5f);
  Shoot(host, "consent");
  AnswerConsent(true);
  host.StepSeconds(3);
  Shoot(host, "home_first_level");

  TapNode("SettingButton");
  ShootPopup(PopupType::POPUP_SETTING, "popup_settings");
  CloseTopPopup();
  Back();  // the back key on home asks whether to quit
  ShootPopup(PopupType::POPUP_QUIT_GAME, "popup_quit");
  CloseTopPopup();
  Screens().OpenPopup(PopupType::POPUP_CONFIRM,
                      {PopupConfirmViewModel::Action([] {}), PopupConfirmViewModel::Action([] {}),
                       std::string("Leave this level? Its words stay found and you can come back.")});
  ShootPopup(PopupType::POPUP_CONFIRM, "popup_confirm");
  CloseTopPopup();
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
  Shoot(host, "home_later_chapter");
  Screens().OpenPopup(PopupType::POPUP_DAILY_QUEST, {});
  ShootPopup(PopupType::POPUP_DAILY_QUEST, "popup_daily_quest");
}

TEST_F(EveryScreenTest, EveryWordSearchModeTheWordStackAndTheLevelEndsOfAWinAndALoss) {
  LaunchWith(std::nullopt);
  // The first level of each mode in the shipped table, and the timed challenge.
  struct Mode {
    int level;
    const char* name;
  };
  for (const Mode mode : {Mode{1, "normal"}, Mode{5, "butterfly"}, Mode{7, "hidden_letter"}, Mode{9, "time_per_level"},
                          Mode{13, "time_per_word"}}) {
    ASSERT_EQ(services->account->MoveToLevel(mode.level), StoreResult::OK);
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
    host.StepSeconds(4);
    PutAwayPopups();
    Shoot(host, std::string("search_") + mode.name);
    GoHome();
    PutAwayPopups();
  }
  ASSERT_EQ(services->account->MoveToLevel(20), StoreResult::OK);
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH, GameMode::TIME_CHALLENGE});
  host.StepSeconds(4);
  PutAwayPopups();
  Shoot(host, "search_time_challenge");
  GoHome();
  PutAwayPopups();

  // A word-stack level, a refused boost's toast and an advertisement that pays nothing.
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_STACK});
  host.StepSeconds(4);
  PutAwayPopups();
  Shoot(host, "stack_level");
  BoostViewModel* panel = GameScreenViewModel::Instance()->BoostPanel();
  ASSERT_NE(panel, nullptr);
  Tap(panel->GetBoostButton(CommodityType::BOOST_HINT));  // locked on the first word-stack levels
  ShootToast(NotificationToastType::HINT_NOTIF, "toast_boost_locked");
  Tap(panel->GetBoostButton(CommodityType::COIN));
  host.StepSeconds(0.5f);
  ASSERT_TRUE(Network().ShowingAd().has_value());
  Shoot(host, "advertisement");
  Network().CloseShowingAd();
  host.StepSeconds(4);  // the closed advertisement's reward never came
  ShootToast(NotificationToastType::SHOW_ADS_ERROR, "toast_ad_failed");
  GoHome();
  PutAwayPopups();

  // The level ends of a lost timed level and of a won one.
  ASSERT_EQ(services->account->MoveToLevel(9), StoreResult::OK);
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
  host.StepSeconds(4);
  PutAwayPopups();
  EndWordSearch(false);
  host.StepSeconds(3);
  Shoot(host, "level_end_loss");
  TapNode("LevelEndLevelButton");
  host.StepSeconds(4);
  PutAwayPopups();
  EndWordSearch(true);
  host.StepSeconds(3);
  Shoot(host, "level_end_win");
}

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
  Node* stray = Ui::AddButton(panel, "Stray", "", {300, 300}, {200, 120}, Look::kActionNo, [] {});
  EXPECT_EQ(ButtonsOutsideTheCard(*popup), std::vector<std::string>{"Stray"});
  stray->Destroy();
  popup->Destroy();
  host.Step();
  // The top bar, drawn last, over a label of the screen that reaches into it.
  Node* bar = host.Root().AddChild("Bar");
  bar->SetSize({1080, 200});
  bar->SetLocalPosition({0, 860});
  bar->AddComponent<Image>(Look::kBackdropBottom);
  EXPECT_EQ(UnderTheTopBar(*bar), std::vector<std::string>{});
  right->GetNode()->SetLocalPosition({0, 780});
  EXPECT_EQ(UnderTheTopBar(*bar), std::vector<std::string>{"Right"});
}

class EveryScreenTutorialTest : public TutorialTest {};

TEST_F(EveryScreenTutorialTest, TheTutorialsFirstStepsInBothGames) {
  FreshInstall();
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialHomePlay"; }, 2));
  host.StepSeconds(0.5f);
  Shoot(host, "tutorial_home_play");
  TapNode("LevelButton");
  ASSERT_TRUE(StepUntil([] { return RunningId() == "TutorialFirstEnterNormalGame"; }));
  host.StepSeconds(0.5f);
  Shoot(host, "tutorial_search_first_step");
  TapDim();
  host.StepSeconds(0.5f);
  Shoot(host, "tutorial_search_drag_step");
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
  Shoot(host, "tutorial_stack_first_step");
  // The lesson's bubble sits in the room between the word panel and the board, whatever the board's height.
  ASSERT_NE(Tutorial().CurrentBubble(), nullptr);
  const Rect bubble = CanvasRectOf(*Tutorial().CurrentBubble()->GetNode());
  for (WSLetterTileViewModel* tile : WordStack()->Board()->Tiles())
    EXPECT_FALSE(Overlap(bubble, CanvasRectOf(*tile->GetNode()), 0)) << "over the tile " << tile->Letter();
  for (WSMainWordItemViewModel* item : WordStack()->WordPanel()->Items())
    EXPECT_FALSE(Overlap(bubble, CanvasRectOf(*item->GetNode()), 0)) << "over the word panel";
}

}  // namespace
}  // namespace wg::test
