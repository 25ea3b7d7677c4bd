// Configuration access for the word-search rules.
#include "wordsearch/model/game_play_config.h"

#include <cstdlib>

#include "core/game_config_manager.h"
#include "engine/platform/log.h"

namespace wg {

const ConfigDataModel& WordSearchConfig() {
  const GameConfigManager* manager = GameConfigManager::Instance();
  if (manager == nullptr) {
    // The game services create the configuration before any level: playing without one is a fault of the
    // program, and guessing defaults would hide it.
    Log::Error("The word-search rules were used before the game configuration was loaded");
    std::abort();
  }
  return manager->ConfigDataModel();
}

}  // namespace wg
