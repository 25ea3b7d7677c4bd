// Inventory: new and existing players, saving under "in", credit and debit with events and analytics.
#include "account/inventory_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/account/economy_fixture.h"

namespace wg {
namespace {

using C = CommodityType;
using test::kDay0;
using test::kEnergyPeriod;

// Runs an InventoryManager over an in-memory store with the clock fixed at day 0. The fixture
// builds the economy but does not load the account, so each test calls Init itself: true starts
// from the configuration, false reads the record under "in". AdjustCommodity then changes
// quantities, raises OnCommodityChange and reports to the recording sink, while Save puts the
// items back under "in". Tests check that record as JSON through SavedItems, or through a second
// manager from Reloaded, which sees just what was in the store when it was built.
class InventoryTest : public ::testing::Test {
 protected:
  InventoryTest() : clock(kDay0) {}

  // A second inventory over the same store, as after a restart.
  std::unique_ptr<InventoryManager> Reloaded(bool isNewPlayer = false) {
    // Shares the store, configuration and analytics with the first manager but none of its
    // quantities, so a test has to call Save, or write "in" itself, before it reloads.
    auto reloaded =
        std::make_unique<InventoryManager>(store, *economy.configManager, economy.analytics, Clock::Global());
    reloaded->Init(isNewPlayer);
    return reloaded;
  }
  // An absent key or a text that does not parse to an object falls back to an empty object, so a
  // test fails at its check of the item count and not inside this helper.
  Json SavedItems() { return ParseJsonObject(store.GetTextOr("in", "{}")).value_or(Json::object())["items"]; }

  // Members are built in declaration order: the clock has to be fixed before the economy hands
  // Clock::Global() to its managers, and the store has to exist before the economy takes a
  // reference to it.
  ScopedFixedClock clock;
  MemoryKeyValueStore store;
  test::Economy economy{store};
  InventoryManager& inventory = economy.inventory;
};

TEST_F(InventoryTest, NewPlayerStartsFromTheConfigurationAndSavesInTypeOrder) {
  // Construction alone registers the instance; Init has not run yet.
  EXPECT_EQ(InventoryManager::Instance(), &inventory);
  inventory.Init(true);
  EXPECT_EQ(inventory.GetQuantity(C::ENERGY), 5);
  EXPECT_EQ(inventory.GetQuantity(C::BOOST_HINT), 3);
  EXPECT_EQ(inventory.GetQuantity(C::BOOST_CLEAR), 2);
  EXPECT_EQ(inventory.GetQuantity(C::BOOST_SHUFFLE), 2);
  EXPECT_EQ(inventory.GetQuantity(C::COIN), 200);

  LogCapture log;
  inventory.Save();
  // The log line carries the JSON text itself after a fixed prefix, and the prefix is matched
  // letter for letter.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "InventoryManave=Save== {\"items\":["));
  const Json items = SavedItems();
  ASSERT_EQ(items.size(), 5u);
  // Types are saved as numbers, from 0 for ENERGY to 4 for COIN, so the index of an item equals
  // its type here.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(items[i]["type"], i);
  EXPECT_EQ(items[0]["maxQuantity"], 5);
  EXPECT_EQ(items[0]["rechargeTimeForOneItemMilli"], kEnergyPeriod);
  EXPECT_EQ(store.WriteCount(), 0);  // the account's save writes to storage
}

TEST_F(InventoryTest, SavedInventoryComesBackWithItsCountdown) {
  inventory.Init(true);
  inventory.AdjustCommodity(C::ENERGY, -2, "play_level", false);
  inventory.AdjustCommodity(C::COIN, 55, "bonus_word", false);
  Clock::Global().Advance(10 * kMillisPerMinute);
  EXPECT_EQ(inventory.GetQuantity(C::ENERGY), 3);  // countdown started at the first read after spending
  inventory.Save();

  // The clock now stands at minute 45 and the countdown began at minute 10. Of the 35 minutes
  // between, 30 give one unit (3 + 1 = 4) and 5 count towards the next. Had the countdown begun
  // with the spending at minute 0, 15 minutes would be left instead of 25.
  Clock::Global().Advance(35 * kMillisPerMinute);
  auto reloaded = Reloaded();
  EXPECT_EQ(reloaded->GetQuantity(C::COIN), 255);
  // 35 minutes since the countdown began: one unit, 25 minutes to the next.
  EXPECT_EQ(reloaded->GetQuantity(C::ENERGY), 4);
  EXPECT_EQ(reloaded->GetCommodityModel(C::ENERGY)->rechargeTimeLeftMilli, 25 * kMillisPerMinute);
}

TEST_F(InventoryTest, ExistingPlayerGainsMissingTypesAndSkipsUnknownOnes) {
  // One known type with just a quantity, one unknown type, and ENERGY with limits that all differ
  // from the configuration. Hints, clears and shuffles are left out, so they have to come from the
  // configured start.
  store.SetText("in", R"({"items": [
      {"type": 4, "quantity": 999},
      {"type": 9, "quantity": 77},
      {"type": 0, "quantity": 1, "maxQuantity": 99, "isRechargeable": false, "rechargeTimeForOneItemMilli": 5}]})");
  LogCapture log;
  inventory.Init(false);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "type 9"));
  EXPECT_EQ(inventory.GetQuantity(C::COIN), 999);
  EXPECT_EQ(inventory.GetQuantity(C::BOOST_HINT), 3);  // not saved: the configured start
  EXPECT_EQ(inventory.GetQuantity(C::BOOST_SHUFFLE), 2);
  const CommodityModel* energy = inventory.GetCommodityModel(C::ENERGY);
  ASSERT_NE(energy, nullptr);
  EXPECT_EQ(energy->maxQuantity, 5);  // limits always from the configuration
  EXPECT_TRUE(energy->isRechargeable);
  EXPECT_EQ(energy->rechargeTimeForOneItemMilli, kEnergyPeriod);

  inventory.Save();
  const Json items = SavedItems();
  // Two saved items survive and three types are gained; type 9 is dropped and not written back.
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0]["type"], 4);  // saved order first, then the types gained
  EXPECT_EQ(items[1]["type"], 0);
}

