// A time of day written as hours:minutes or hours:minutes:seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wg {

// Milliseconds after midnight; nullopt for text that is not 0-23 hours, 0-59 minutes and 0-59 seconds.
[[nodiscard]] std::optional<int64_t> ParseTimeOfDay(std::string_view text);

}  // namespace wg
