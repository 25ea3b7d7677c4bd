// The configuration file's members against the types the game reads them as. The game's reader keeps a
// default for a member of the wrong type; shipped data must not lean on that silently.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/json.h"

namespace wg {

// One line per member of a known name whose value has the wrong type or does not fit its integer width
// ("LEVEL_REWARD_CONSTANT is a string, not a 32-bit integer"). Unknown members are not looked at.
[[nodiscard]] std::vector<std::string> CheckConfigMemberTypes(const Json& config);

}  // namespace wg
