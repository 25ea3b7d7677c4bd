// Playing by keys alone in the whole shell: the consent, home, the lessons, a level of each game type, the
// level end, every popup's buttons by Tab, the day's gift wheel, and Escape as cancel and as the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/account_manager.h"
#include "account/inventory_manager.h"
#include "features/views/popup_daily_gift_view_model.h"
#include "shell/popup/popup_confirm_view_model.h"
#include "shell/popup/popup_manager.h"
#include "tests/shell/play_without_drag_fixture.h"
#include "ui/popup/base_popup_view_model.h"

namespace wg::test {
namespace {

class KeyboardPlayTest : public PlayWithoutDragTest {
 protected:
  // The names of the buttons a player could tap in the popup now.
  static std::vector<std::string> ButtonsOf(const Node& popup) {
    std::vector<std::string> names;
    const auto walk = [&names](const Node& node, const auto& self) -> void {
      if (!node.ActiveSelf()) return;
      if (const auto* button = node.GetComponent<Button>();
          button && button->IsActiveAndEnabled() && button->CanClick())
        names.push_back(node.Name());
      for (const auto& child : node.Children()) self(*child, self);
    };
    walk(popup, walk);
    std::sort(names.begin(), names.end());
    return names;
  }
  // Tab from the first of them round to it again: each once, nothing else.
  void ExpectTabCycles(const std::vector<std::string>& expected) {
    std::vector<std::string> seen;
    ASSERT_FALSE(FocusedName().empty()) << "nothing has the focus";
    const std::string first = FocusedName();
    for (int i = 0; i < 40; ++i) {
      seen.push_back(FocusedName());
      host.Key(NavKey::Next);
      if (FocusedName() == first) break;
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, expected);
  }
  void EscapeAwayTheDailyQuest() {
    if (Popups().GetOpeningPopup(PopupType::POPUP_DAILY_QUEST) == nullptr) return;
    host.Key(NavKey::Escape);
    host.StepSeconds(0.5f);
  }
  void EnterByKeys(GameType type) {
    PressByKey(type == GameType::WORD_SEARCH ? "LevelButton" : "WordStackButton");
    for (int frame = 0; frame < 600 && !Settled(type); ++frame) host.Step();
    ASSERT_TRUE(Settled(type)) << "the level never became playable";
    EscapeAwayTheDailyQuest();
    host.StepSeconds(1.5f);
  }
};

TEST_F(KeyboardPlayTest, AFreshInstallByKeysAloneTheConsentTheLessonsTheFirstLevelAndTheNextOneFromItsEnd) {
  ForgetTutorials();
  Launch();
  ASSERT_TRUE(services->ads->IsConsentPanelShown());
  PressByKey("Accept");
  host.StepSeconds(3);
  ASSERT_FALSE(services->ads->IsConsentPanelShown());

  // Home's lesson lifts the play button above its dim: Tab reaches it and the dim, nothing under the dim.
  std::vector<std::string> reachable = Reachable();
  std::sort(reachable.begin(), reachable.end());
  EXPECT_EQ(reachable, (std::vector<std::string>{"LevelButton", "TutorialDim"}));
  PressByKey("LevelButton");
  for (int frame = 0; frame < 600 && !Settled(GameType::WORD_SEARCH); ++frame) host.Step();
  ASSERT_TRUE(Settled(GameType::WORD_SEARCH));
  host.StepSeconds(1.5f);

  // The level's lesson: each tap to continue by Tab and Enter, the words by the cursor while it watches.
  const int level = services->account->Level();
  WinWithout(GameType::WORD_SEARCH, true);
  ASSERT_FALSE(HasFatalFailure());
  // The lesson's last bubble and the level's end: its play button by keys goes on to the next level.
  for (int i = 0; i < 5 && TabTo("TutorialDim"); ++i) {
    host.Key(NavKey::Activate);
    host.StepSeconds(0.5f);
  }
  host.StepSeconds(4);
  PressByKey("LevelEndLevelButton");
  for (int frame = 0; frame < 600 && !Settled(GameType::WORD_SEARCH); ++frame) host.Step();
  EXPECT_TRUE(Settled(GameType::WORD_SEARCH));
  EXPECT_EQ(services->account->Level(), level + 1);
}

TEST_F(KeyboardPlayTest, AWordSearchLevelIsWonByKeysAloneAndAWordStackLevelToo) {
  LaunchPastConsent();
  EnterByKeys(GameType::WORD_SEARCH);
  ASSERT_FALSE(HasFatalFailure());
  WinWithout(GameType::WORD_SEARCH, true);
  host.StepSeconds(4);
  PressByKey("HomeButton");
  host.StepSeconds(2);
  EnterByKeys(GameType::WORD_STACK);
  ASSERT_FALSE(HasFatalFailure());
  WinWithout(GameType::WORD_STACK, true);
}

TEST_F(KeyboardPlayTest, TabReachesEveryButtonOfEachPopupAndNothingUnderIt) {
  LaunchPastConsent();
  const auto check = [&](PopupType type, const std::string& what) {
    SCOPED_TRACE(what);
    host.StepSeconds(1);
    BasePopupViewModel* popup = Popups().GetOpeningPopup(type);
    ASSERT_NE(popup, nullptr);
    host.Key(NavKey::Next);  // shows the focus
    ExpectTabCycles(ButtonsOf(*popup->GetNode()));
    host.Key(NavKey::Escape);
    host.StepSeconds(1);
    EXPECT_EQ(Popups().GetOpeningPopup(type), nullptr) << "Escape closes it, as the back key";
  };
  PressByKey("SettingButton");
  check(PopupType::POPUP_SETTING, "settings");
  host.Key(NavKey::Escape);  // the back key at home asks whether to quit
  check(PopupType::POPUP_QUIT_GAME, "quit");
  PressByKey("EnergyBar");
  check(PopupType::POPUP_REWARD_ADS, "energy offer");
  PressByKey("BonusWordButton");
  check(PopupType::POPUP_BONUS_WORD, "bonus words");
  Screens().OpenPopup(PopupType::POPUP_RATE_US, {});
  check(PopupType::POPUP_RATE_US, "rate us");
  Screens().OpenPopup(PopupType::POPUP_CONFIRM, {PopupConfirmViewModel::Action([] {}),
                                                 PopupConfirmViewModel::Action([] {}), std::string("Leave?")});
  check(PopupType::POPUP_CONFIRM, "confirm");
}

TEST_F(KeyboardPlayTest, TheDaysQuestByTabAndTheDaysGiftSpunAndCollectedByKeys) {
  LaunchPastConsent();
  ASSERT_EQ(services->account->MoveToLevel(40), StoreResult::OK);
  PressByKey("LevelButton");
  host.StepSeconds(3);
  // The day's quest opens by itself on the day's first level: its buttons by Tab too, then Escape.
  BasePopupViewModel* quest = Popups().GetOpeningPopup(PopupType::POPUP_DAILY_QUEST);
  ASSERT_NE(quest, nullptr);
  host.Key(NavKey::Next);
  ExpectTabCycles(ButtonsOf(*quest->GetNode()));
  EscapeAwayTheDailyQuest();
  EXPECT_EQ(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_QUEST), nullptr);
  const std::map<CommodityType, int> before = Holdings();
  PressByKey("HomeButton");  // the day's gift opens by itself at home
  host.StepSeconds(1);
  ASSERT_NE(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT), nullptr);
  // The wheel lands by Enter on what covers it while it turns; its prize is collected by Enter.
  bool collected = false;
  for (int i = 0; i < 20 && Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT) != nullptr; ++i) {
    const std::vector<std::string> reachable = Reachable();
    const auto has = [&](const char* name) {
      return std::find(reachable.begin(), reachable.end(), name) != reachable.end();
    };
    if (has("CollectButton")) {
      PressByKey("CollectButton");
      collected = true;
    } else if (has("SpinSkipArea")) {
      PressByKey("SpinSkipArea");
    }
    host.StepSeconds(1.5f);
  }
  EXPECT_TRUE(collected);
  EXPECT_EQ(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT), nullptr);
  EXPECT_NE(Holdings(), before) << "the gift was credited";
}

