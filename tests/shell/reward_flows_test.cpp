// Every reward flow played once by taps alone through the whole shell: each rewarded advertisement watched to
// its end and closed by its own Close, and given up before the end (no reward, a toast, nothing left over the
// game); the wheel's spin, the quest's and the bonus meter's collect. Each ends with the reward stored once in
// the inventory and a game that answers the next tap.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "account/inventory_data_model.h"
#include "engine/platform/memory_key_value_store.h"
#include "features/views/popup_bonus_word_view_model.h"
#include "features/views/popup_daily_gift_view_model.h"
#include "features/views/popup_daily_quest_view_model.h"
#include "shell/screens/level_end_view_model.h"
#include "tests/shell/reward_flow_fixture.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/model/word_stack_game_manager.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {
namespace {

class RewardFlowsTest : public RewardFlowTest {
 protected:
  void EnterWordSearchFromHome() {
    Tap("LevelButton", 4);
    CloseAutoOpenedDailyQuest();
    ASSERT_NE(GameScreenViewModel::Instance(), nullptr);
  }
  static LevelEndViewModel* LevelEnd() {
    Node* node = Node::Find("LevelEndScreen");
    return node ? node->GetComponent<LevelEndViewModel>() : nullptr;
  }
  // The developer key wins the level on screen; steps until the level end is up (and any interstitial closed).
  LevelEndViewModel* WinByKey() {
    PressKey('w');
    for (int frame = 0; frame < 600 && LevelEnd() == nullptr; ++frame) host.Step();
    CloseAnyInterstitial();
    return LevelEnd();
  }
  // Wins chapter one's four levels from home; the fourth level end opens the chest and offers its choice.
  LevelEndViewModel* WinChapterOne() {
    EnterWordSearchFromHome();
    for (int won = 1; won <= 3; ++won) {
      EXPECT_NE(WinByKey(), nullptr);
      host.StepSeconds(1.5f);
      Tap("LevelEndScreen", "LevelEndLevelButton", 2.5f);
      CloseAutoOpenedDailyQuest();
    }
    LevelEndViewModel* end = WinByKey();
    host.StepSeconds(4);
    CloseAnyInterstitial();
    return end;
  }
  PopupDailyGiftViewModel* Gift() {
    return dynamic_cast<PopupDailyGiftViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT));
  }
  // Into a level and home again by the buttons: home asks for the day's gift on entry.
  void RoundTripHome() {
    EnterWordSearchFromHome();
    Tap("HomeButton", 0.5f);
  }
  PopupDailyQuestViewModel* Quest() {
    return dynamic_cast<PopupDailyQuestViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_QUEST));
  }
  // The day's quest completed by its developer key in a level entered from home, then claimed by its button.
  PopupDailyQuestViewModel* ClaimTheDaysQuest() {
    EnterWordSearchFromHome();
    PressKey('q');
    host.StepSeconds(0.5f);
    EXPECT_TRUE(services->dailyQuests->HasPendingRewardToClaim());
    Tap("DailyQuestButton", 0.5f);
    return Quest();
  }
  PopupBonusWordViewModel* Bonus() {
    return dynamic_cast<PopupBonusWordViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_BONUS_WORD));
  }
  static WordStackGameViewModel* Stack() {
    GameScreenViewModel* screen = GameScreenViewModel::Instance();
    return screen ? screen->WordStack() : nullptr;
  }
  // A straight run of tiles on the word-stack board that reads a dictionary word the level does not list.
  struct Run {
    std::string word;
    Vector2 from, to;
  };
  std::optional<Run> UnlistedWordOnTheBoard(const std::vector<std::string>& skip) {
    WSLetterBoardViewModel* board = Stack()->Board();
    const auto& listed = Stack()->Manager()->LevelModel().WordList;
    const std::array<Vector2Int, 4> steps = {Vector2Int{1, 0}, Vector2Int{-1, 0}, Vector2Int{0, 1}, Vector2Int{0, -1}};
    for (int x = 0; x < board->BoardWidth(); ++x) {
      for (int y = 0; y < board->BoardHeight(); ++y) {
        for (const Vector2Int step : steps) {
          std::string word;
          for (int n = 0;; ++n) {
            WSLetterTileViewModel* tile = board->Tile(x + step.x * n, y + step.y * n);
            if (tile == nullptr) break;
            word += tile->Letter();
            const bool counts = word.size() >= 3 && services->dictionary->IsAWord(word) &&
                                std::count(listed.begin(), listed.end(), word) == 0 &&
                                std::count(skip.begin(), skip.end(), word) == 0;
            if (counts)
              return Run{word, board->Tile(x, y)->GetNode()->LayoutPosition(), tile->GetNode()->LayoutPosition()};
          }
        }
      }
    }
    return std::nullopt;
  }
  // One short of the payout (the account's own count), then the last bonus word found by a finger.
  PopupBonusWordViewModel* PayTheBonusMeterByADrag(std::vector<std::string>& found) {
    const int32_t quantity = services->config->ConfigDataModel().BONUS_WORD_CONFIG.WordQuantity;
    while (services->account->BonusWordCount() < quantity - 1) (void)services->account->UpdateBonusWordCount(1);
    const auto run = UnlistedWordOnTheBoard(found);
    EXPECT_TRUE(run.has_value()) << "no unlisted word on the board";
    if (!run) return nullptr;
    found.push_back(run->word);
    Drag(run->from, run->to);
    host.StepSeconds(0.5f);
    return Bonus();
  }
};

