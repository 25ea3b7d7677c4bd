// The configuration the word-search rules read: the loaded one, or the defaults when none is loaded.
#pragma once

#include "core/config_data_model.h"

namespace wg {

[[nodiscard]] const ConfigDataModel& WordSearchConfig();

}  // namespace wg
