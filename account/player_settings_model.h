// The player's own settings of how the game looks and moves, saved as a record of their own.
#pragma once

#include <cstdint>

#include "core/game_types.h"
#include "engine/platform/json.h"

namespace wg {

// The theme the player picked; until they pick one the game follows the system's scheme.
enum class ThemeChoice { NOT_CHOSEN, LIGHT, DARK };

// The text size steps, in percent of each label's own size.
inline constexpr int32_t kTextSizePercents[] = {100, 125, 150};
inline constexpr int32_t kTextSizeSteps = 3;

struct PlayerSettingsModel {
  // Bursts, shakes, flying icons and falling tiles become short cross-fades.
  bool reduceMotion = false;
  // False until the player sets it (or a record from before the system's wish was asked has it): until then the
  // system's reduced-motion wish holds.
  bool reduceMotionChosen = false;
  ThemeChoice theme = ThemeChoice::NOT_CHOSEN;
  int32_t textSize = 0;  // a step of kTextSizePercents
  TimerRelaxation relaxedTimers = TimerRelaxation::OFF;
  bool highContrast = false;
};

// "theme" is written only once chosen ("light" or "dark"); a record without it, or with any other value, reads as
// not chosen, so an old or damaged choice never costs the rest of the record. The later settings are written only
// when not at their defaults, and a value out of range reads as the default.
void to_json(Json& json, const PlayerSettingsModel& model);
void from_json(const Json& json, PlayerSettingsModel& model);

}  // namespace wg
