// Word-stack level records and their JSON form.
#include "wordstack/model/ws_level_model.h"

#include <cstdio>

#include "engine/platform/log.h"

namespace wg {

void to_json(Json& j, const WSLayoutRowDataModel& row) { j = Json{{"Letters", row.Letters}}; }

// Anything that is not an object with a Letters array leaves the row as it was. A fresh row then
// has no cells, which ValidateLayout reports as an empty row 0 or a differing width.
void from_json(const Json& j, WSLayoutRowDataModel& row) {
  if (!j.is_object()) return;
  auto it = j.find("Letters");
  if (it == j.end() || !it->is_array()) return;
  row.Letters.clear();
  // Each entry adds exactly one cell, so later letters keep their column: ["a", 5, "b"] gives "a",
  // "", "b", with "b" still in column 2.
  for (const auto& entry : *it) row.Letters.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
}

// A layout without rows counts as valid, so a caller that needs a board has to test for that
// itself. A layout with rows that passes is a full rectangle, 1 to 64 cells on each side.
std::string ValidateLayout(const WSLayoutDataModel& layout) {
  if (layout.Rows.empty()) return "";
  if (layout.Rows.size() > static_cast<std::size_t>(kMaxLayoutSide)) {
    return "layout has " + std::to_string(layout.Rows.size()) + " rows, more than " + std::to_string(kMaxLayoutSide);
  }
  const std::size_t width = layout.Rows[0].Letters.size();
  if (width == 0) return "layout row 0 has no cells";
  if (width > static_cast<std::size_t>(kMaxLayoutSide)) {
    return "layout is " + std::to_string(width) + " cells wide, more than " + std::to_string(kMaxLayoutSide);
  }
  // Starts at 1 because row 0 sets the width. Rows of 5, 5 and 4 cells stop at row 2 with both
  // counts in the message.
  for (std::size_t y = 1; y < layout.Rows.size(); ++y) {
    if (layout.Rows[y].Letters.size() != width) {
      return "layout row " + std::to_string(y) + " has " + std::to_string(layout.Rows[y].Letters.size()) +
             " cells, row 0 has " + std::to_string(width);
    }
  }
  return "";
}

std::optional<WSLayoutDataModel> ParseLayoutJson(std::string_view text, std::string* error) {
  std::string reason;
  const auto json = ParseJsonObject(text, &reason);
  if (!json) {
    if (error) *error = "layout is not a JSON object: " + reason;
    return std::nullopt;
  }
  // Only a Rows member of the wrong type is refused here, before the conversion; an absent one
  // passes this test.
  auto rows = json->find("Rows");
  if (rows != json->end() && !rows->is_array()) {
    if (error) *error = "layout member Rows is not an array";
    return std::nullopt;
  }
  WSLayoutDataModel layout = json->get<WSLayoutDataModel>();
  reason = ValidateLayout(layout);
  if (!reason.empty()) {
    if (error) *error = reason;
    return std::nullopt;
  }
  return layout;
}

WSLevelModel::WSLevelModel()
    : WordList{"MONKEY", "HEN",     "STORK", "BABOON", "PEACOCK", "HERON",
               "PIGEON", "ROOSTER", "BIPED", "SWAN",   "BIRD",    "TODDLER"} {}

WSLevelModel::WSLevelModel(int level, std::string title, std::vector<std::string> words, std::string_view idPrefix,
                           std::string_view layout)
    : Id(FormatLevelId(idPrefix, level)), Title(std::move(title)), WordList(std::move(words)) {
  // No text means no fixed board, which is not an error.
  if (layout.empty()) return;
  std::string error;
  PrefixLayout = ParseLayoutJson(layout, &error);
  // A bad layout does not stop the construction: the level is built without PrefixLayout and only
  // the log tells. A caller that wants to reject such a level must run ParseLayoutJson first, as
  // WSLevelParser::ParseRSV does.
  if (!PrefixLayout) Log::Error("WSLevelModel " + Id + ": fixed board ignored, " + error);
}

std::string FormatLevelId(std::string_view idPrefix, int level) {
  char digits[16];
  // The 3 is a minimum width, so longer numbers are not cut. Sixteen bytes hold any 32-bit int
  // with its sign and the closing NUL.
  std::snprintf(digits, sizeof digits, "%03d", level);
  return std::string(idPrefix) + digits;
}

void to_json(Json& j, const WSLevelModel& level) {
  j = Json::object();
  j["Id"] = level.Id;
  j["Title"] = level.Title;
  // Tests for presence only, so a layout with no rows is still written; thus absent and empty stay
  // distinct in the text.
  if (level.PrefixLayout) j["PrefixLayout"] = *level.PrefixLayout;
  j["WordList"] = level.WordList;
}

// Text of another JSON type leaves the level as it was before the call.
void from_json(const Json& j, WSLevelModel& level) {
  if (!j.is_object()) return;
  json_detail::ReadMember(j, "Id", level.Id);
  json_detail::ReadMember(j, "Title", level.Title);
  json_detail::ReadMember(j, "PrefixLayout", level.PrefixLayout);
  json_detail::ReadMember(j, "WordList", level.WordList);
}

}  // namespace wg
