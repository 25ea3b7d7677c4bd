// The player's own settings of how the game looks and moves, saved as a record of their own.
#pragma once

#include "engine/platform/json.h"

namespace wg {

// The theme the player picked; until they pick one the game follows the system's scheme.
enum class ThemeChoice { NOT_CHOSEN, LIGHT, DARK };

struct PlayerSettingsModel {
  // Bursts, shakes and flying icons become short cross-fades.
  bool reduceMotion = false;
  ThemeChoice theme = ThemeChoice::NOT_CHOSEN;
};

// "theme" is written only once chosen ("light" or "dark"); a record without it, or with any other value, reads as
// not chosen, so an old or damaged choice never costs the rest of the record.
void to_json(Json& json, const PlayerSettingsModel& model);
void from_json(const Json& json, PlayerSettingsModel& model);

}  // namespace wg
