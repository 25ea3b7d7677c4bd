// The word-stack chapter collections (20 levels each, "WordStackLevels/WS_Chapter_N") and the level lookup.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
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

// One chapter file as the manager read it: what it holds, or why it holds no collection.
struct WSChapterFile {
  bool found = false;  // false past the shipped content
  std::optional<WSChapterDataModel> collection;
  std::string error;    // why a file that was found is not a collection
  uint64_t digest = 0;  // of the file's text, so a verdict about the text can be kept
};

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
  // The same read, with what the file was.
  [[nodiscard]] const WSChapterFile& ReadChapter(int chapter);

 private:
  Resources _resources;
  std::map<int, WSChapterFile> _chapters;
  std::set<int> _reported;  // unreadable chapters already logged
};

// Reads a chapter collection's text; none (with the reason) when it is not one.
[[nodiscard]] std::optional<WSChapterDataModel> ParseChapter(std::string_view text, std::string* error = nullptr);

}  // namespace wg
