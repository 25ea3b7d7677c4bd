// `wordgame summary`: loads the shipped data and prints what it holds.
#include <iostream>

#include "app/app_options.h"
#include "core/dictionary_manager.h"
#include "core/game_config_manager.h"
#include "core/game_constants.h"
#include "core/localization_manager.h"
#include "engine/platform/resources.h"
#include "game/shipped_data_check.h"
#include "game/text_keys.h"
#include "wordsearch/model/level_data_model.h"

namespace wg::app {

// Checks the data folder, then loads its dictionary, configuration and level table and prints
// their sizes and some settings. The check comes first: each problem goes to standard error and
// any problem ends the run with status 1 before anything is printed on standard output. Everything
// is read through one local Resources, so all figures describe the same folder.
int RunSummary(const AppOptions& options) {
  const Resources resources(options.dataFolder);
  const auto problems = CheckShippedData(resources);
  for (const auto& p : problems) std::cerr << "wordgame: " << p.file << ": " << p.problem << "\n";
  if (!problems.empty()) return 1;

  GameConfigManager config(resources);
  DictionaryManager dictionary(resources);
  const auto levels = LoadLevelTable(resources);

  std::cout << "wordgame " << GameConstants::Version << "\n";
  std::cout << "data folder: " << resources.DataFolder().string() << "\n";
  std::cout << "words by length:";
  std::size_t total = 0;
  // Prints length:count pairs while adding up the counts, so 10 words of length 3 and 20 of length
  // 4 give "3:10 4:20 (30 words)".
  for (const auto& [length, words] : dictionary.WordsByLength()) {
    std::cout << " " << length << ":" << words.size();
    total += words.size();
  }
  std::cout << " (" << total << " words)\n";
  const auto& c = config.ConfigDataModel();
  std::cout << "configuration: boost prices hint " << c.BoostCost(CommodityType::BOOST_HINT) << ", clear "
            << c.BoostCost(CommodityType::BOOST_CLEAR) << ", shuffle " << c.BoostCost(CommodityType::BOOST_SHUFFLE)
            << " coins; hint unlocks at level " << c.UNLOCK_BOOST_HINT << ", clear at " << c.UNLOCK_BOOST_CLEAR
            << "; daily gift from level " << c.UNLOCK_DAILY_GIFT_LEVEL << "; " << c.NEW_PLAYER_INVENTORY_LIST->size()
            << " starting commodities; " << c.DAILY_QUEST_CONFIG->DAILY_QUEST_LIST.size()
            << " daily quests; time challenge from level " << c.TIME_CHALLENGE_CONFIG->unlockLevel << "\n";
  // A null table counts as 0 rows.
  std::cout << "level table: " << (levels ? levels->items.size() : 0) << " rows\n";
  // No text is looked up here; the line gives the size of the key list and is reached only when
  // the check above found no problem.
  std::cout << "texts: all " << RequiredLocalizationKeys().size() << " looked-up keys present\n";
  return 0;
}

}  // namespace wg::app
