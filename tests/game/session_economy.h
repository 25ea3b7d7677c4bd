// Level sessions over a small economy on a memory store, for the tests of what a level pays and earns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/account_manager.h"
#include "account/inventory_manager.h"
#include "account/prize_box_manager.h"
#include "core/game_config_manager.h"
#include "engine/platform/memory_key_value_store.h"
#include "features/rules/daily_quest_manager.h"
#include "features/rules/rate_us_manager.h"
#include "game/game_flow.h"
#include "game/word_search_session.h"
#include "services/analytics/analytic_manager.h"
#include "services/analytics/recording_analytics_sink.h"
#include "tests/support/test_paths.h"
#include "tests/wordsearch/model/word_search_test_support.h"

namespace wg::test {

// Configuration, analytics, inventory, prize boxes, account, daily quests, rate-us and the game flow on one
// memory store, with a word-search level session over them: the levels' boosts and chests are paid here.
struct SessionEconomy {
  explicit SessionEconomy(int hints = 0, int clears = 0, int coins = 1000, const std::string& extraConfig = "") {
    config = GameConfigManager::FromJsonText(R"({"NEW_PLAYER_INVENTORY_LIST": [)"
                                             R"({"type": "ENERGY", "quantity": 5, "maxQuantity": 5},)"
                                             R"({"type": "BOOST_HINT", "quantity": )" +
                                             std::to_string(hints) +
                                             R"(},)"
                                             R"({"type": "BOOST_CLEAR", "quantity": )" +
                                             std::to_string(clears) +
                                             R"(},)"
                                             R"({"type": "BOOST_SHUFFLE", "quantity": 0},)"
                                             R"({"type": "COIN", "quantity": )" +
                                             std::to_string(coins) + R"(}])" + extraConfig + "}");
    analytics = std::make_unique<AnalyticManager>(sink, Clock::Global());
    inventory = std::make_unique<InventoryManager>(store, *config, *analytics, Clock::Global());
    prizeBoxes = std::make_unique<PrizeBoxManager>(
        std::vector<PrizeBoxDataModel>{{"ButterflyPrizeBox", {{CommodityType::COIN, 40, 40, 1}}}}, Random::Engine());
    account = std::make_unique<AccountManager>(store, *config, *inventory, *prizeBoxes, Clock::Global());
    inventory->Init(true);
    dailyQuests = std::make_unique<DailyQuestManager>(store, *config, *account, *inventory, *prizeBoxes,
                                                      Clock::Global(), Random::Engine());
    rateUs = std::make_unique<RateUsManager>(store, *config, *account, *analytics, Clock::Global());
    dictionary = std::make_unique<DictionaryManager>(Resources(ShippedDataDir()));
    generator = std::make_unique<PuzzleGeneratorManager>(*dictionary, *config, Random::Engine());
    flow =
        std::make_unique<GameFlow>(store, *config, *account, *inventory, *analytics, *dailyQuests, *rateUs, *generator);
    session = std::make_unique<WordSearchSession>(*flow, *account, store);
  }
  // Begins the level in the session, which then pays what it reports; the level stays owned by the session.
  BaseGamePlayModel& Begin(std::unique_ptr<BaseGamePlayModel> level) {
    session->Begin(std::move(level));
    return *session->Model();
  }

  [[nodiscard]] int Quantity(CommodityType type) const { return inventory->GetQuantity(type); }
  // The transaction context of every "item_spent" event, in order.
  [[nodiscard]] std::vector<std::string> SpentContexts() const {
    std::vector<std::string> contexts;
    for (const AnalyticsEvent& event : sink.Named("item_spent")) {
      if (const AnalyticsValue* value = event.Find("transaction_context")) {
        contexts.push_back(std::get<std::string>(*value));
      }
    }
    return contexts;
  }

  MemoryKeyValueStore store;
  RecordingAnalyticsSink sink;
  std::unique_ptr<GameConfigManager> config;
  std::unique_ptr<AnalyticManager> analytics;
  std::unique_ptr<InventoryManager> inventory;
  std::unique_ptr<PrizeBoxManager> prizeBoxes;
  std::unique_ptr<AccountManager> account;
  std::unique_ptr<DailyQuestManager> dailyQuests;
  std::unique_ptr<RateUsManager> rateUs;
  std::unique_ptr<DictionaryManager> dictionary;
  std::unique_ptr<PuzzleGeneratorManager> generator;
  std::unique_ptr<GameFlow> flow;
  std::unique_ptr<WordSearchSession> session;
};

}  // namespace wg::test
