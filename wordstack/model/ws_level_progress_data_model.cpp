// Reading a saved word-stack level.
#include "wordstack/model/ws_level_progress_data_model.h"

#include "engine/platform/log.h"

namespace wg {

std::optional<WSLevelProgressDataModel> ReadLevelProgress(std::string_view text) {
  std::string error;
  const auto json = ParseJsonObject(text, &error);
  if (!json) {
    Log::Error("Word Stack saved level ignored, not a JSON object: " + error);
    return std::nullopt;
  }
  auto progress = json->get<WSLevelProgressDataModel>();
  error = ValidateLayout(progress.Layout);
  if (progress.Layout.Rows.empty()) error = "the saved board has no rows";
  if (!error.empty()) {
    Log::Error("Word Stack saved level " + progress.Id + " ignored: " + error);
    return std::nullopt;
  }
  return progress;
}

}  // namespace wg
