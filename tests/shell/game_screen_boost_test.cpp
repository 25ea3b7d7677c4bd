// The boost panel of the game screen for both game types, through taps on its buttons: locks by level,
// counts and prices, refusals as toasts with nothing used, payment after a success, the buttons' timing,
// and the coins for an advertisement under the shared handshake.
#include "core/game_config_manager.h"
#include "core/localization_manager.h"
#include "services/ads/my_ads_manager.h"
#include "shell/screens/game_screen_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/boost/boost_view_model.h"
#include "ui/boost/reward_ads_boost_item_view_model.h"

namespace wg::test {
namespace {

// Drives the boost panel by taps in word search and word stack, and checks what its buttons show,
// what a press costs and when they come in. A case enters a level, presses through the canvas,
// steps the host so the result can settle, then reads inventory, toasts and panel state. Holdings
// and levels live in the shared services and outlast a level, so the first test sets them before
// entering and the advertisement test compares with a balance read just before the press. Toasts
// outlast a press too, so the waits between cases keep one case's toast out of the next one's
// checks.
class GameScreenBoostTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LaunchPastConsent();
  }
  // Null while no game screen exists, so tests assert on it after Enter before using it.
  static BoostViewModel* Panel() {
    GameScreenViewModel* screen = GameScreenViewModel::Instance();
    return screen ? screen->BoostPanel() : nullptr;
  }
  // Goes straight to the game screen rather than through home. The daily quest is closed last,
  // once the wait has given it time to open by itself, so that it does not cover the buttons.
  void Enter(GameType type) {
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{type});
    host.StepSeconds(4);  // the board and then the panel have come in
    CloseAutoOpenedDailyQuest();
  }
  void Leave() {
    TapNode("HomeButton");
    host.StepSeconds(6);  // and every toast has gone
  }
  // Sets an absolute quantity through an inventory call that takes a change: with 2 held and 0
  // wanted it adjusts by -2.
  void SetHeld(CommodityType type, int quantity) {
    InventoryManager& inventory = *services->inventory;
    inventory.AdjustCommodity(type, quantity - inventory.GetQuantity(type), "test", false);
  }
  void Press(CommodityType type) {
    Node* button = Panel()->GetBoostButton(type);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    // Layout positions have their origin at the canvas centre with y up, while taps count from the
    // top left with y down. A button at (0, 0) is therefore tapped at half the width and half the
    // height.
    const Vector2 at = button->LayoutPosition();
    host.Tap({at.x + Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2 - at.y});
    host.StepSeconds(0.5f);
  }
  // The title and description of the toast shown last, or empty.
  std::pair<std::string, std::string> LastToast() {
    if (Toasts().notificationViewModels.empty()) return {};
    BaseNotificationViewModel* toast = Toasts().notificationViewModels.back();
    return {toast->titleText->Text(), toast->contentText->Text()};
  }
  std::string Text(const char* key) { return services->localization->GetLocalizedValue(key); }
  int Coins() { return services->inventory->GetQuantity(CommodityType::COIN); }
};