// A missing record is no fault: even for an existing player, Init(false) falls back to the
// configured quantities.
TEST_F(InventoryTest, NoSavedInventoryStartsFromTheConfiguration) {
  inventory.Init(false);
  EXPECT_EQ(inventory.GetQuantity(C::COIN), 200);
  EXPECT_EQ(inventory.GetQuantity(C::ENERGY), 5);
}

TEST_F(InventoryTest, CorruptSavedInventoryIsKeptAsideAndStartsFresh) {
  // The plain name for the copy is already taken, so the new copy has to go to the next free
  // number and leave the older one as it was.
  store.SetText("in.corrupt", "an older corrupt copy");
  store.SetText("in", "{\"items\": [");
  LogCapture log;
  inventory.Init(false);
  EXPECT_EQ(store.GetTextOr("in.corrupt.2", ""), "{\"items\": [");
  EXPECT_EQ(store.GetTextOr("in.corrupt", ""), "an older corrupt copy");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"in\""));
  EXPECT_EQ(inventory.GetQuantity(C::COIN), 200);

  // Valid JSON that is not an object is corrupt too; wrong member types keep the fresh values.
  store.SetText("in", "[1, 2]");
  EXPECT_EQ(Reloaded()->GetQuantity(C::COIN), 200);
  // The names "in.corrupt" and "in.corrupt.2" are both in use by now, so this copy gets number 3.
  EXPECT_EQ(store.GetTextOr("in.corrupt.3", ""), "[1, 2]");
}

TEST_F(InventoryTest, AnItemOfTheWrongTypeOrOutOfRangeMakesTheInventoryCorrupt) {
  struct Case {
    const char* text;
    const char* member;
  };
  // Each text has one fault, and member is the path the error has to name. -2147483648 fits an
  // int32_t but is still refused, since quantities stop at -INT32_MAX. A second item of the same
  // type is refused at its own index, and the number 1 does not pass for a boolean.
  const Case cases[] = {
      {R"({"items": [{"type": 4, "quantity": "lots"}]})", "items[0].quantity"},
      {R"({"items": [{"type": 4, "quantity": 1e300}]})", "items[0].quantity"},
      {R"({"items": [{"type": 4, "quantity": -2147483648}]})", "items[0].quantity"},
      {R"({"items": [{"type": 4, "quantity": 10}, {"type": 4, "quantity": 999}]})", "items[1].type"},
      {R"({"items": [{"type": 0, "quantity": 1, "lastRechargeDateMilli": 1e300}]})", "items[0].lastRechargeDateMilli"},
      {R"({"items": [{"type": 0, "quantity": 1, "lastRechargeDateMilli": -500000000000000000}]})",
       "items[0].lastRechargeDateMilli"},
      {R"({"items": [{"type": 0, "quantity": 1, "isRechargeable": 1}]})", "items[0].isRechargeable"},
      {R"({"items": {"type": 4}})", "items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A store of its own for each case keeps the copy at "in.corrupt"; in a shared store later
    // copies would be numbered.
    MemoryKeyValueStore saved;
    saved.SetText("in", c.text);
    test::Economy again(saved);
    LogCapture log;
    again.inventory.Init(false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"in\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("\"") + c.member));
    EXPECT_EQ(saved.GetTextOr("in.corrupt", ""), c.text);
    // Nothing is salvaged from a corrupt record: in the duplicate case the first item, 10 coins,
    // is valid, yet the balance is 200.
    EXPECT_EQ(again.inventory.GetQuantity(C::COIN), 200);  // the configured start
    EXPECT_EQ(again.inventory.GetQuantity(C::ENERGY), 5);
  }
}

