// Every localization key the game looks up by name; the shipped table must hold them all.
#pragma once

#include <string>
#include <vector>

namespace wg {

const std::vector<std::string>& RequiredLocalizationKeys();

}  // namespace wg
