// What the word-search rules read and draw from: the configuration the game services loaded and the game's
// random source, handed to each level by whoever makes it (a level without them is a fault).
#pragma once

#include "core/config_data_model.h"
#include "core/game_config_manager.h"
#include "engine/platform/random.h"

namespace wg {

struct WordSearchRules {
  const GameConfigManager* config = nullptr;
  RandomSource* random = nullptr;

  // Both abort when missing: guessing defaults would hide a level made without them.
  [[nodiscard]] const ConfigDataModel& Config() const;
  [[nodiscard]] RandomSource& Random() const;
};

}  // namespace wg