TEST_F(InventoryTest, AdjustRaisesTheChangeAndReportsSourceOrSink) {
  inventory.Init(true);
  struct Change {
    C type;
    int32_t quantityNow, previous;
    bool wait;
  };
  std::vector<Change> changes;
  auto subscription =
      inventory.OnCommodityChange.Subscribe([&](CommodityModel& commodity, int32_t previous, bool wait) {
        // The values are copied at the time of the event, because the model behind the reference
        // changes again with later adjustments.
        changes.push_back({commodity.type, commodity.StoredQuantity(), previous, wait});
      });
  // Empties the sink so that the event indexes below match the five adjustments, whatever was
  // recorded before.
  economy.sink.Clear();

  inventory.AdjustCommodity(C::COIN, -100, "use_shuffle", false);  // a hint paid with coins
  inventory.AdjustCommodity(C::BOOST_HINT, 4, "episode", true);
  inventory.AdjustCommodity(C::BOOST_SHUFFLE, 0, "use_shuffle", false);
  inventory.AdjustCommodity(C::BOOST_CLEAR, -5, "use_clear", false);  // no lower bound
  inventory.AdjustCommodity(C::ENERGY, 3, "ads_energy", false);       // no upper bound

  ASSERT_EQ(changes.size(), 5u);
  EXPECT_EQ(changes[0].quantityNow, 100);
  EXPECT_EQ(changes[0].previous, 200);
  EXPECT_TRUE(changes[1].wait);
  EXPECT_EQ(changes[3].quantityNow, -3);
  EXPECT_EQ(changes[4].quantityNow, 8);

  const auto& events = economy.sink.events;
  ASSERT_EQ(events.size(), 5u);
  // The sign of the change picks the event, and zero counts as spent. The amount has no sign and
  // the balance is the one after the change: clears go from 2 by -5 to -3, reported as 5 spent
  // with balance -3.
  const std::vector<std::tuple<std::string, std::string, int, int>> expected = {
      {"item_spent", "COIN", 100, 100},      {"item_acquired", "BOOST_HINT", 4, 7},
      {"item_spent", "BOOST_SHUFFLE", 0, 2}, {"item_spent", "BOOST_CLEAR", 5, -3},
      {"item_acquired", "ENERGY", 3, 8},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& [name, item, amount, balance] = expected[i];
    EXPECT_EQ(events[i].name, name) << i;
    EXPECT_EQ(std::get<std::string>(*events[i].Find("item_id")), item) << i;
    EXPECT_EQ(std::get<int32_t>(*events[i].Find("amount")), amount) << i;
    EXPECT_EQ(std::get<int32_t>(*events[i].Find("balance")), balance) << i;
  }
  EXPECT_EQ(std::get<std::string>(*events[0].Find("transaction_context")), "use_shuffle");
  EXPECT_EQ(inventory.GetQuantity(C::ENERGY), 8);  // above the cap: no recharge, no loss
}

TEST_F(InventoryTest, UnknownTypesAreIgnoredOrLogged) {
  // Before Init the inventory holds nothing.
  int changes = 0;
  auto subscription = inventory.OnCommodityChange.Subscribe([&](CommodityModel&, int32_t, bool) { ++changes; });
  LogCapture log;
  // Adjusting a type the inventory does not hold does nothing and is silent: no change event, no
  // analytics and no log line. Reading its quantity below gives 0 but logs an error, so the log
  // has to be checked for emptiness first.
  inventory.AdjustCommodity(C::COIN, 10, "episode", false);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(economy.sink.events.empty());
  EXPECT_EQ(log.Lines().size(), 0u);

  EXPECT_EQ(inventory.GetQuantity(C::COIN), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "InventoryManager GetQuantity error: COIN not exist!"));
  EXPECT_EQ(inventory.GetCommodityModel(C::COIN), nullptr);
}

TEST_F(InventoryTest, AdjustSaturatesInsteadOfWrapping) {
  inventory.Init(true);
  inventory.AdjustCommodity(C::COIN, INT32_MAX, "ads_coin", false);
  EXPECT_EQ(inventory.GetQuantity(C::COIN), INT32_MAX);
  // Down to the negation of the largest quantity, never to INT32_MIN, which a saved inventory may not hold.
  inventory.AdjustCommodity(C::COIN, INT32_MIN, "use_hint", false);
  // One debit from INT32_MAX gives about -1 and does not reach the limit. The second would pass
  // below INT32_MIN, so this is the one that shows the lower clamp.
  inventory.AdjustCommodity(C::COIN, INT32_MIN, "use_hint", false);
  EXPECT_EQ(inventory.GetQuantity(C::COIN), -INT32_MAX);
}

}  // namespace
}  // namespace wg
