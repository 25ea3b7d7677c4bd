// Parsing a time of day from configuration text.
#include "features/rules/time_of_day.h"

#include <charconv>
#include <vector>

#include "engine/platform/clock.h"

namespace wg {

// Turns configuration text such as "7:05" into milliseconds after midnight by cutting it at each
// colon, reading each piece as a number and range-checking the result. "7:05" gives 7 * 3,600,000
// + 5 * 60,000 = 25,500,000.
std::optional<int64_t> ParseTimeOfDay(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::vector<int> parts;
  while (true) {
    const size_t colon = text.find(':');
    const std::string_view part = text.substr(0, colon);
    int value = -1;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars accepts a minus sign and stops quietly at the first non-digit, so the first
    // character and the end position are checked too. "7:" fails on its empty last part.
    if (part.empty() || part.size() > 2 || part.front() < '0' || part.front() > '9' || error != std::errc() ||
        end != part.data() + part.size()) {
      return std::nullopt;
    }
    parts.push_back(value);
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  const int hours = parts[0];
  const int minutes = parts[1];
  const int seconds = parts.size() == 3 ? parts[2] : 0;
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  return hours * kMillisPerHour + minutes * kMillisPerMinute + seconds * kMillisPerSecond;
}

}  // namespace wg
