// One analytics event: a name, ordered parameters (integer or text) and the UTC time it was sent.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace wg {

using AnalyticsValue = std::variant<int32_t, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The service's standard level and item events are told apart from the game's own custom events.
enum class AnalyticsEventKind { CUSTOM, LEVEL, ITEM };

struct AnalyticsEvent {
  AnalyticsEventKind kind = AnalyticsEventKind::CUSTOM;
  std::string name;
  AnalyticsParameters parameters;
  int64_t utcMillis = 0;

  // The parameter of that name, or null.
  [[nodiscard]] const AnalyticsValue* Find(const std::string& parameter) const {
    for (const auto& [key, value] : parameters) {
      if (key == parameter) return &value;
    }
    return nullptr;
  }
};

}  // namespace wg
