// Level table → chapter collections.
#include "wordstack/tools/chapter_builder.h"

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"
#include "wordstack/model/ws_letter_board_manager.h"
#include "wordstack/model/ws_level_content_check.h"
#include "wordstack/model/ws_level_parser.h"
#include "wordstack/tools/level_table.h"

namespace wg {

// Checks a level table line by line, then cuts its levels into numbered chapters and writes each
// chapter as a JSON file. BuildChapters gathers problems from the header, the parser and the
// content check into one list, and any entry there ends the run before the output folder is
// touched. GroupIntoChapters opens a chapter at index 0, 20, 40 and so on, so 45 levels give
// chapters 1 to 3 with 20, 20 and 5 levels.
std::vector<WSChapterDataModel> GroupIntoChapters(const std::vector<WSLevelModel>& levels) {
  std::vector<WSChapterDataModel> chapters;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (i % WSChapterManager::WS_MAX_LEVEL_PER_CHAPTER == 0) {
      chapters.emplace_back();
      chapters.back().Chapter = static_cast<int32_t>(chapters.size());
    }
    chapters.back().LevelModels.push_back(levels[i]);
  }
  return chapters;
}

ChapterBuildResult BuildChapters(const std::filesystem::path& tablePath, const std::filesystem::path& outputFolder) {
  ChapterBuildResult result;
  const auto lines = ReadTableLines(tablePath);
  if (!lines) {
    result.problems.push_back(tablePath.string() + ": cannot be read");
    return result;
  }
  std::size_t count = lines->size();
  // Blank lines at the end are not levels; a blank line before a level would shift every number after it.
  while (count > 1 && ((*lines)[count - 1].empty() || (*lines)[count - 1] == "\r")) --count;
  if (count == 0 || ((*lines)[0] != TSV_HEADER && (*lines)[0] != std::string(TSV_HEADER) + "\r")) {
    result.problems.emplace_back(R"(line 0: not the header "level_id\tword_list\tprefix_layout\ttheme")");
  }
  // Generated boards are random; a fixed seed makes the winnability check repeatable.
  Random::SeedAll(20240601);
  std::vector<WSLevelModel> levels;
  for (std::size_t n = 1; n < count; ++n) {
    const std::string& line = (*lines)[n];
    LogCapture parseLog;
    WordStackLevelParser parser(static_cast<int>(n), line, true);
    if (!parser.LevelModel) {
      std::string why = "holds no level";
      // The last error logged while parsing becomes the reason; the blank-line test after the loop
      // overrides it.
      for (const auto& logged : parseLog.Lines()) {
        if (logged.level == LogLevel::Error) why = logged.text;
      }
      if (line.empty() || line == "\r") why = "blank line";
      result.problems.push_back("line " + std::to_string(n) + ": " + why);
      continue;
    }
    for (const auto& problem : CheckWSLevel(*parser.LevelModel)) {
      result.problems.push_back("line " + std::to_string(n) + " (" + parser.LevelModel->Id + "): " + problem);
    }
    levels.push_back(*parser.LevelModel);
  }
  // Without this entry a table holding just the header would pass, and the stale-file loop below,
  // starting at chapter 1, would delete the existing chapters.
  if (levels.empty() && result.problems.empty()) result.problems.emplace_back("the table holds no levels");
  if (!result.problems.empty()) return result;

  const auto chapters = GroupIntoChapters(levels);
  std::error_code error;
  std::filesystem::create_directories(outputFolder, error);
  for (const auto& chapter : chapters) {
    const auto path = outputFolder / (WSChapterManager::GetChapterName(chapter.Chapter) + ".json");
    // The replace handler matters for broken UTF-8 in a level's text: by default dump throws on
    // it.
    if (!WriteTextFileAtomically(path, Json(chapter).dump(2, ' ', false, Json::error_handler_t::replace) + "\n")) {
      result.problems.push_back(path.string() + ": cannot be written");
      return result;
    }
    result.written.push_back(path);
  }
  // With 3 chapters built, files 4 and 5 are removed and the loop ends at the first number that
  // has no file.
  for (int stale = static_cast<int>(chapters.size()) + 1;; ++stale) {
    const auto path = outputFolder / (WSChapterManager::GetChapterName(stale) + ".json");
    if (!std::filesystem::exists(path)) break;
    std::filesystem::remove(path, error);
    result.removed.push_back(path);
  }
  result.levels = static_cast<int>(levels.size());
  result.chapters = static_cast<int>(chapters.size());
  return result;
}

}  // namespace wg
