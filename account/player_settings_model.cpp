// Reading and writing the player's settings record.
#include "account/player_settings_model.h"

namespace wg {
namespace {
constexpr const char* kLight = "light";
constexpr const char* kDark = "dark";
}  // namespace

void to_json(Json& json, const PlayerSettingsModel& model) {
  json = Json::object();
  if (model.reduceMotionChosen) json["reduceMotion"] = model.reduceMotion;
  if (model.theme != ThemeChoice::NOT_CHOSEN) json["theme"] = model.theme == ThemeChoice::DARK ? kDark : kLight;
  if (model.textSize != 0) json["textSize"] = model.textSize;
  if (model.relaxedTimers != TimerRelaxation::OFF) json["relaxedTimers"] = static_cast<int32_t>(model.relaxedTimers);
  if (model.highContrast) json["highContrast"] = true;
}

namespace {
// A whole number in [0, count), else `fallback`.
int32_t ReadStep(const Json& json, const char* key, int32_t count, int32_t fallback) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_number_integer()) return fallback;
  const auto value = it->get<int64_t>();
  return value >= 0 && value < count ? static_cast<int32_t>(value) : fallback;
}
}  // namespace

void from_json(const Json& json, PlayerSettingsModel& model) {
  if (!json.is_object()) return;
  json_detail::ReadMember(json, "reduceMotion", model.reduceMotion);
  // Any value counts as chosen, so that one of the wrong type is written back differently and kept aside.
  model.reduceMotionChosen = json.contains("reduceMotion");
  model.textSize = ReadStep(json, "textSize", kTextSizeSteps, 0);
  model.relaxedTimers = static_cast<TimerRelaxation>(ReadStep(json, "relaxedTimers", 3, 0));
  const auto contrast = json.find("highContrast");
  model.highContrast = contrast != json.end() && contrast->is_boolean() && contrast->get<bool>();
  model.theme = ThemeChoice::NOT_CHOSEN;
  const auto it = json.find("theme");
  if (it == json.end() || !it->is_string()) return;
  if (*it == kLight) model.theme = ThemeChoice::LIGHT;
  if (*it == kDark) model.theme = ThemeChoice::DARK;
}

}  // namespace wg