TEST_F(RewardFlowsTest, TheBoostPanelsCoinAdvertisementPaysOnceWatchedAndNothingWhenGivenUp) {
  EnterWordSearchFromHome();
  Node* coin = GameScreenViewModel::Instance()->BoostPanel()->GetBoostButton(CommodityType::COIN);
  ASSERT_NE(coin, nullptr);
  const int reward = services->config->ConfigDataModel().REWARD_ADS_COIN;
  const auto before = Holdings();

  TapOn(coin, 0.1f);
  WatchTheAdvertisement(true);
  host.StepSeconds(0.5f);
  EXPECT_EQ(Holdings(), Plus(before, {RewardItemModel(CommodityType::COIN, reward)}));
  EXPECT_EQ(SentWithContext("ads_coin"), 1u);
  ExpectNothingOver();
  host.StepSeconds(1.5f);  // the coins have landed
  ExpectTheGameAnswers();

  host.StepSeconds(5);  // the toast has gone
  const auto watched = Holdings();
  TapOn(coin, 0.1f);
  WatchTheAdvertisement(false);
  ExpectTheCancelToast();
  EXPECT_EQ(Holdings(), watched);
  EXPECT_EQ(SentWithContext("ads_coin"), 1u);
  ExpectTheGameAnswers();
}

TEST_F(RewardFlowsTest, AnAdvertisementsCoinsReachTheDiskTheMomentTheyArePaid) {
  EnterWordSearchFromHome();
  Node* coin = GameScreenViewModel::Instance()->BoostPanel()->GetBoostButton(CommodityType::COIN);
  ASSERT_NE(coin, nullptr);
  auto& store = dynamic_cast<MemoryKeyValueStore&>(*services->store);
  const int coins = services->inventory->GetQuantity(CommodityType::COIN);
  const int writes = store.WriteCount();

  TapOn(coin, 0.1f);
  WatchTheAdvertisement(true);
  host.StepFrames(2);
  // Nothing else in the level has saved since: the payment's own save put the coins on the disk.
  EXPECT_EQ(store.WriteCount(), writes + 1);
  const auto written = store.Written().find(InventoryManager::kStoreKey);
  ASSERT_NE(written, store.Written().end());
  const auto* text = std::get_if<std::string>(&written->second);
  ASSERT_NE(text, nullptr);
  InventoryDataModel onDisk;
  from_json(Json::parse(*text), onDisk);
  const auto stored = std::find_if(onDisk.items.begin(), onDisk.items.end(), [](const CommodityDataModel& item) {
    return item.type == static_cast<int32_t>(CommodityType::COIN);
  });
  ASSERT_NE(stored, onDisk.items.end());
  EXPECT_EQ(stored->quantity, coins + services->config->ConfigDataModel().REWARD_ADS_COIN);
}

