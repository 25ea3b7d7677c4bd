// Turns the authoring table (data/WordStackLevels/Levels.tsv) into the chapter collections the game reads
// (WS_Chapter_N.json, 20 levels each), after checking every level.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "wordstack/model/ws_chapter_manager.h"
#include "wordstack/model/ws_level_content_check.h"
#include "wordstack/model/ws_level_model.h"

namespace wg {

struct ChapterBuildResult {
  int levels = 0;
  int chapters = 0;
  std::vector<std::string> problems;  // nothing is written when there is any
  std::vector<std::filesystem::path> written;
  std::vector<std::filesystem::path> removed;  // chapter files past the new last chapter
};

// The chapter collections of the table's levels, in order (the last may hold fewer than 20).
[[nodiscard]] std::vector<WSChapterDataModel> GroupIntoChapters(const std::vector<WSLevelModel>& levels);

// Reads and checks the whole table; on success writes every chapter file into outputFolder (and removes
// chapter files numbered past the last one, which would otherwise offer stale levels).
[[nodiscard]] ChapterBuildResult BuildChapters(const std::filesystem::path& tablePath,
                                               const std::filesystem::path& outputFolder);

}  // namespace wg
