// The coin bar shows a reward only when its icon lands, rolling up to the stored amount, while the credit is
// stored at once: the wheel's gift, a quest's chest, a doubled chapter chest (its coins to the coin bar), and a
// level end left mid-flight, which still ends with the right amount. All by finger through the real scene.
#include <algorithm>

#include "engine/platform/clock.h"
#include "features/views/popup_daily_gift_view_model.h"
#include "tests/shell/daily_quest_fixture.h"
#include "tests/shell/reward_flight_fixture.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {
namespace {

constexpr int64_t kStart = 1'800'000'000'000;
constexpr float kRoll = ShownCount::ROLL_SECONDS;

class RewardBarsTest : public RewardFlightFixture {
 protected:
  void SetUp() override {
    RewardFlightFixture::SetUp();
    LaunchPastConsent();
  }
  // The first four levels won by finger: the fourth completes chapter 1 and opens the chest.
  LevelEndViewModel* WinChapterOne() {
    PlayToTheFourthLevel();
    if (HasFatalFailure()) return nullptr;
    FindAllButLast();
    before = StoredCoins();
    FindTheLastWord();
    for (int frame = 0; frame < 600 && LevelEnd() == nullptr; ++frame) {
      host.StepFrames(1);
      EXPECT_EQ(CoinBar().ShownCoins(), before) << "frame " << frame << " of the level's exit";
    }
    return LevelEnd();
  }
  ScopedFixedClock clock{kStart};
  int before = 0;
};

TEST_F(RewardBarsTest, TheWheelsCoinsShowInTheBarOnlyOnceTheyLandAndThenRollUp) {
  ASSERT_EQ(services->account->MoveToLevel(10), StoreResult::OK);  // the gift's unlock level
  OnlyItem("DailyGiftPrizeBox", CommodityType::COIN, 200);
  PlayFromHome();
  const int coins = StoredCoins();
  TapNode("HomeButton");  // home again: the day's gift opens its wheel
  host.StepSeconds(0.2f);
  auto* gift = dynamic_cast<PopupDailyGiftViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT));
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(StoredCoins(), coins + 200);  // credited (and saved) as it opened
  EXPECT_EQ(CoinBar().ShownCoins(), coins);
  for (int shown : TraceCoins(1.5f)) EXPECT_EQ(shown, coins);  // the wheel starts to turn
  ASSERT_TRUE(gift->IsSpinning());
  TapNode("SpinSkipArea");  // a tap lands it
  ASSERT_TRUE(gift->HasLanded());
  for (int shown : TraceCoins(5.5f)) EXPECT_EQ(shown, coins);  // out of the wedge, to the centre, the choice
  ASSERT_TRUE(gift->collectButton->GetNode()->ActiveSelf());
  TapNode("CollectButton");
  for (int shown : TraceCoins(0.95f)) EXPECT_EQ(shown, coins);  // on its way to the bar
  const std::vector<int> landing = TraceCoins(0.1f + kRoll + 0.1f);
  EXPECT_EQ(landing.back(), coins + 200);
  EXPECT_TRUE(RollsUp(landing));
  EXPECT_EQ(CoinBar().goldText->Text(), WordSearch::Utils::FormatNumber(coins + 200));
}