TEST_F(RewardFlowsTest, TheLevelEndsChestDoubledByWatchingIsCreditedASecondTimeOnce) {
  LevelEndViewModel* end = WinChapterOne();
  ASSERT_NE(end, nullptr);
  ASSERT_FALSE(end->rewards.empty());
  const std::vector<RewardItemModel> rewards = end->rewards;
  const auto credited = Holdings();  // the chest's items were stored when the chapter completed
  EXPECT_EQ(SentWithContext("episode"), rewards.size());

  Tap("LevelEndScreen", "LevelEndWatchButton", 0.1f);
  WatchTheAdvertisement(true);
  host.StepSeconds(0.5f);
  EXPECT_EQ(Holdings(), Plus(credited, rewards));
  EXPECT_EQ(SentWithContext("episode_ads"), rewards.size());
  ExpectNothingOver();
  host.StepSeconds(2);                                 // the play button comes 1.5 s after the grant
  Tap("LevelEndScreen", "LevelEndLevelButton", 3.5f);  // through the chapter change
  CloseAutoOpenedDailyQuest();
  EXPECT_EQ(LevelEnd(), nullptr);
  ASSERT_NE(GameScreenViewModel::Instance()->WordSearch(), nullptr);
  EXPECT_FALSE(GameScreenViewModel::Instance()->WordSearch()->LevelEnded());
  EXPECT_EQ(Holdings(), Plus(credited, rewards));
  ExpectTheGameAnswers();
}

TEST_F(RewardFlowsTest, TheLevelEndsDoubleGivenUpLeavesTheChestOnceAndCollectLeadsOn) {
  LevelEndViewModel* end = WinChapterOne();
  ASSERT_NE(end, nullptr);
  ASSERT_FALSE(end->rewards.empty());
  const auto credited = Holdings();

  Tap("LevelEndScreen", "LevelEndWatchButton", 0.1f);
  WatchTheAdvertisement(false);
  ExpectTheCancelToast();
  EXPECT_EQ(Holdings(), credited);
  EXPECT_EQ(SentWithContext("episode_ads"), 0u);
  host.StepSeconds(0.5f);
  Tap("LevelEndScreen", "CollectButton", 1.5f);  // the game answers: collect brings the way on
  EXPECT_EQ(Holdings(), credited);
  Tap("LevelEndScreen", "LevelEndLevelButton", 3.5f);
  CloseAutoOpenedDailyQuest();
  EXPECT_EQ(LevelEnd(), nullptr);
  ExpectTheGameAnswers();
}

TEST_F(RewardFlowsTest, TheEnergyOfferGivenUpStaysOpenAndWatchedAgainPaysItsEnergyOnce) {
  const int energy = services->config->ConfigDataModel().REWARD_ADS_ENERGY;
  const auto before = Holdings();
  Tap("EnergyBar", 0.5f);
  ASSERT_NE(Popups().GetOpeningPopup(PopupType::POPUP_REWARD_ADS), nullptr);

  Tap("WatchButton", 0.1f);
  WatchTheAdvertisement(false);
  ExpectTheCancelToast();
  EXPECT_EQ(Holdings(), before);
  ASSERT_NE(Popups().GetOpeningPopup(PopupType::POPUP_REWARD_ADS), nullptr);

  Tap("WatchButton", 0.1f);  // the offer answers: a second advertisement
  WatchTheAdvertisement(true);
  host.StepSeconds(0.5f);
  EXPECT_EQ(Holdings(), Plus(before, {RewardItemModel(CommodityType::ENERGY, energy)}));
  EXPECT_EQ(SentWithContext("ads_energy"), 1u);
  EXPECT_EQ(Popups().GetOpeningPopup(PopupType::POPUP_REWARD_ADS), nullptr);
  host.StepSeconds(1.5f);
  ExpectTheGameAnswers();
}