TEST_F(KeyboardPlayTest, EscapeCancelsASelectionInProgressAndIsOtherwiseTheBackKey) {
  LaunchPastConsent();
  Enter(GameType::WORD_SEARCH);
  ASSERT_FALSE(HasFatalFailure());
  TapCell(GameType::WORD_SEARCH, {0, 0});
  ASSERT_NE(Search()->boardViewModel->TapStart(), nullptr);
  host.Key(NavKey::Escape);
  EXPECT_EQ(Search()->boardViewModel->TapStart(), nullptr);
  EXPECT_FALSE(Popups().HasOpeningPopup());
  EXPECT_NE(Screen(), nullptr) << "still in the level";

  // By keys too: a first letter marked by Enter on the cursor, cancelled by Escape.
  CursorTo(GameType::WORD_SEARCH, {1, 1});
  host.Key(NavKey::Activate);
  EXPECT_EQ(Search()->boardViewModel->TapStart(), Search()->boardViewModel->GetBoardTileViewModelByPos(1, 1));
  host.Key(NavKey::Escape);
  EXPECT_EQ(Search()->boardViewModel->TapStart(), nullptr);
  EXPECT_TRUE(Settled(GameType::WORD_SEARCH));

  // Nothing left to cancel: the back key, which leaves the level for home.
  host.Key(NavKey::Escape);
  host.StepSeconds(2);
  EXPECT_NE(Node::Find("LevelButton"), nullptr);
  EXPECT_FALSE(Settled(GameType::WORD_SEARCH));
}

}  // namespace
}  // namespace wg::test
