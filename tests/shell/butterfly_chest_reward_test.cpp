// The butterfly chest's items by finger at the first two butterfly levels (5 and 11): each shows its icon and
// amount over the board, then goes where it is kept: coins into the coin bar (counted when they land), a boost
// into its button when the player can use it there, and a locked one says it was added to the boosts rather
// than flying into a lock. Pictures at both sizes.
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "features/views/popup_daily_gift_view_model.h"
#include "tests/shell/reward_flight_fixture.h"
#include "tests/shell/shell_pictures.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/boost/boost_view_model.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "wordsearch/view/butterfly_progress_bar_view_model.h"

namespace wg::test {
namespace {

class ButterflyChestRewardTest : public RewardFlightFixture {
 protected:
  // The day's gift, which opens at home from level 10 on, taken as a player would.
  void TakeTheDailyGiftIfShown() {
    if (Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT) == nullptr) return;
    TapNode("SpinSkipArea");
    host.StepSeconds(6);
    TapNode("CollectButton");
    host.StepSeconds(2);
  }
  // Catches butterfly words by finger until the chest opens.
  void CatchTheChest() {
    for (int caught = 0; caught < 20; ++caught) {
      const BaseGamePlayModel* model = Level()->GamePlayModel();
      ASSERT_NE(model, nullptr);
      if (model->ButterflyBoxOpened()) return;
      const WordModel* butterfly = nullptr;
      for (const auto& word : model->PuzzleWords()) {
        if (word->IsButterflyWord()) butterfly = word.get();
      }
      ASSERT_NE(butterfly, nullptr);
      FindByFinger(*butterfly);
      host.StepSeconds(0.4f);
    }
    FAIL() << "the chest never opened";
  }
  static std::vector<CommodityRewardViewModel*> FlyingRewards() {
    std::vector<CommodityRewardViewModel*> icons;
    if (Node* layer = Node::Find("RewardLayer")) {
      for (const auto& child : layer->Children()) {
        if (auto* icon = child->GetComponent<CommodityRewardViewModel>()) icons.push_back(icon);
      }
    }
    return icons;
  }
  ScopedFixedClock clock{1'800'000'000'000};
};

TEST_F(ButterflyChestRewardTest, TheChestsItemShowsWhatAndHowManyAndGoesWhereItIsKept) {
  struct Case {
    const char* name;
    int level;
    CommodityType type;
    int quantity;
    bool toButton;  // false: kept, and the icon says so
  };
  const Case cases[] = {
      {"level5_coins", 5, CommodityType::COIN, 30, true},
      {"level5_clear_locked", 5, CommodityType::BOOST_CLEAR, 1, false},
      {"level11_shuffle_locked", 11, CommodityType::BOOST_SHUFFLE, 2, false},
      {"level11_hint", 11, CommodityType::BOOST_HINT, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSaved();
    Random::SeedAll(19);
    Launch();
    AnswerConsent(true);
    host.StepSeconds(3);
    ASSERT_EQ(services->account->MoveToLevel(c.level), StoreResult::OK);
    TakeTheDailyGiftIfShown();
    OnlyItem("ButterflyPrizeBox", c.type, c.quantity);
    PlayFromHome();
    ASSERT_NE(Level(), nullptr);
    ASSERT_EQ(Level()->GetGameMode(), GameMode::BUTTERFLY);
    const int held = services->inventory->GetQuantity(c.type);
    const int coinsShown = CoinBar().ShownCoins();
    CatchTheChest();
    EXPECT_EQ(services->inventory->GetQuantity(c.type), held + c.quantity);  // credited as it was earned
    // The bar fills to its end and the item comes out over the chest.
    std::vector<CommodityRewardViewModel*> icons;
    for (int frame = 0; frame < 180 && icons.empty(); ++frame) {
      host.StepFrames(1);
      icons = FlyingRewards();
    }
    ASSERT_EQ(icons.size(), 1u);
    CommodityRewardViewModel* icon = icons[0];
    EXPECT_EQ(icon->rewardItemModel.type, c.type);
    EXPECT_EQ(icon->quantityText->Text(), "x" + std::to_string(c.quantity));
    host.StepSeconds(0.9f);
    EXPECT_TRUE(icon->GetNode()->ActiveInHierarchy());
    EXPECT_GT(icon->canvasGroup->Alpha(), 0.9f);
    if (c.type == CommodityType::COIN) {
      EXPECT_EQ(CoinBar().ShownCoins(), coinsShown);  // not before it lands
    }
    if (!c.toButton) {
      host.StepSeconds(1.0f);
      ASSERT_TRUE(icon->keptText->GetNode()->ActiveInHierarchy());
      EXPECT_EQ(icon->keptText->Text(), services->localization->GetLocalizedValue("Text_RewardKept"));
    }
    EXPECT_TRUE(SaveAtBothSizes(host, "butterfly_chest", c.name));
    EXPECT_EQ(ClippedLabels(host.Root()), std::vector<std::string>{});
    host.StepSeconds(3);
    EXPECT_TRUE(FlyingRewards().empty());  // gone where it goes
    if (c.type == CommodityType::COIN) {
      EXPECT_EQ(CoinBar().ShownCoins(), StoredCoins());
    }
    if (c.toButton && c.type != CommodityType::COIN) {
      BoostItemViewModel* button = GameScreenViewModel::Instance()->BoostPanel()->GetBoostViewMode(c.type);
      ASSERT_NE(button, nullptr);
      EXPECT_FALSE(button->IsLocked());
      EXPECT_EQ(button->boostQuantityText->Text(), std::to_string(held + c.quantity));
    }
  }
}

}  // namespace
}  // namespace wg::test
