// The analytics file shares the save's disk: whatever happens to its writes, the save is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "game/game_services.h"
#include "services/analytics/json_lines_analytics_sink.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

namespace fs = std::filesystem;

// Plays one short game per case with an analytics sink that cannot write, saves the account, then
// opens the same database in a second game and compares the coins. The first game lives in an
// inner block, so it and the store it owns are gone before the file is opened again. Every case
// has its own temporary folder and log capture, so neither files nor warnings carry over.
TEST(AnalyticsBesideSave, AnAnalyticsFileThatCannotBeWrittenNeverStopsASave) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<JsonLinesAnalyticsSink>(const fs::path& folder)> sink;
  };
  const Case cases[] = {
      {"nearly full disk",
       [](const fs::path& folder) {
         // The callback answers 4096 for any path, so the case needs no disk that is really full.
         return std::make_unique<JsonLinesAnalyticsSink>(folder / "analytics.jsonl", AnalyticsFileLimits{},
                                                         [](const fs::path&) { return std::uintmax_t{4096}; });
       }},
      // A folder where the file should be: every write fails.
      {"unwritable file",
       [](const fs::path& folder) {
         fs::create_directories(folder / "analytics.jsonl");
         return std::make_unique<JsonLinesAnalyticsSink>(folder / "analytics.jsonl");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    LogCapture log;
    const fs::path save = dir / "wordgame.db";
    // Declared outside the block because it is compared after the first game is gone.
    int coins = 0;
    {
      StoreOpening opening = SqliteKeyValueStore::OpenStore(save);
      ASSERT_TRUE(opening.store) << opening.message;
      std::string error;
      auto services = GameServices::Start(test::ShippedDataDir(), {Clock::Global(), Random::Engine()},
                                          std::move(opening.store), c.sink(dir.Path()), &error);
      ASSERT_TRUE(services) << error;
      services->inventory->AdjustCommodity(CommodityType::COIN, 25, "test", false);
      // Read back rather than assumed to be 25, so coins the new account already held are counted
      // too.
      coins = services->inventory->GetQuantity(CommodityType::COIN);
      EXPECT_EQ(services->account->Save(), StoreResult::OK);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Analytics:")) << "the dropped events are said once";
    // Asks for a regular file, not mere existence: in the second case a folder of this name is
    // there.
    EXPECT_FALSE(fs::is_regular_file(dir / "analytics.jsonl"));

    StoreOpening reopened = SqliteKeyValueStore::OpenStore(save);
    ASSERT_TRUE(reopened.store) << reopened.message;
    std::string error;
    auto services = GameServices::Start(test::ShippedDataDir(), {Clock::Global(), Random::Engine()},
                                        std::move(reopened.store), nullptr, &error);
    ASSERT_TRUE(services) << error;
    EXPECT_EQ(services->inventory->GetQuantity(CommodityType::COIN), coins) << "the save holds the coins";
  }
}

}  // namespace
}  // namespace wg
