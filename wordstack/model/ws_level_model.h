// A word-stack level (words and an optional fixed starting board) and its board layout record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/json.h"

namespace wg {

// One row of a board; entry x is column x, an empty entry is an empty cell.
struct WSLayoutRowDataModel {
  std::vector<std::string> Letters;
  bool operator==(const WSLayoutRowDataModel&) const = default;
};

// A board as rows of letters; row 0 is the floor row.
struct WSLayoutDataModel {
  std::vector<WSLayoutRowDataModel> Rows;
  bool operator==(const WSLayoutDataModel&) const = default;
};

void to_json(Json& j, const WSLayoutRowDataModel& row);
// Non-text entries read as empty cells, so one odd entry does not lose the whole row.
void from_json(const Json& j, WSLayoutRowDataModel& row);
WG_JSON_RECORD(WSLayoutDataModel, Rows)

// Boards larger than this are refused as content: no board view can show them.
inline constexpr int kMaxLayoutSide = 64;

// Empty when every row is as wide as row 0 and the board has a sane size; otherwise the problem.
[[nodiscard]] std::string ValidateLayout(const WSLayoutDataModel& layout);
// Reads a layout's JSON text; nullopt (with the reason) when it is not a well-formed layout.
[[nodiscard]] std::optional<WSLayoutDataModel> ParseLayoutJson(std::string_view text, std::string* error = nullptr);

class WSLevelModel {
 public:
  // The serializers' starting point; the 12 words are always overwritten by a read level.
  WSLevelModel();
  // Id = idPrefix + level with at least three digits; a non-empty layout text becomes PrefixLayout.
  WSLevelModel(int level, std::string title, std::vector<std::string> words, std::string_view idPrefix,
               std::string_view layout);

  std::string Id;
  std::string Title;
  std::optional<WSLayoutDataModel> PrefixLayout;
  std::vector<std::string> WordList;

  // True when the level carries a fixed board with at least one row.
  [[nodiscard]] bool HasPrefixLayout() const { return PrefixLayout && !PrefixLayout->Rows.empty(); }
  bool operator==(const WSLevelModel&) const = default;
};

// "WS_" + 7 → "WS_007"; 1234 → "WS_1234".
[[nodiscard]] std::string FormatLevelId(std::string_view idPrefix, int level);

// PrefixLayout is left out of the text when absent.
void to_json(Json& j, const WSLevelModel& level);
void from_json(const Json& j, WSLevelModel& level);

}  // namespace wg
