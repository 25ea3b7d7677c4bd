// The configuration the word-search rules read: the one the game services loaded (a missing one is a fault).
#pragma once

#include "core/config_data_model.h"

namespace wg {

[[nodiscard]] const ConfigDataModel& WordSearchConfig();

}  // namespace wg