TEST_F(RewardBarsTest, AChapterChestDoubledByAnAdvertisementFliesItsCoinsToTheCoinBarWhichCountsThemOnLanding) {
  OnlyItem("EpisodePrizeBox", CommodityType::COIN, 150);
  LevelEndViewModel* end = WinChapterOne();
  ASSERT_NE(end, nullptr);
  ASSERT_EQ(end->rewards.size(), 1u);
  EXPECT_EQ(StoredCoins(), before + 150);
  // The chest opens, the coins come out and wait in the middle with the offer.
  for (int shown : TraceCoins(6.5f)) EXPECT_EQ(shown, before);
  ASSERT_TRUE(end->watchButton->GetNode()->ActiveSelf());
  TapNode("LevelEndWatchButton");
  CloseTheAdvertisement();
  EXPECT_EQ(StoredCoins(), before + 300);  // the second helping, stored at once
  // The label doubles, then the icon flies to the coin bar (not the energy bar) and lands 2.5 s after.
  const int energy = TopBarViewModel::Instance()->energyBarViewModel->ShownEnergy();
  for (int shown : TraceCoins(2.4f)) EXPECT_EQ(shown, before);
  const std::vector<int> landing = TraceCoins(0.2f + kRoll + 0.1f);
  EXPECT_EQ(landing.back(), before + 300);
  EXPECT_TRUE(RollsUp(landing));
  EXPECT_EQ(TopBarViewModel::Instance()->energyBarViewModel->ShownEnergy(), energy);
}

TEST_F(RewardBarsTest, LeavingTheLevelEndWhileItsCoinsAreInTheAirStillEndsWithTheStoredAmount) {
  OnlyItem("EpisodePrizeBox", CommodityType::COIN, 150);
  LevelEndViewModel* end = WinChapterOne();
  ASSERT_NE(end, nullptr);
  host.StepSeconds(6.5f);
  ASSERT_TRUE(end->collectButton->GetNode()->ActiveSelf());
  TapNode("CollectButton");
  for (int shown : TraceCoins(0.4f)) EXPECT_EQ(shown, before);
  TapNode("HomeButton");  // the level end goes with its icon half-way
  EXPECT_EQ(LevelEnd(), nullptr);
  const std::vector<int> after = TraceCoins(kRoll + 0.2f);
  EXPECT_EQ(after.back(), before + 150);
  EXPECT_EQ(StoredCoins(), before + 150);
  // And a run started from what was saved shows the same.
  Quit();
  Launch();
  host.StepSeconds(1);
  EXPECT_EQ(StoredCoins(), before + 150);
  EXPECT_EQ(CoinBar().ShownCoins(), before + 150);
}

TEST_F(RewardBarsTest, AWordStackChapterPaidAtItsLastWordShowsInTheBarOnlyAfterTheBoardsWinAndTheLanding) {
  OnlyItem("EpisodePrizeBox", CommodityType::COIN, 150);
  auto game = [] { return GameScreenViewModel::Instance() ? GameScreenViewModel::Instance()->WordStack() : nullptr; };
  TapNode("WordStackButton");
  bool paid = false;
  for (int level = 0; level < 12 && !paid; ++level) {
    for (int frame = 0; frame < 400; ++frame) {
      host.Step();
      if (game() && game()->Board() &&
          game()->Board()->State() == WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE && !game()->LevelEnded())
        break;
    }
    ASSERT_NE(game(), nullptr);
    const int coins = StoredCoins();
    const int shown = CoinBar().ShownCoins();
    for (int word = 0; word < 20 && !game()->LevelEnded() && StoredCoins() == coins; ++word) {
      const auto info = game()->Manager()->LetterBoardManager().CheatSolveOneWord();
      ASSERT_TRUE(info.has_value());
      WSLetterTileViewModel* first = game()->Board()->Tile(info->Positions.front().x, info->Positions.front().y);
      WSLetterTileViewModel* last = game()->Board()->Tile(info->Positions.back().x, info->Positions.back().y);
      ASSERT_TRUE(first && last);
      Drag(first->GetNode()->LayoutPosition(), last->GetNode()->LayoutPosition());
      for (int frame = 0; frame < 120; ++frame) {
        host.StepFrames(1);
        if (StoredCoins() != coins) {
          EXPECT_EQ(CoinBar().ShownCoins(), shown) << "the chapter is paid: frame " << frame;
        }
      }
    }
    paid = StoredCoins() == coins + 150;
    for (int frame = 0; frame < 600 && LevelEnd() == nullptr; ++frame) {
      host.StepFrames(1);
      if (paid) {
        EXPECT_EQ(CoinBar().ShownCoins(), shown) << "the win's animation and the exit: frame " << frame;
      }
    }
    ASSERT_NE(LevelEnd(), nullptr);
    if (!paid) {
      host.StepSeconds(2);
      TapNode("LevelEndWordStackButton");
      continue;
    }
    for (int value : TraceCoins(6.5f)) EXPECT_EQ(value, shown);
    ASSERT_TRUE(LevelEnd()->collectButton->GetNode()->ActiveSelf());
    TapNode("CollectButton");
    for (int value : TraceCoins(0.95f)) EXPECT_EQ(value, shown);
    const std::vector<int> landing = TraceCoins(0.1f + kRoll + 0.1f);
    EXPECT_EQ(landing.back(), coins + 150);
    EXPECT_TRUE(RollsUp(landing));
  }
  EXPECT_TRUE(paid) << "no chapter was completed";
}

