// The player's own settings of how the game looks and moves, saved as a record of their own.
#pragma once

#include "engine/platform/json.h"

namespace wg {

struct PlayerSettingsModel {
  // Bursts, shakes and flying icons become short cross-fades.
  bool reduceMotion = false;
};
WG_JSON_RECORD(PlayerSettingsModel, reduceMotion)

}  // namespace wg
