// wordgame: the command line of the game.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "core/dictionary_manager.h"
#include "core/game_config_manager.h"
#include "core/game_constants.h"
#include "core/localization_manager.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"
#include "shell/rules/shipped_data_check.h"
#include "shell/rules/text_keys.h"
#include "wordsearch/model/level_data_model.h"

namespace {

struct CommonOptions {
  std::string dataFolder;
  std::string store;
  int64_t seed = -1;
};

// Stops start-up with one clear line per broken file.
bool CheckData(const wg::Resources& resources) {
  const auto problems = wg::CheckShippedData(resources);
  for (const auto& p : problems) std::cerr << "wordgame: " << p.file << ": " << p.problem << "\n";
  return problems.empty();
}

int PrintSummary(const wg::Resources& resources) {
  if (!CheckData(resources)) return 1;
  wg::GameConfigManager config(resources);
  wg::DictionaryManager dictionary(resources);
  wg::LocalizationManager texts(resources);
  texts.LoadLocalizedText(wg::LocalizationManager::kEnglishTable);
  const auto levels = wg::LoadLevelTable(resources);

  std::cout << "wordgame " << wg::GameConstants::Version << "\n";
  std::cout << "data folder: " << resources.DataFolder().string() << "\n";
  std::cout << "words by length:";
  std::size_t total = 0;
  for (const auto& [length, words] : dictionary.wordsByLength()) {
    std::cout << " " << length << ":" << words.size();
    total += words.size();
  }
  std::cout << " (" << total << " words)\n";
  const auto& c = config.ConfigDataModel();
  std::cout << "configuration: boost prices hint " << c.BoostCost(wg::CommodityType::BOOST_HINT) << ", clear "
            << c.BoostCost(wg::CommodityType::BOOST_CLEAR) << ", shuffle "
            << c.BoostCost(wg::CommodityType::BOOST_SHUFFLE) << " coins; unlock hint at " << c.UNLOCK_BOOST_HINT
            << ", clear at " << c.UNLOCK_BOOST_CLEAR << "; daily gift from level " << c.UNLOCK_DAILY_GIFT_LEVEL
            << "; " << c.NEW_PLAYER_INVENTORY_LIST->size() << " starting commodities; "
            << c.DAILY_QUEST_CONFIG->DAILY_QUEST_LIST.size() << " daily quests; time challenge from level "
            << c.TIME_CHALLENGE_CONFIG->unlockLevel << "\n";
  std::cout << "level table: " << (levels ? levels->items.size() : 0) << " rows\n";
  std::cout << "texts: " << wg::RequiredLocalizationKeys().size() << " keys checked\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"wordgame: a word puzzle game (word search and word stack)"};
  CommonOptions options;
  app.add_option("--data", options.dataFolder, "data folder (default: data/ next to the program or the source tree)");
  app.add_option("--store", options.store, "save file (SQLite)");
  app.add_option("--seed", options.seed, "seed every random source (unseeded by default)");
  CLI11_PARSE(app, argc, argv);

  if (options.seed >= 0) wg::Random::SeedAll(static_cast<uint64_t>(options.seed));
  const std::filesystem::path data =
      options.dataFolder.empty() ? wg::Resources::DefaultDataFolder(argv[0]) : std::filesystem::path(options.dataFolder);
  wg::Resources::SetGlobal(data);
  return PrintSummary(wg::Resources::Global());
}
