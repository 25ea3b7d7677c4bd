// The word-stack chapter collections (20 levels each, "WordStackLevels/WS_Chapter_N") and the level lookup.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/json.h"
#include "engine/platform/resources.h"
#include "wordstack/model/ws_level_model.h"

namespace wg {

struct WSChapterDataModel {
  int32_t Chapter = 0;
  std::vector<WSLevelModel> LevelModels;
};
WG_JSON_RECORD(WSChapterDataModel, Chapter, LevelModels)

class WSChapterManager {
 public:
  static constexpr int WS_MAX_LEVEL_PER_CHAPTER = 20;
  static constexpr const char* kChapterFolder = "WordStackLevels/";

  explicit WSChapterManager(Resources resources);

  [[nodiscard]] static int GetChapterForWordStackLevel(int level);
  [[nodiscard]] static std::string GetChapterName(int chapter);
  // The level record, or none past the shipped chapters (and for levels below 1).
  [[nodiscard]] std::optional<WSLevelModel> GetLevel(int level);
  // The collection of a chapter; none when it is missing or unreadable (logged). Read once, then kept.
  [[nodiscard]] const std::optional<WSChapterDataModel>& LoadChapter(int chapter);

 private:
  Resources _resources;
  std::map<int, std::optional<WSChapterDataModel>> _chapters;
};

// Reads a chapter collection's text; none (with the reason) when it is not one.
[[nodiscard]] std::optional<WSChapterDataModel> ParseChapter(std::string_view text, std::string* error = nullptr);

}  // namespace wg