TEST_F(RewardFlowsTest, ASecondAdvertisementSoonAfterAGivenUpOneIsNotCalledCancelledWhileItPlays) {
  const int energy = services->config->ConfigDataModel().REWARD_ADS_ENERGY;
  const auto before = Holdings();
  Tap("EnergyBar", 0.5f);
  Tap("WatchButton", 0.1f);
  WatchTheAdvertisement(false);
  host.StepSeconds(1.5f);  // the next one has loaded; the first one's wait for a late reward still runs
  Tap("WatchButton", 0.1f);
  WatchTheAdvertisement(true);
  EXPECT_FALSE(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR))
      << "the advertisement being watched was called cancelled";
  host.StepSeconds(0.5f);
  EXPECT_EQ(Holdings(), Plus(before, {RewardItemModel(CommodityType::ENERGY, energy)}));
  EXPECT_EQ(SentWithContext("ads_energy"), 1u);
  host.StepSeconds(1.5f);
  ExpectTheGameAnswers();
}

TEST_F(RewardFlowsTest, TheDailyGiftsSpinPaysOnceDoublesByWatchingAndGivenUpCollectsOnce) {
  ASSERT_EQ(services->account->MoveToLevel(10), StoreResult::OK);  // the gift's unlock level
  for (const bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "given up, then collected");
    const auto before = Holdings();
    if (watch) {
      RoundTripHome();
    } else {
      PressKey('d');  // the next day: the home screen on show asks again at once
    }
    PopupDailyGiftViewModel* gift = Gift();
    ASSERT_NE(gift, nullptr);
    ASSERT_EQ(gift->rewards.size(), 1u);
    const std::vector<RewardItemModel> won = gift->rewards;
    EXPECT_EQ(Holdings(), Plus(before, won));  // claimed as the wheel opens
    host.StepSeconds(12);                      // the spin, the landing and the choice
    EXPECT_EQ(Holdings(), Plus(before, won));

    Tap("WatchButton", 0.1f);
    WatchTheAdvertisement(watch);
    if (!watch) {
      ExpectTheCancelToast();
      Tap("CollectButton", 0.1f);  // collect still answers
    }
    host.StepSeconds(3.5f);  // the popup closes itself
    EXPECT_EQ(Gift(), nullptr);
    EXPECT_EQ(Holdings(), Plus(before, won, watch ? 2 : 1));
    EXPECT_EQ(SentWithContext("dailygift_ads"), 1u);  // the watched day only
    ExpectTheGameAnswers();
    host.StepSeconds(5);  // the toasts have gone
  }
}

TEST_F(RewardFlowsTest, TheDailyQuestsChestDoublesByWatchingAndGivenUpCollectsOnce) {
  ASSERT_EQ(services->account->MoveToLevel(9), StoreResult::OK);  // past the quests' unlock, short of the gift's
  size_t doubled = 0;
  for (const bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "given up, then collected");
    const auto before = Holdings();
    PopupDailyQuestViewModel* quest = ClaimTheDaysQuest();
    ASSERT_NE(quest, nullptr);
    const std::vector<RewardItemModel> items = quest->rewards;
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(Holdings(), Plus(before, items));  // claimed as the popup opens
    host.StepSeconds(5.5f);                      // the chest and the choice

    Tap("DailyQuestWatchButton", 0.1f);
    WatchTheAdvertisement(watch);
    if (watch) doubled = items.size();
    if (!watch) {
      ExpectTheCancelToast();
      Tap("DailyQuestCollectButton", 0.1f);
    }
    host.StepSeconds(3.5f);
    EXPECT_EQ(Quest(), nullptr);
    EXPECT_EQ(Holdings(), Plus(before, items, watch ? 2 : 1));
    EXPECT_EQ(SentWithContext("dailyquest_ads"), doubled);
    ExpectTheGameAnswers();
    Tap("HomeButton", 0.5f);
    PressKey('d');  // the next day's quest
  }
}

