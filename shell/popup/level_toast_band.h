// Where toasts rest while a level is played: over the boost panel's band, so that for their whole stay they never
// cover the board or the word list.
#pragma once

#include <optional>

#include "engine/platform/vector.h"

namespace wg {

class ScreenManager;

// The boost panel's rectangle on the canvas (layout units from the canvas centre, y up) while a level of either
// game type is on screen with its panel in; none outside a level, before the panel has come in and after it left.
[[nodiscard]] std::optional<Rect> LevelToastBand(const ScreenManager* screens);

}  // namespace wg
