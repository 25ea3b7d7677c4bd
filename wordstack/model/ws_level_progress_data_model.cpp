// Reading a saved word-stack level.
#include "wordstack/model/ws_level_progress_data_model.h"

#include "engine/platform/log.h"
#include "engine/platform/saved_record.h"

namespace wg {
namespace {
constexpr const char* kSaveKey = "wsgp";

// Empty when the text is a usable saved level; otherwise why not.
std::string Parse(std::string_view text, WSLevelProgressDataModel& progress) {
  std::string error;
  const auto json = ParseJsonObject(text, &error);
  if (!json) return "not a JSON object: " + error;
  from_json(*json, progress);
  // The record is written out again so that FindUnreadMember has both the given JSON and what was
  // taken from it to work on.
  Json written;
  to_json(written, progress);
  if (std::string problem = FindUnreadMember(*json, written); !problem.empty()) return problem;
  error = ValidateLayout(progress.Layout);
  // ValidateLayout accepts a board without rows, but a level in progress cannot be resumed on one,
  // so that case is refused here.
  if (progress.Layout.Rows.empty()) error = "the saved board has no rows";
  return error;
}
}  // namespace

std::optional<WSLevelProgressDataModel> ReadLevelProgress(std::string_view text) {
  WSLevelProgressDataModel progress;
  if (std::string error = Parse(text, progress); !error.empty()) {
    // The id is whatever was read before the failure; it is empty when the text was not a JSON
    // object.
    Log::Error("Word Stack saved level " + progress.Id + " ignored: " + error);
    return std::nullopt;
  }
  return progress;
}

// Uses the same checks as ReadLevelProgress, but hands a bad record with its key and reason to
// KeepCorruptRecord. An absent or empty text is the normal state without a saved level and is not
// reported.
std::optional<WSLevelProgressDataModel> LoadLevelProgress(KeyValueStore& store) {
  const auto text = store.GetText(kSaveKey);
  if (!text || text->empty()) return std::nullopt;
  WSLevelProgressDataModel progress;
  if (std::string error = Parse(*text, progress); !error.empty()) {
    KeepCorruptRecord(store, kSaveKey, error);
    return std::nullopt;
  }
  return progress;
}

}  // namespace wg