TEST_F(RewardFlowsTest, TheBonusMetersPayoutDoublesByWatchingAndGivenUpCollectsOnce) {
  Tap("WordStackButton", 4);
  ASSERT_NE(Stack(), nullptr);
  const int32_t paid = services->config->ConfigDataModel().BONUS_WORD_CONFIG.RewardQuantity;
  std::vector<std::string> found;
  for (const bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "given up, then collected");
    const auto before = Holdings();
    PopupBonusWordViewModel* bonus = PayTheBonusMeterByADrag(found);
    ASSERT_NE(bonus, nullptr) << "the payout opened no popup";
    EXPECT_EQ(Holdings(), Plus(before, {RewardItemModel(CommodityType::COIN, paid)}));  // paid before the popup
    host.StepSeconds(5.5f);

    Tap("BonusWordWatchButton", 0.1f);
    WatchTheAdvertisement(watch);
    if (!watch) {
      ExpectTheCancelToast();
      Tap("BonusWordCollectButton", 0.1f);
    }
    host.StepSeconds(3.5f);
    EXPECT_EQ(Bonus(), nullptr);
    EXPECT_EQ(Holdings(), Plus(before, {RewardItemModel(CommodityType::COIN, paid)}, watch ? 2 : 1));
    EXPECT_EQ(SentWithContext("bonus_word"), found.size());
    EXPECT_EQ(SentWithContext("dailyquest_ads"), 1u);
    ExpectTheGameAnswers();
  }
}

// Every way a watch can end without its reward, against every offer that doubles or pays by watching: the
// base reward is still collected (or the offer stays, for the energy offer that has nothing else), once, with
// nothing doubled and nothing left over the game.
enum class Cancel { CloseBeforeTheEnd, BackDuringTheAdvertisement, BackOnTheOverlay, FailureToShow };
enum class Offer { DailyGift, DailyQuest, BonusMeter, LevelEnd, EnergyOffer };
const char* const kOfferNames[] = {"DailyGift", "DailyQuest", "BonusMeter", "LevelEnd", "EnergyOffer"};