TEST_F(GameScreenBoostTest, LocksCountsPricesRefusalsAndPaymentInBothGameTypes) {
  const ConfigDataModel& config = services->config->ConfigDataModel();
  const int hintPrice = config.BoostCost(CommodityType::BOOST_HINT);
  const int shufflePrice = config.BoostCost(CommodityType::BOOST_SHUFFLE);
  // The cases rest on this level: 1 must be below it and 5 above it, and the locked toast is
  // searched for the digit 3.
  ASSERT_EQ(config.UNLOCK_BOOST_HINT, 3);
  ASSERT_GT(hintPrice, 0);
  enum class Shows { LOCK, COUNT, PRICE };
  struct Case {
    const char* name;
    GameType game;
    CommodityType boost;
    int level;  // of the game type
    int held;
    int coins;
    Shows shows;
    const char* toastTitle;  // nullptr: no toast
    int heldAfter;
    int coinsAfter;
  };
  const auto WS = GameType::WORD_SEARCH;
  const auto STACK = GameType::WORD_STACK;
  const auto HINT = CommodityType::BOOST_HINT;
  const auto SHUFFLE = CommodityType::BOOST_SHUFFLE;
  // The coin amounts sit around the price: one coin short is refused and changes nothing, 7 over
  // leaves 7, and the exact shuffle price leaves 0. Where hints are held, one goes from 2 to 1 and
  // the 100 coins stay.
  const Case cases[] = {
      {"search: hint locked at level 1", WS, HINT, 1, 2, 1000, Shows::LOCK, "BoostLockedTitle", 2, 1000},
      {"stack: hint locked at level 1", STACK, HINT, 1, 2, 1000, Shows::LOCK, "BoostLockedTitle", 2, 1000},
      {"search: none held, coins short", WS, HINT, 5, 0, hintPrice - 1, Shows::PRICE, "NotEnoughBoostTitle", 0,
       hintPrice - 1},
      {"stack: none held, coins short", STACK, HINT, 5, 0, hintPrice - 1, Shows::PRICE, "NotEnoughBoostTitle", 0,
       hintPrice - 1},
      {"search: none held, paid in coins", WS, HINT, 5, 0, hintPrice + 7, Shows::PRICE, nullptr, 0, 7},
      {"stack: none held, paid in coins", STACK, HINT, 5, 0, hintPrice + 7, Shows::PRICE, nullptr, 0, 7},
      {"search: a held hint is used first", WS, HINT, 5, 2, 100, Shows::COUNT, nullptr, 1, 100},
      {"stack: a held hint is used first", STACK, HINT, 5, 2, 100, Shows::COUNT, nullptr, 1, 100},
      {"stack: shuffle open at level 1", STACK, SHUFFLE, 1, 0, shufflePrice, Shows::PRICE, nullptr, 0, 0},
      {"search: no shuffle in word search", WS, SHUFFLE, 40, 3, 1000, Shows::LOCK, "BoostLockedTitle", 3, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each game type keeps its own level, so the case's level goes to the one about to be entered.
    if (c.game == WS) {
      services->account->MoveToLevel(c.level);
    } else {
      ASSERT_EQ(services->account->MoveToWordStackLevel(c.level), StoreResult::OK);
    }
    SetHeld(c.boost, c.held);
    SetHeld(CommodityType::COIN, c.coins);
    Enter(c.game);
    ASSERT_NE(Panel(), nullptr);
    BoostItemViewModel* item = Panel()->GetBoostViewMode(c.boost);
    ASSERT_NE(item, nullptr);
    // Lock, count and price are all checked in every case, so a button showing two of them at once
    // fails as well.
    EXPECT_EQ(item->IsLocked(), c.shows == Shows::LOCK);
    EXPECT_EQ(item->lockIcon->GetNode()->ActiveInHierarchy(), c.shows == Shows::LOCK);
    EXPECT_EQ(item->boostQuantityText->GetNode()->ActiveInHierarchy(), c.shows == Shows::COUNT);
    EXPECT_EQ(item->goldCostView->ActiveInHierarchy(), c.shows == Shows::PRICE);
    if (c.shows == Shows::COUNT) {
      EXPECT_EQ(item->boostQuantityText->Text(), std::to_string(c.held));
    }
    if (c.shows == Shows::PRICE) {
      EXPECT_EQ(item->goldText->Text(), std::to_string(config.BoostCost(c.boost)));
    }
    const Color background = c.shows == Shows::LOCK ? BoostItemViewModel::BACKGROUND_LOCK_COLOR
                                                    : BoostItemViewModel::BACKGROUND_UNLOCK_COLOR;
    EXPECT_FLOAT_EQ(item->backgroundImage->GetColor().r, background.r);
    Press(c.boost);
    EXPECT_EQ(services->inventory->GetQuantity(c.boost), c.heldAfter);
    EXPECT_EQ(Coins(), c.coinsAfter);
    if (c.toastTitle == nullptr) {
      EXPECT_TRUE(Toasts().notificationViewModels.empty()) << LastToast().first;
    } else {
      EXPECT_EQ(LastToast().first, Text(c.toastTitle));
    }
    // Only the hint's locked toast has to name its unlock level; the shuffle refused in word
    // search is checked by title alone.
    if (std::string(c.toastTitle ? c.toastTitle : "") == "BoostLockedTitle" && c.boost == HINT) {
      EXPECT_NE(LastToast().second.find('3'), std::string::npos) << LastToast().second;
    }
    Leave();
  }
}

TEST_F(GameScreenBoostTest, ButtonsComeInAFifthOfASecondApartAndThePanelReportsAfterTheLast) {
  for (const GameType game : {GameType::WORD_SEARCH, GameType::WORD_STACK}) {
    SCOPED_TRACE(EnumName(game));
    Enter(game);
    BoostViewModel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->boostItemViewModels.size(), 4u);
    // Every button must be inactive first, because the loop below takes the first frame a button
    // is active as the time it came in.
    panel->TransitionOut();
    host.StepSeconds(1.5f);
    for (BoostItemViewModel* item : panel->boostItemViewModels) EXPECT_FALSE(item->GetNode()->ActiveSelf());
    float reported = -1;
    // Declared outside the loop because the subscription captures it by reference and copies its
    // value at the moment the panel reports.
    float t = 0;
    Subscription in = panel->OnBoostViewTransitionInComplete.Subscribe([&] { reported = t; });
    panel->TransitionIn(nullptr);
    std::vector<float> cameIn(4, -1);
    // Runs to 1.2 s, past the expected report at 0.8 s, so a late one is recorded with its real
    // time instead of staying at -1.
    for (; t < 1.2f; t += HeadlessHost::kFrame) {
      host.Step();
      for (size_t i = 0; i < 4; ++i) {
        if (cameIn[i] < 0 && panel->boostItemViewModels[i]->GetNode()->ActiveSelf()) cameIn[i] = t;
      }
    }
    // Expected at 0, 0.2, 0.4 and 0.6 s, with the report 0.2 s after the last. A button that never
    // came keeps -1 and fails here.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(cameIn[i], 0.2f * static_cast<float>(i), 0.04f) << i;
    EXPECT_NEAR(reported, 0.8f, 0.04f);
    // Each button has grown and faded in fully 0.2 s after it came.
    for (BoostItemViewModel* item : panel->boostItemViewModels) {
      EXPECT_FLOAT_EQ(item->canvasGroup->Alpha(), 1.0f);
      EXPECT_FLOAT_EQ(item->GetNode()->LocalScale().x, 1.0f);
    }
    Leave();
  }
}

