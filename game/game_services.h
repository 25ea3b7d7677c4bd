// Every manager of the game that is not a view, created in start-up order over one store.
// The window game and the text harness both start the game through this class.
#pragma once

#include <memory>
#include <string>

#include "account/account_manager.h"
#include "account/inventory_manager.h"
#include "account/player_settings.h"
#include "account/prize_box_manager.h"
#include "core/dictionary_manager.h"
#include "core/game_config_manager.h"
#include "core/localization_manager.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/resources.h"
#include "features/rules/daily_quest_manager.h"
#include "features/rules/rate_us_manager.h"
#include "game/game_flow.h"
#include "services/ads/ad_network_manager.h"
#include "services/ads/my_ads_manager.h"
#include "services/ads/simulated_ad_network.h"
#include "services/analytics/analytic_manager.h"
#include "services/analytics/analytics_sink.h"
#include "wordsearch/model/puzzle_generator_manager.h"
#include "wordstack/model/ws_chapter_manager.h"

namespace wg {

// Where "now" and chance come from, handed to every manager that reads them: the process's clock and engine
// random source in the game and the harness (so the developer clock key, the harness's `clock` and `--seed`
// reach them), a test's own where it wants.
struct GameSources {
  Clock& clock;
  RandomSource& random;
};

class GameServices {
 public:
  // Checks the shipped data, then creates the managers and loads the account.
  // Null with the reasons (one line per broken file) when the data is unusable.
  static std::unique_ptr<GameServices> Start(const std::filesystem::path& dataFolder, GameSources sources,
                                             std::unique_ptr<KeyValueStore> store, std::unique_ptr<AnalyticsSink> sink,
                                             std::string* error);
  // The same, with the simulated advertising network's settings changed by
  // "key=value,…" text (the command line's --ads); an unusable text is an error. With `loadAccount` false
  // the player record is left for the caller's `account->Load()` (a test holding the record back). With a
  // `proofFile` (ChapterProofFile::Beside the save file) the word-stack chapters are played to a win only when
  // it holds no verdict for them yet.
  static std::unique_ptr<GameServices> Start(const std::filesystem::path& dataFolder, GameSources sources,
                                             std::unique_ptr<KeyValueStore> store, std::unique_ptr<AnalyticsSink> sink,
                                             const std::string& adOptions, std::string* error, bool loadAccount = true,
                                             const std::filesystem::path& proofFile = {});
  ~GameServices();
  // Per-frame work of the managers that have any (the advertising hand-over and timers).
  void Update(double deltaSeconds);
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  Resources resources;
  Clock& clock;
  RandomSource& random;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<AnalyticsSink> sink;
  std::unique_ptr<GameConfigManager> config;
  std::unique_ptr<DictionaryManager> dictionary;
  std::unique_ptr<PuzzleGeneratorManager> generator;
  std::unique_ptr<LocalizationManager> localization;
  std::unique_ptr<AnalyticManager> analytics;
  std::unique_ptr<InventoryManager> inventory;
  std::unique_ptr<PrizeBoxManager> prizeBoxes;
  std::unique_ptr<AccountManager> account;
  std::unique_ptr<DailyQuestManager> dailyQuests;
  std::unique_ptr<RateUsManager> rateUs;
  std::unique_ptr<PlayerSettings> settings;
  std::unique_ptr<AdNetwork> adNetwork;
  std::unique_ptr<AdNetworkManager> adAdapter;
  std::unique_ptr<MyAdsManager> ads;
  std::unique_ptr<WSChapterManager> chapters;
  std::unique_ptr<GameFlow> flow;

 private:
  GameServices(const std::filesystem::path& dataFolder, GameSources sources);
};

}  // namespace wg