// Each offer reached as a player reaches it, with what it shows and pays.
class RewardOfferTest : public RewardFlowsTest {
 protected:
  struct Reached {
    std::string holder, watch, collect;  // the offer's node and buttons (no collect: the energy offer)
    std::vector<RewardItemModel> base;   // credited when the offer came; a collect adds nothing more
    const char* doubled = "";            // the transaction of the reward given up
  };
  std::optional<Reached> Reach(Offer offer) {
    switch (offer) {
      case Offer::DailyGift: {
        EXPECT_EQ(services->account->MoveToLevel(10), StoreResult::OK);
        RoundTripHome();
        if (Gift() == nullptr) return std::nullopt;
        Reached reached{"PopupDailyGiftTemplate", "WatchButton", "CollectButton", Gift()->rewards, "dailygift_ads"};
        host.StepSeconds(12);
        return reached;
      }
      case Offer::DailyQuest: {
        EXPECT_EQ(services->account->MoveToLevel(9), StoreResult::OK);
        PopupDailyQuestViewModel* quest = ClaimTheDaysQuest();
        if (quest == nullptr) return std::nullopt;
        Reached reached{"PopupDailyQuestTemplate", "DailyQuestWatchButton", "DailyQuestCollectButton", quest->rewards,
                        "dailyquest_ads"};
        host.StepSeconds(5.5f);
        return reached;
      }
      case Offer::BonusMeter: {
        Tap("WordStackButton", 4);
        std::vector<std::string> found;
        if (Stack() == nullptr || PayTheBonusMeterByADrag(found) == nullptr) return std::nullopt;
        const int32_t paid = services->config->ConfigDataModel().BONUS_WORD_CONFIG.RewardQuantity;
        host.StepSeconds(5.5f);
        // The bonus meter's advertisement shares the quest's placement and transaction.
        return Reached{"PopupBonusWordTemplate",
                       "BonusWordWatchButton",
                       "BonusWordCollectButton",
                       {RewardItemModel(CommodityType::COIN, paid)},
                       "dailyquest_ads"};
      }
      case Offer::LevelEnd: {
        LevelEndViewModel* end = WinChapterOne();
        if (end == nullptr || end->rewards.empty()) return std::nullopt;
        return Reached{"LevelEndScreen", "LevelEndWatchButton", "CollectButton", end->rewards, "episode_ads"};
      }
      case Offer::EnergyOffer:
        Tap("EnergyBar", 0.5f);
        if (Popups().GetOpeningPopup(PopupType::POPUP_REWARD_ADS) == nullptr) return std::nullopt;
        return Reached{"PopupRewardAdsTemplate", "WatchButton", "", {}, "ads_energy"};
    }
    return std::nullopt;
  }
  // What a watch to the end pays: the base once more, or the energy offer's energy.
  std::vector<RewardItemModel> WatchPays(Offer offer, const Reached& reached) {
    if (offer != Offer::EnergyOffer) return reached.base;
    return {RewardItemModel(CommodityType::ENERGY, services->config->ConfigDataModel().REWARD_ADS_ENERGY)};
  }
};

class CancelledWatchTest : public RewardOfferTest, public ::testing::WithParamInterface<std::tuple<Cancel, Offer>> {
 protected:
  // The watch is asked for by its button and ended the given way; the cancel is told by a toast.
  void WatchAndCancel(Cancel cancel, const Reached& offer) {
    // Kept to the end of the case: an advertisement that never came must not come now.
    if (cancel == Cancel::BackOnTheOverlay) Network().Settings().openSeconds = -1;
    if (cancel == Cancel::FailureToShow) Network().Settings().showFailureRate = 1;
    Tap(offer.holder, offer.watch, 0.0f);
    host.StepFrames(2);
    switch (cancel) {
      case Cancel::CloseBeforeTheEnd:
        WatchTheAdvertisement(false);
        break;
      case Cancel::BackDuringTheAdvertisement:
        ASSERT_TRUE(AdvertisementOnScreen()) << "no rewarded advertisement came";
        host.StepSeconds(1);
        Back();
        EXPECT_FALSE(Network().ShowingAd().has_value()) << "the back key left the advertisement up";
        break;
      case Cancel::BackOnTheOverlay:
        ASSERT_TRUE(LoadingViewModel::Instance()->IsShown()) << "no loading overlay while the advertisement opens";
        host.StepSeconds(1);
        Back();
        break;
      case Cancel::FailureToShow:
        break;
    }
    host.StepSeconds(3.2f);  // a late reward's wait is over
    EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR)) << "the cancel went untold";
    ExpectNothingOver();
  }
};