// The coins-for-an-advertisement button: a press asks the network for an advertisement under the loading
// overlay; the real close report and a reward reported around it grant once.
TEST_F(GameScreenBoostTest, CoinsForAnAdvertisementGrantOnceWhateverTheOrderOfTheRewardAndTheClose) {
  const int reward = services->config->ConfigDataModel().REWARD_ADS_COIN;
  struct Case {
    const char* name;
    float rewardAfterClose;  // seconds; negative: before the close; 99: never; 0: the network's own reward
    bool granted;
    bool cancelToast;
  };
  const Case cases[] = {
      {"the network pays at the end of its countdown", 0, true, false},
      {"earned before closed", -1, true, false},
      {"earned 2 s after the close", 2, true, false},
      {"earned 4 s after the close: after the cancelled toast", 4, true, true},
      {"never earned", 99, false, true},
  };
  for (const GameType game : {GameType::WORD_SEARCH, GameType::WORD_STACK}) {
    // All five cases run on one visit to the level, so each has to leave the panel ready for the
    // next press.
    Enter(game);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(EnumName(game)) + ": " + c.name);
      // Read anew for each case, since coins granted by earlier cases stay in the inventory.
      const int coins = Coins();
      Press(CommodityType::COIN);
      ASSERT_TRUE(Network().ShowingAd().has_value());
      EXPECT_FALSE(LoadingViewModel::Instance()->IsShown());  // it went when the advertisement came up
      const AdsPlacement at = AdsPlacement::REWARD_COIN;
      if (c.rewardAfterClose == 0) host.StepSeconds(6);  // the countdown ends and the network pays
      if (c.rewardAfterClose < 0) services->ads->OnUserEarnedRewardEvent.Invoke(at);
      Network().CloseShowingAd();
      host.Step();
      // The bound of 90 keeps out the 99 that stands for never, so that case gets no reward event
      // at all.
      if (c.rewardAfterClose > 0 && c.rewardAfterClose < 90) {
        // The cancelled toast falls between the two delays: a reward after 2 s forestalls it,
        // while one after 4 s finds it already shown and must still pay.
        host.StepSeconds(c.rewardAfterClose);
        services->ads->OnUserEarnedRewardEvent.Invoke(at);
        services->ads->OnRewardAdsClosedEvent.Invoke(at);  // a stray second close changes nothing
      }
      // Long enough for the toast to come up when no reward arrives, yet short enough for it to be
      // still showing in the 4 s case.
      host.StepSeconds(4);
      // Exactly one reward is expected, so a second grant from the stray close would fail here.
      EXPECT_EQ(Coins(), coins + (c.granted ? reward : 0));
      EXPECT_EQ(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR), c.cancelToast);
      EXPECT_FALSE(LoadingViewModel::Instance()->GetNode()->ActiveSelf());
      host.StepSeconds(6);  // the coins have landed and the toasts gone
    }
    Leave();
  }
}

}  // namespace
}  // namespace wg::test
