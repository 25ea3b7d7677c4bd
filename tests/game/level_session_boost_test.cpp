// Whether a boost can be paid, asked of either game type's level session through its interface: the unlock
// level, the boosts held and the coins against the price give one answer, and a running level refuses a
// boost with that same answer and takes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "game/game_services.h"
#include "game/level_session.h"
#include "game/word_search_session.h"
#include "game/word_stack_session.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

class LevelSessionBoost : public ::testing::TestWithParam<GameType> {
 protected:
  void SetUp() override {
    Random::SeedAll(7);
    std::string error;
    services = GameServices::Start(test::ShippedDataDir(), {Clock::Global(), Random::Engine()},
                                   std::make_unique<MemoryKeyValueStore>(), nullptr, &error);
    ASSERT_TRUE(services) << error;
    if (GetParam() == GameType::WORD_SEARCH) {
      search = std::make_unique<WordSearchSession>(*services);
      session = search.get();
    } else {
      stack = std::make_unique<WordStackSession>(*services);
      session = stack.get();
    }
  }
  // The player's level of the session's game type.
  void SetLevel(int level) {
    const StoreResult moved = GetParam() == GameType::WORD_SEARCH ? services->account->MoveToLevel(level)
                                                                  : services->account->MoveToWordStackLevel(level);
    ASSERT_EQ(moved, StoreResult::OK);
  }
  void SetHeld(CommodityType type, int quantity) {
    InventoryManager& inventory = *services->inventory;
    inventory.AdjustCommodity(type, quantity - inventory.GetQuantity(type), "test", false);
  }
  std::map<CommodityType, int> Holdings() {
    std::map<CommodityType, int> held;
    for (const CommodityType type :
         {CommodityType::COIN, CommodityType::BOOST_HINT, CommodityType::BOOST_CLEAR, CommodityType::BOOST_SHUFFLE})
      held[type] = services->inventory->GetQuantity(type);
    return held;
  }
  // Begins the account's level of the session's game type.
  void StartLevel() {
    if (search) {
      ASSERT_EQ(search->Start(GameMode::TOTAL), StartRefusal::NONE);
      search->Model()->ResumeGame();
    } else {
      ASSERT_TRUE(stack->Start([](std::vector<WSPuzzleActionModel>&) {}));
    }
  }

  LogCapture log;
  std::unique_ptr<GameServices> services;
  std::unique_ptr<WordSearchSession> search;
  std::unique_ptr<WordStackSession> stack;
  ILevelSession* session = nullptr;
};

TEST_P(LevelSessionBoost, TheUnlockLevelTheBoostsHeldAndTheCoinsGiveOneAnswerWhichARunningLevelKeeps) {
  const ConfigDataModel& config = services->config->ConfigDataModel();
  const int hintAt = config.UNLOCK_BOOST_HINT, clearAt = config.UNLOCK_BOOST_CLEAR;
  ASSERT_LT(hintAt, clearAt);
  const auto HINT = CommodityType::BOOST_HINT, CLEAR = CommodityType::BOOST_CLEAR;
  const auto SHUFFLE = CommodityType::BOOST_SHUFFLE;
  struct Case {
    CommodityType boost;
    int level;
    int held;
    int coinsOverPrice;  // coins held, as the price plus this (never below 0 coins)
    UseBoostErrorCode expected;
  };
  const Case cases[] = {
      // Below the unlock level neither a held boost nor a fortune helps.
      {HINT, hintAt - 1, 3, 1000, UseBoostErrorCode::LOCKED},
      {CLEAR, clearAt - 1, 3, 1000, UseBoostErrorCode::LOCKED},
      // At the unlock level: a held one, or exactly the price, pays; a coin short does not.
      {HINT, hintAt, 1, -1000, UseBoostErrorCode::SUCCESS},
      {HINT, hintAt, 0, 0, UseBoostErrorCode::SUCCESS},
      {HINT, hintAt, 0, -1, UseBoostErrorCode::NOT_ENOUGH},
      {CLEAR, clearAt, 1, -1000, UseBoostErrorCode::SUCCESS},
      {CLEAR, clearAt, 0, 0, UseBoostErrorCode::SUCCESS},
      {CLEAR, clearAt, 0, -1, UseBoostErrorCode::NOT_ENOUGH},
      // The shuffle has no unlock level: only the means count.
      {SHUFFLE, 1, 1, -1000, UseBoostErrorCode::SUCCESS},
      {SHUFFLE, 1, 0, 0, UseBoostErrorCode::SUCCESS},
      {SHUFFLE, 1, 0, -1, UseBoostErrorCode::NOT_ENOUGH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.boost) + " at level " + std::to_string(c.level) + ", " + std::to_string(c.held) +
                 " held, price" + (c.coinsOverPrice >= 0 ? " + " : " - ") + std::to_string(std::abs(c.coinsOverPrice)));
    SetLevel(c.level);
    SetHeld(CommodityType::BOOST_HINT, 0);
    SetHeld(CommodityType::BOOST_CLEAR, 0);
    SetHeld(CommodityType::BOOST_SHUFFLE, 0);
    SetHeld(c.boost, c.held);
    SetHeld(CommodityType::COIN, std::max(0, config.BoostCost(c.boost) + c.coinsOverPrice));
    EXPECT_EQ(session->CanPayForBoost(c.boost), c.expected);
    // The lock the panel shows is the same rule, and the word-search game has no shuffle at all.
    const bool unlocked =
        c.expected != UseBoostErrorCode::LOCKED && !(GetParam() == GameType::WORD_SEARCH && c.boost == SHUFFLE);
    EXPECT_EQ(session->IsBoostUnlocked(c.boost), unlocked);
    if (c.expected == UseBoostErrorCode::SUCCESS) continue;
    // A running level refuses the boost with the same answer and takes nothing for it.
    StartLevel();
    const auto before = Holdings();
    EXPECT_EQ(session->UseBoost(c.boost), c.expected);
    EXPECT_EQ(Holdings(), before);
    session->Abandon();
  }
}

TEST_P(LevelSessionBoost, WithoutARunningLevelNoBoostIsUsedThoughItCouldBePaid) {
  SetLevel(services->config->ConfigDataModel().UNLOCK_BOOST_CLEAR);
  SetHeld(CommodityType::BOOST_HINT, 2);
  ASSERT_EQ(session->CanPayForBoost(CommodityType::BOOST_HINT), UseBoostErrorCode::SUCCESS);
  EXPECT_EQ(session->UseBoost(CommodityType::BOOST_HINT), UseBoostErrorCode::LOCKED);
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::BOOST_HINT), 2);
  EXPECT_FALSE(session->InProgress());
}

INSTANTIATE_TEST_SUITE_P(BothGameTypes, LevelSessionBoost,
                         ::testing::Values(GameType::WORD_SEARCH, GameType::WORD_STACK),
                         [](const ::testing::TestParamInfo<GameType>& param) { return EnumName(param.param); });

}  // namespace
}  // namespace wg