TEST_P(CancelledWatchTest, LeavesTheBaseRewardToCollectOnceAndNothingDoubled) {
  const auto [cancel, offer] = GetParam();
  const auto before = Holdings();
  const std::optional<Reached> reached = Reach(offer);
  ASSERT_TRUE(reached.has_value()) << "the offer was not reached";
  const auto credited = Holdings();
  if (offer != Offer::LevelEnd) {
    EXPECT_EQ(credited, Plus(before, reached->base));
  }
  WatchAndCancel(cancel, *reached);
  EXPECT_EQ(Holdings(), credited);
  if (offer == Offer::EnergyOffer) {
    // Nothing else to take: the offer stays, and its close answers.
    ASSERT_NE(Popups().GetOpeningPopup(PopupType::POPUP_REWARD_ADS), nullptr);
    Tap("PopupRewardAdsTemplate", "CloseButton", 0.5f);
    EXPECT_FALSE(Popups().HasOpeningPopup());
  } else {
    Tap(reached->holder, reached->collect, 3.5f);
    if (offer == Offer::LevelEnd) {
      EXPECT_NE(Shown("LevelEndLevelButton", Node::Find("LevelEndScreen")), nullptr) << "collect led nowhere";
    } else {
      EXPECT_FALSE(Popups().HasOpeningPopup()) << "collect did not take the reward home";
    }
  }
  host.StepSeconds(3);
  EXPECT_EQ(Holdings(), credited);
  EXPECT_EQ(SentWithContext(reached->doubled), 0u);
  ExpectNothingOver();
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Cancel, Offer>>& param) {
  static const char* const kWays[] = {"CloseBeforeTheEnd", "BackDuringTheAdvertisement", "BackOnTheOverlay",
                                      "FailureToShow"};
  return std::string(kWays[static_cast<int>(std::get<0>(param.param))]) +
         kOfferNames[static_cast<int>(std::get<1>(param.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryWayEveryOffer, CancelledWatchTest,
                         ::testing::Combine(::testing::Values(Cancel::CloseBeforeTheEnd,
                                                              Cancel::BackDuringTheAdvertisement,
                                                              Cancel::BackOnTheOverlay, Cancel::FailureToShow),
                                            ::testing::Values(Offer::DailyGift, Offer::DailyQuest, Offer::BonusMeter,
                                                              Offer::LevelEnd, Offer::EnergyOffer)),
                         CaseName);

// The advertisement watched past its countdown and put away by the back key, as by its Close: the reward is
// paid once and the offer goes by itself (the choice's buttons fade as it does, which is no lock).
class WatchedThenBackTest : public RewardOfferTest, public ::testing::WithParamInterface<Offer> {};

TEST_P(WatchedThenBackTest, PaysTheWatchOnceAndTheOfferGoesByItself) {
  const Offer offer = GetParam();
  const std::optional<Reached> reached = Reach(offer);
  ASSERT_TRUE(reached.has_value()) << "the offer was not reached";
  const auto credited = Holdings();
  const std::vector<RewardItemModel> pays = WatchPays(offer, *reached);
  Tap(reached->holder, reached->watch, 0.0f);
  host.StepFrames(2);
  ASSERT_TRUE(AdvertisementOnScreen()) << "no rewarded advertisement came";
  host.StepSeconds(static_cast<float>(Network().Settings().showSeconds) + 0.5f);
  Back();
  EXPECT_FALSE(Network().ShowingAd().has_value()) << "the back key left the advertisement up";
  host.StepSeconds(3.5f);
  EXPECT_EQ(Holdings(), Plus(credited, pays));
  EXPECT_EQ(SentWithContext(reached->doubled), pays.size());
  if (offer == Offer::LevelEnd) {
    EXPECT_NE(Shown("LevelEndLevelButton", Node::Find("LevelEndScreen")), nullptr) << "no way on after the double";
  } else {
    EXPECT_FALSE(Popups().HasOpeningPopup()) << "the offer stayed after paying";
  }
  host.StepSeconds(3);
  EXPECT_EQ(Holdings(), Plus(credited, pays));
  ExpectNothingOver();
}

std::string OfferName(const ::testing::TestParamInfo<Offer>& param) {
  return kOfferNames[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryOffer, WatchedThenBackTest,
                         ::testing::Values(Offer::DailyGift, Offer::DailyQuest, Offer::BonusMeter, Offer::LevelEnd,
                                           Offer::EnergyOffer),
                         OfferName);

}  // namespace
}  // namespace wg::test
