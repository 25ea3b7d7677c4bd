// Reading the simulated network's settings from the configuration and from command-line text.
#include "services/ads/simulated_ad_settings.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace wg {

// Bounds the simulated network's settings and reads them from two sources: comma-separated
// key=value text and a member of the gameConfig resource. Both readers go through from_json and
// then Clamp, so values out of range are pulled in rather than refused. openSeconds and
// autoCloseSeconds stay unclamped because the network gives negatives a meaning there: never
// opening, and never closing by itself.
void SimulatedAdSettings::Clamp() {
  fillRate = std::clamp(fillRate, 0.0, 1.0);
  showFailureRate = std::clamp(showFailureRate, 0.0, 1.0);
  initSeconds = std::max(0.0, initSeconds);
  loadSeconds = std::max(0.0, loadSeconds);
  showSeconds = std::max(0.0, showSeconds);
}

namespace {

// The result is a view into the caller's text, so it is valid only as long as that text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool ApplySimulatedAdOptions(std::string_view text, SimulatedAdSettings& settings, std::string* error) {
  // The current settings as JSON supply both the known keys and the type each value must have.
  const Json known = settings;
  // Collected here and applied after the loop, so a bad item late in the text leaves the settings
  // untouched, including by the good items before it.
  Json overrides = Json::object();
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = Trim(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    // Doubled or trailing commas are therefore harmless.
    if (item.empty()) continue;
    const size_t equals = item.find('=');
    const std::string key(Trim(item.substr(0, equals)));
    // The missing equals sign must be caught here: npos + 1 wraps to 0, and the whole item would
    // be taken as its value below.
    if (equals == std::string_view::npos || !known.contains(key)) {
      if (error) *error = "unknown simulated ads option '" + std::string(item) + "'";
      return false;
    }
    const std::string value(Trim(item.substr(equals + 1)));
    const Json& current = known[key];
    if (current.is_boolean()) {
      if (value != "true" && value != "false" && value != "1" && value != "0") {
        if (error) *error = "simulated ads option " + key + " wants true or false, not '" + value + "'";
        return false;
      }
      overrides[key] = value == "true" || value == "1";
    } else if (key == "rewardTiming") {
      if (!EnumFromName<SimulatedRewardTiming>(value)) {
        if (error) *error = "simulated ads option rewardTiming wants BEFORE_CLOSE, AFTER_CLOSE or NEVER";
        return false;
      }
      overrides[key] = value;
    } else {
      auto number = ParseJson(value);
      // A setting held as unsigned refuses -1 and 1.5, though both are numbers.
      if (!number || !number->is_number() || (current.is_number_unsigned() && !number->is_number_unsigned())) {
        if (error) *error = "simulated ads option " + key + " wants a number, not '" + value + "'";
        return false;
      }
      overrides[key] = *number;
    }
  }
  from_json(overrides, settings);
  settings.Clamp();
  return true;
}

SimulatedAdSettings LoadSimulatedAdSettings(const Resources& resources) {
  SimulatedAdSettings settings;
  const auto text = resources.LoadText("gameConfig");
  // A missing resource, unreadable JSON or an absent member quietly yields the defaults; only a
  // member of the wrong type is logged.
  if (!text) return settings;
  const auto json = ParseJsonObject(*text);
  if (!json) return settings;
  const auto member = json->find(SimulatedAdSettings::kConfigMember);
  if (member == json->end()) return settings;
  if (!member->is_object()) {
    Log::Warning("SIMULATED_ADS is not an object; the simulated advertising network keeps its defaults");
    return settings;
  }
  from_json(*member, settings);
  settings.Clamp();
  return settings;
}

}  // namespace wg