TEST_F(RewardBarsTest, TheBoostPanelsCoinAdvertisementsCoinsShowOnlyWhenTheyLand) {
  PlayFromHome();
  host.StepSeconds(1);
  const int coins = StoredCoins();
  TapNode("RewardAdsCoin");
  CloseTheAdvertisement();
  const int reward = services->config->ConfigDataModel().REWARD_ADS_COIN;
  EXPECT_EQ(StoredCoins(), coins + reward);
  for (int value : TraceCoins(1.4f)) EXPECT_EQ(value, coins);  // up from the button, then to the bar
  const std::vector<int> landing = TraceCoins(0.2f + kRoll + 0.2f);
  EXPECT_EQ(landing.back(), coins + reward);
  EXPECT_TRUE(RollsUp(landing));
}

class QuestRewardBarsTest : public DailyQuestShellTest {};

TEST_F(QuestRewardBarsTest, AQuestsCoinsShowInTheBarOnlyOnceCollectHasFlownThemThere) {
  LaunchWith(Quest(DailyQuestType::WIN_ALL_LEVEL, 3, DailyQuestStatus::COMPLETED, kNow));
  auto& box = const_cast<PrizeBoxModel&>(*services->prizeBoxes->GetBox("DailyQuestPrizeBox"));
  for (size_t i = 0; i < box.data.items.size(); ++i) box.data.items[i].weight = i == 0 ? 1 : 0;
  box.data.items[0] = {CommodityType::COIN, 120, 120, 1};
  EnterLevel(GameType::WORD_SEARCH);
  GoldBarViewModel& bar = *TopBarViewModel::Instance()->GoldViewModel;
  const int coins = services->inventory->GetQuantity(CommodityType::COIN);
  TapNode(DailyQuestButtonViewModel::kNodeName);
  host.StepFrames(1);
  ASSERT_NE(Popup(), nullptr);
  ASSERT_TRUE(Popup()->IsClaiming());
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::COIN), coins + 120);
  for (int frame = 0; frame < 6 * 60; ++frame) {  // the chest opens, the coins wait with the choice
    host.StepFrames(1);
    ASSERT_EQ(bar.ShownCoins(), coins) << "frame " << frame;
  }
  ASSERT_TRUE(Popup()->collectButton->GetNode()->ActiveSelf());
  TapNode("DailyQuestCollectButton");
  std::vector<int> shown;
  for (int frame = 0; frame < 90; ++frame) {
    host.StepFrames(1);
    shown.push_back(bar.ShownCoins());
  }
  // Nothing before the landing (one second), then up to the stored amount.
  EXPECT_TRUE(std::all_of(shown.begin(), shown.begin() + 57, [coins](int value) { return value == coins; }));
  EXPECT_EQ(shown.back(), coins + 120);
  EXPECT_TRUE(RollsUp({shown.begin() + 55, shown.end()}));
}

}  // namespace
}  // namespace wg::test
