// Configuration access for the word-search rules.
#include "wordsearch/model/game_play_config.h"

#include "core/game_config_manager.h"

namespace wg {

const ConfigDataModel& WordSearchConfig() {
  if (const GameConfigManager* manager = GameConfigManager::Instance()) return manager->ConfigDataModel();
  static const ConfigDataModel defaults;
  return defaults;
}

}  // namespace wg
