// A small economy for tests: a configuration, a store, a recording analytics sink and the managers over them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/account_manager.h"
#include "account/inventory_manager.h"
#include "account/prize_box_manager.h"
#include "core/game_config_manager.h"
#include "engine/platform/clock.h"
#include "engine/platform/memory_key_value_store.h"
#include "services/analytics/analytic_manager.h"
#include "services/analytics/recording_analytics_sink.h"

namespace wg::test {

constexpr int64_t kDay0 = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
constexpr int64_t kEnergyPeriod = int64_t{30} * 60 * 1000;

// Energy 5 of 5 recharging every 30 minutes, hints 3, clears 2, shuffles 2, coins 200.
inline std::string EconomyConfig(const std::string& extra = "") {
  return R"({
    "NEW_PLAYER_INVENTORY_LIST": [
      {"type": "ENERGY", "quantity": 5, "maxQuantity": 5, "isRechargeable": true, "rechargeTimeForOneItemMilli": 1800000},
      {"type": "BOOST_HINT", "quantity": 3},
      {"type": "BOOST_CLEAR", "quantity": 2},
      {"type": "BOOST_SHUFFLE", "quantity": 2},
      {"type": "COIN", "quantity": 200}
    ])" + (extra.empty() ? "" : ",\n" + extra) +
         "}";
}

// One fixed entry per box, so rewards are known in advance.
inline std::vector<PrizeBoxDataModel> FixedBoxes() {
  return {
      {"EpisodePrizeBox", {{CommodityType::COIN, 100, 100, 1}}},
      {"ButterflyPrizeBox", {{CommodityType::BOOST_HINT, 1, 1, 1}}},
      {"DailyGiftPrizeBox", {{CommodityType::BOOST_CLEAR, 2, 2, 1}}},
  };
}

// The managers in the order the main scene creates them; Start() runs the account's loading.
class Economy {
 public:
  explicit Economy(KeyValueStore& store, const std::string& config = EconomyConfig())
      : configManager(GameConfigManager::FromJsonText(config)),
        analytics(sink, Clock::Global()),
        prizeBoxes(FixedBoxes(), Random::Engine()),
        inventory(store, *configManager, analytics, Clock::Global()),
        account(store, *configManager, inventory, prizeBoxes, Clock::Global()) {}

  AccountManager& Start() {
    account.Load();
    return account;
  }
  // Item events of one context, in order.
  [[nodiscard]] std::vector<AnalyticsEvent> ItemEvents(const std::string& context) const {
    std::vector<AnalyticsEvent> found;
    for (const auto& event : sink.events) {
      const AnalyticsValue* value = event.Find("transaction_context");
      if (value && std::get<std::string>(*value) == context) found.push_back(event);
    }
    return found;
  }

  std::unique_ptr<GameConfigManager> configManager;
  RecordingAnalyticsSink sink;
  AnalyticManager analytics;
  PrizeBoxManager prizeBoxes;
  InventoryManager inventory;
  AccountManager account;
};

}  // namespace wg::test
