// The popups' look in the whole shell: each card as tall as what it holds and everything it draws inside it,
// its round close button in the top right corner and closing it, the consent with none, closing a claim by
// its X collecting it; pictures of every popup in its main states at both sizes.
#include "features/views/popup_bonus_word_view_model.h"
#include "features/views/popup_daily_gift_view_model.h"
#include "shell/popup/popup_confirm_view_model.h"
#include "tests/shell/daily_quest_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/look.h"
#include "ui/popup/popup_column.h"
#include "ui/reward/commodity_reward_view_model.h"

namespace wg::test {
namespace {

// Passed to SaveAtBothSizes as the group of every picture here, by Shoot and by the consent test,
// which saves its picture without Shoot.
constexpr const char* kGroup = "popups_look";

// The helpers measure the live nodes in canvas units, with the origin at the canvas centre and y
// growing upwards, so a rectangle's y is its bottom edge. A test opens a popup, steps the host to
// let the opening run, then measures, and takes its picture in that same state.
class PopupsLookTest : public DailyQuestShellTest {
 protected:
  // The card of the top popup's panel.
  static Node* CardOf(Node& popup) { return popup.FindDescendant("Panel/Card"); }
  // Everything the panel draws stays on its card, and (unless the room of buttons yet to come is kept) the
  // card ends just under its last row: no white left over at the bottom.
  static void ExpectCardFitsItsContent(Node& popup, const std::string& name, bool endsAtLastRow = true) {
    Node* card = CardOf(popup);
    ASSERT_NE(card, nullptr) << name;
    const Rect box = CanvasRectOf(*card);
    // Starts at the card's top, so a panel that draws nothing leaves the whole card's height as
    // the gap and fails the last-row check below.
    float lowest = box.y + box.height;
    // A std::function, because the walk calls itself for the children and a lambda held in auto
    // cannot name itself.
    std::function<void(const Node&)> walk = [&](const Node& node) {
      // Returning here drops the whole subtree, so rows hidden in the popup's present state
      // neither fail the bounds nor count as the last row.
      if (!node.ActiveSelf()) return;
      const bool drawn = node.GetComponent<Image>() != nullptr || node.GetComponent<Label>() != nullptr;
      // These three are left out of the measuring but their children are still walked. Were the
      // card itself measured, its own bottom would become the lowest edge and the last-row check
      // could never fail.
      const bool frame = node.Name() == "Card" || node.Name() == "CardShadow" || node.Name() == "blockInput";
      if (drawn && !frame && node.Size().x > 0 && node.Size().y > 0) {
        const Rect r = CanvasRectOf(node);
        // Two units of slack on each side: on a card from -400 to 400, a picture from -402 to 402
        // passes and one starting at -403 fails.
        EXPECT_GE(r.x, box.x - 2) << name << ": " << node.Name() << " runs past the card's left";
        EXPECT_LE(r.x + r.width, box.x + box.width + 2) << name << ": " << node.Name() << " past its right";
        EXPECT_GE(r.y, box.y - 2) << name << ": " << node.Name() << " runs under the card";
        EXPECT_LE(r.y + r.height, box.y + box.height + 2) << name << ": " << node.Name() << " runs over its top";
        lowest = std::min(lowest, r.y);
      }
      if (node.GetComponent<CommodityRewardViewModel>() != nullptr) return;  // a flying icon is no row
      for (const auto& child : node.Children()) walk(*child);
    };
    // From the card's parent, the panel, so that rows standing beside the card in the tree are
    // measured as well as those under it.
    walk(*card->Parent());
    if (endsAtLastRow) {
      // The gap between the card's bottom and the lowest thing drawn: the column's own padding and
      // up to 16 units more. It has an upper bound alone, since content below the card has already
      // failed in the walk.
      EXPECT_LE(lowest - box.y, PopupColumn::kPadding + 16) << name << ": white left under the last row";
    }
    // Whole on the canvas, under nothing of the top bar's height.
    EXPECT_GE(box.y, -Engine::kCanvasHeight / 2.0f) << name;
    // The canvas is 1920 high, so the card must lie between -960 and 780: half the height is 960,
    // less the 180 kept free at the top.
    EXPECT_LE(box.y + box.height, Engine::kCanvasHeight / 2.0f - 180) << name;
  }
  // The round X: in the card's top right corner, a hit area of at least 120 × 120.
  static void ExpectCloseInTheCorner(Node& popup, const std::string& closeName, const std::string& name) {
    Node* close = popup.FindDescendant(closeName);
    ASSERT_NE(close, nullptr) << name;
    EXPECT_TRUE(close->ActiveInHierarchy()) << name;
    EXPECT_GE(close->Size().x, Look::kMinTouchTarget) << name;
    EXPECT_GE(close->Size().y, Look::kMinTouchTarget) << name;
    const Rect box = CanvasRectOf(*CardOf(popup));
    const Rect r = CanvasRectOf(*close);
    EXPECT_GT(r.x, box.x + box.width / 2) << name;
    // The button's bottom edge must be less than two button heights below the card's top: with a
    // card top at 500 and a button 120 high, it must be above 260.
    EXPECT_GT(r.y, box.y + box.height - 2 * r.height) << name;
    EXPECT_LE(r.x + r.width, box.x + box.width + 1) << name;
  }
  void Shoot(Node& popup, const std::string& name) {
    EXPECT_TRUE(SaveAtBothSizes(host, kGroup, name));
    EXPECT_EQ(ClippedLabels(popup), std::vector<std::string>{}) << name;
  }
  // Looks up a popup that is already open and opens nothing itself; null when none of that type is
  // open, which the tests also use to see that a popup has closed.
  Node* Open(PopupType type) {
    BasePopupViewModel* popup = Popups().GetOpeningPopup(type);
    return popup ? popup->GetNode() : nullptr;
  }
};

TEST_F(PopupsLookTest, EveryPopupThatNeedNotBeAnsweredIsSizedToItsContentAndItsXClosesIt) {
  LaunchWith(Quest(DailyQuestType::FIND_WORD, 7, DailyQuestStatus::IN_PROGRESS, kNow));
  struct Case {
    const char* name;
    PopupType type;
    const char* close;
    std::function<void()> open;
  };
  // The order counts: the cases that open at home come first, because once a level has been
  // entered for the quest the loop never goes back home. The close button's name is given for each
  // case, as some popups have their own.
  const Case cases[] = {
      {"quit", PopupType::POPUP_QUIT_GAME, "CloseButton", [this] { Back(); }},
      {"energy_offer", PopupType::POPUP_REWARD_ADS, "CloseButton",
       [this] { Screens().OpenPopup(PopupType::POPUP_REWARD_ADS, {RewardItemModel(CommodityType::ENERGY, 2)}); }},
      {"confirm", PopupType::POPUP_CONFIRM, "CloseButton",
       [this] {
         Screens().OpenPopup(PopupType::POPUP_CONFIRM,
                             {PopupConfirmViewModel::Action{}, PopupConfirmViewModel::Action{},
                              std::string("Start this level again? The words you found will be lost.")});
       }},
      {"rate_us", PopupType::POPUP_RATE_US, "RateUsCloseButton",
       [this] { Screens().OpenPopup(PopupType::POPUP_RATE_US, {}); }},
      {"daily_quest_in_progress", PopupType::POPUP_DAILY_QUEST, "DailyQuestCloseButton",
       [this] { TapNode(DailyQuestButtonViewModel::kNodeName); }},
      {"bonus_word_meter_empty", PopupType::POPUP_BONUS_WORD, "BonusWordCloseButton",
       [this] { TapNode("BonusWordButton"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The quest and the bonus words are a level's; the rest open at home.
    const bool inLevel = c.type == PopupType::POPUP_DAILY_QUEST || c.type == PopupType::POPUP_BONUS_WORD;
    // Entered once: the bonus word case finds the level already on screen. The quest popup that
    // the level opens by itself is closed first, since a type already open refuses a second
    // opening.
    if (inLevel && Screens().CurrentScreenType() != ScreenType::SCREEN_GAME) {
      EnterLevel(GameType::WORD_SEARCH);
      CloseAutoOpenedDailyQuest();
    }
    c.open();
    host.StepSeconds(0.5f);
    Node* popup = Open(c.type);
    ASSERT_NE(popup, nullptr);
    ExpectCardFitsItsContent(*popup, c.name);
    ExpectCloseInTheCorner(*popup, c.close, c.name);
    Shoot(*popup, c.name);
    // Counted after the popup has opened and just before the tap, so the opening sound cannot pass
    // for the click of the X.
    const size_t clicks = host.Audio().Started().size();
    TapNode(c.close);
    host.StepSeconds(0.5f);
    EXPECT_EQ(Open(c.type), nullptr) << "its X left it open";
    EXPECT_GT(host.Audio().Started().size(), clicks) << "the X was silent";
  }
}

TEST_F(PopupsLookTest, TheConsentMustBeAnsweredAndHasNoCloseButton) {
  Launch();
  ASSERT_TRUE(services->ads->IsConsentPanelShown());
  // The consent panel is found by its node's name and not through Open, which knows just the
  // popups the popup manager holds.
  Node* consent = Node::Find("ConsentPanel");
  ASSERT_NE(consent, nullptr);
  host.StepFrames(2);
  EXPECT_TRUE(SaveAtBothSizes(host, kGroup, "consent"));
  EXPECT_EQ(ClippedLabels(*consent), std::vector<std::string>{});
  EXPECT_EQ(consent->FindDescendant("CloseButton"), nullptr);
  ExpectCardFitsItsContent(*consent, "consent");
  Back();
  host.StepSeconds(0.5f);
  EXPECT_TRUE(services->ads->IsConsentPanelShown()) << "the back key answered for the player";
}

TEST_F(PopupsLookTest, TheDailyQuestInProgressCompletedAndClaimed) {
  LaunchWith(Quest(DailyQuestType::WIN_ALL_LEVEL, 5, DailyQuestStatus::COMPLETED, kNow));
  EnterLevel(GameType::WORD_SEARCH);
  TapNode(DailyQuestButtonViewModel::kNodeName);
  host.StepSeconds(0.4f);
  PopupDailyQuestViewModel* popup = Popup();
  ASSERT_NE(popup, nullptr);
  // At 0.4 seconds the choice buttons are still to come and the card keeps room for them, so the
  // last-row check is off; it is on again once the choice is up.
  ExpectCardFitsItsContent(*popup->GetNode(), "claim", false);
  Shoot(*popup->GetNode(), "daily_quest_completed_opening");
  host.StepSeconds(5.2f);  // the chest open, watch and then collect in
  ExpectCardFitsItsContent(*popup->GetNode(), "choice");
  ExpectCloseInTheCorner(*popup->GetNode(), "DailyQuestCloseButton", "choice");
  Shoot(*popup->GetNode(), "daily_quest_completed_choice");
  TapNode("DailyQuestCollectButton");
  host.StepSeconds(2);
  // The popup must be gone before the next opening, which would otherwise be refused and leave the
  // old state to be measured as the claimed one.
  ASSERT_EQ(Popup(), nullptr);
  context->navigator->OpenPopup(PopupType::POPUP_DAILY_QUEST, {});
  host.StepSeconds(0.5f);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->questTimeText->Text(), context->Text("Text_QuestClaimed"));
  ExpectCardFitsItsContent(*Popup()->GetNode(), "claimed");
  Shoot(*Popup()->GetNode(), "daily_quest_claimed");
}

TEST_F(PopupsLookTest, ClosingAClaimByItsXCollectsItAtOnceAndTheItemsAreSeenFlyingHome) {
  struct Case {
    const char* name;
    const char* close;
    PopupType type;
    // Also tells the two states apart further down: anything above 1 counts as the choice being
    // up.
    float openFor;  // before the chest has opened, and once the choice is up
  };
  const Case cases[] = {{"quest, chest shut", "DailyQuestCloseButton", PopupType::POPUP_DAILY_QUEST, 0.4f},
                        {"quest, choice up", "DailyQuestCloseButton", PopupType::POPUP_DAILY_QUEST, 5.2f},
                        {"bonus, chest shut", "BonusWordCloseButton", PopupType::POPUP_BONUS_WORD, 0.4f},
                        {"bonus, choice up", "BonusWordCloseButton", PopupType::POPUP_BONUS_WORD, 5.2f}};
  LaunchWith(std::nullopt);
  EnterLevel(GameType::WORD_SEARCH);
  CloseAutoOpenedDailyQuest();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.type == PopupType::POPUP_DAILY_QUEST) {
      // Each quest case makes a new quest and fills it to the quantity it requires, so the second
      // one has a reward of its own to pay.
      Quests().CheatGenerateQuest();
      Quests().CheatUpdateProgress(Quests().GetCurrentActiveDailyQuestModel()->requireQuantity);
    }
    const std::map<CommodityType, int> before = Holdings();
    if (c.type == PopupType::POPUP_DAILY_QUEST) {
      TapNode(DailyQuestButtonViewModel::kNodeName);
    } else {
      const auto& config = services->config->ConfigDataModel().BONUS_WORD_CONFIG;
      std::optional<BonusWordConfigModel> paid;
      // One word at a time until a call returns a payout, and no further: if the seventh call
      // pays, the loop ends after seven. WordQuantity calls are the limit, and the assertion stops
      // the test if none paid.
      for (int i = 0; i < config.WordQuantity && !paid; ++i) paid = services->account->UpdateBonusWordCount(1);
      ASSERT_TRUE(paid.has_value());
      Screens().OpenPopup(PopupType::POPUP_BONUS_WORD, {*paid, true});
    }
    host.StepFrames(2);
    ASSERT_NE(Open(c.type), nullptr);
    // The reward is in the holdings two frames after opening, before any button is pressed. The
    // flight home is therefore just for show, and the holdings must be the same when it has ended.
    const std::map<CommodityType, int> credited = Holdings();
    EXPECT_NE(credited, before);
    host.StepSeconds(c.openFor);
    // The quest's choice has its picture from the test before, so here the bonus word's alone is
    // taken.
    if (c.openFor > 1 && c.type == PopupType::POPUP_BONUS_WORD) {
      ExpectCardFitsItsContent(*Open(c.type), c.name);
      Shoot(*Open(c.type), "bonus_word_payout_choice");
    }
    TapNode(c.close);
    host.StepSeconds(0.3f);
    EXPECT_NE(Node::Find(CommodityRewardViewModel::kTemplate), nullptr) << "nothing seen flying home";
    host.StepSeconds(1.2f);
    EXPECT_EQ(Open(c.type), nullptr);
    host.StepSeconds(1.5f);
    // Three seconds after the tap the flying icon must be gone; one left over would also satisfy
    // the next case's check that something flies.
    EXPECT_EQ(Node::Find(CommodityRewardViewModel::kTemplate), nullptr);
    EXPECT_EQ(Holdings(), credited) << "closing paid or took something";
  }
}

TEST_F(PopupsLookTest, TheGiftBeforeDuringAndAfterItsSpin) {
  LaunchWith(std::nullopt, 10);
  // The gift opens on coming back to the home screen, hence the trip into a game and out again.
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_SEARCH});
  host.StepSeconds(1);
  Screens().MoveToScreen(ScreenType::SCREEN_HOME, {});
  host.StepSeconds(0.5f);
  auto* gift = dynamic_cast<PopupDailyGiftViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT));
  ASSERT_NE(gift, nullptr);
  ExpectCardFitsItsContent(*gift->GetNode(), "gift", false);
  EXPECT_TRUE(gift->skipHint->GetNode()->ActiveInHierarchy()) << "nothing says a tap lands it";
  Shoot(*gift->GetNode(), "daily_gift_before_spin");
  // About three seconds after the return home the wheel is turning; nine more bring it to rest
  // with the choice up. No tap is made in between, so the spin lands by itself.
  host.StepSeconds(2.5f);
  ASSERT_TRUE(gift->IsSpinning());
  Shoot(*gift->GetNode(), "daily_gift_mid_spin");
  EXPECT_FALSE(gift->closeButton->ActiveSelf()) << "while it turns a tap anywhere lands it";
  host.StepSeconds(9);
  ASSERT_TRUE(gift->IsChoiceUp());
  ExpectCardFitsItsContent(*gift->GetNode(), "gift choice");
  ExpectCloseInTheCorner(*gift->GetNode(), "DailyGiftCloseButton", "gift choice");
  Shoot(*gift->GetNode(), "daily_gift_after_spin");
  TapNode("CollectButton");
  host.StepSeconds(2);
  EXPECT_EQ(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT), nullptr);
}

}  // namespace
}  // namespace wg::test
