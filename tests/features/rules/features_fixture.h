// The account and its managers over an in-memory store, with the daily-quest and rate-us managers on top.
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
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "features/rules/daily_quest_manager.h"
#include "features/rules/rate_us_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/analytics/recording_analytics_sink.h"

namespace wg::test {

constexpr int64_t kDay0 = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
constexpr int64_t kMinute = 60'000;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

// A quest configuration: unlock at level 5, quests from 08:00 to 08:00 the next day, the given list.
inline std::string QuestConfig(const std::string& list, const std::string& start = "08:00",
                               const std::string& end = "8:00:00", const std::string& extra = "") {
  // The texts are pasted in unescaped: the list must be a JSON array, and extra must be bare
  // top-level members such as "KEY": 5, since the comma before them is added here.
  return R"({
    "NEW_PLAYER_INVENTORY_LIST": [{"type": "COIN", "quantity": 200}, {"type": "BOOST_HINT", "quantity": 0}],
    "DAILY_QUEST_CONFIG": {"unlockLevel": 5, "prizeBoxId": "DailyQuestPrizeBox", "startTimestamp": ")" +
         start + R"(", "endTimestamp": ")" + end + R"(", "DAILY_QUEST_LIST": )" + list + "}" +
         (extra.empty() ? "" : ",\n" + extra) + "}";
}

// One quest of each kind a test names, open from level 1.
inline std::string OneQuest(const std::string& type, int quantity = 3) {
  return R"([{"type": ")" + type + R"(", "requireLevel": 1, "requireQuantity": )" + std::to_string(quantity) + "}]";
}

// Members are built in the order they are declared, and later ones hold references to earlier
// ones. Moving a manager above something it uses would hand it an unbuilt object. Destruction runs
// the other way round.
class Features {
 public:
  // A shared store must outlive this object. Passing the same one to a second Features acts as a
  // restart of the game.
  explicit Features(const std::string& config, int level = 5, KeyValueStore* sharedStore = nullptr)
      : store(sharedStore ? *sharedStore : ownStore),
        configManager(GameConfigManager::FromJsonText(config)),
        analytics(sink, Clock::Global()),
        prizeBoxes({{"DailyQuestPrizeBox", {{CommodityType::COIN, 40, 40, 1}}},
                    {"EpisodePrizeBox", {{CommodityType::COIN, 1, 1, 1}}}},
                   Random::Engine()),
        inventory(store, *configManager, analytics, Clock::Global()),
        account(store, *configManager, inventory, prizeBoxes, Clock::Global()),
        quests(store, *configManager, account, inventory, prizeBoxes, Clock::Global(), Random::Engine()),
        rateUs(store, *configManager, account, analytics, Clock::Global()) {
    // Runs once the quest and rate-us managers exist, so a test finds their saved records restored
    // as soon as construction ends.
    account.Load();
    // Skipped when the loaded account already stands at the level, so a restart over a shared
    // store keeps the saved position.
    if (account.Level() != level) account.MoveToLevel(level);
  }

  void WinWordSearch(GameMode mode) { quests.OnGameEnd(GameStatus::WIN, mode, GameType::WORD_SEARCH); }

  // Declared first so that it also catches what the other members log while being built, such as
  // warnings about a bad quest time.
  LogCapture log;
  MemoryKeyValueStore ownStore;
  KeyValueStore& store;
  // Dereferenced while the later members are built, so the text given must yield a manager.
  std::unique_ptr<GameConfigManager> configManager;
  RecordingAnalyticsSink sink;
  AnalyticManager analytics;
  PrizeBoxManager prizeBoxes;
  InventoryManager inventory;
  AccountManager account;
  DailyQuestManager quests;
  RateUsManager rateUs;
};

}  // namespace wg::test
