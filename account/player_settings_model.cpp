// Reading and writing the player's settings record.
#include "account/player_settings_model.h"

namespace wg {
namespace {
constexpr const char* kLight = "light";
constexpr const char* kDark = "dark";
}  // namespace

void to_json(Json& json, const PlayerSettingsModel& model) {
  json = Json::object();
  json["reduceMotion"] = model.reduceMotion;
  if (model.theme != ThemeChoice::NOT_CHOSEN) json["theme"] = model.theme == ThemeChoice::DARK ? kDark : kLight;
}

void from_json(const Json& json, PlayerSettingsModel& model) {
  if (!json.is_object()) return;
  json_detail::ReadMember(json, "reduceMotion", model.reduceMotion);
  model.theme = ThemeChoice::NOT_CHOSEN;
  const auto it = json.find("theme");
  if (it == json.end() || !it->is_string()) return;
  if (*it == kLight) model.theme = ThemeChoice::LIGHT;
  if (*it == kDark) model.theme = ThemeChoice::DARK;
}

}  // namespace wg
