// Access to what the word-search rules were handed.
#include "wordsearch/model/game_play_config.h"

#include <cstdlib>

#include "engine/platform/log.h"

namespace wg {

const ConfigDataModel& WordSearchRules::Config() const {
  if (config == nullptr) {
    // The game services create the configuration before any level: playing without one is a fault of the
    // program, and guessing defaults would hide it.
    Log::Error("The word-search rules were used before the game configuration was loaded");
    std::abort();
  }
  return config->ConfigDataModel();
}

RandomSource& WordSearchRules::Random() const {
  if (random == nullptr) {
    Log::Error("The word-search rules were used without a random source");
    std::abort();
  }
  return *random;
}

}  // namespace wg
