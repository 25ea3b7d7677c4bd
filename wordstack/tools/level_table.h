// The word-stack authoring table (a header line, then one tab-separated line per level) read and written
// the way the layout editor and the level downloader do.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordstack/model/ws_level_model.h"
#include "wordstack/model/ws_level_parser.h"

namespace wg {

inline constexpr std::string_view TSV_HEADER = "level_id\tword_list\tprefix_layout\ttheme";

// The file's lines without their '\n' (a '\r' stays, so lines can be written back byte for byte);
// nullopt when the file cannot be read.
[[nodiscard]] std::optional<std::vector<std::string>> ReadTableLines(const std::filesystem::path& tsvFilePath);
// Line `level` counting from 0 (the header); nullopt past the last line.
[[nodiscard]] std::optional<std::string> ReadLevelTableLine(const std::filesystem::path& tsvFilePath, int level);
// The parser holding level `level` of the table (its LevelModel absent when the line cannot be read);
// null when the table has no such line.
[[nodiscard]] std::unique_ptr<WordStackLevelParser> LoadLevelFromTable(const std::filesystem::path& tsvFilePath,
                                                                       int level);
// The layout editor's save: the header, then every old line from line 1 on with line `level` replaced.
// False (logged) when the table cannot be read or written or has no such line.
[[nodiscard]] bool ReplaceLevelTableLine(const std::filesystem::path& tsvFilePath, int level, std::string_view line);

// A downloaded level's line, without a layout: "N\t\t\t" when there is no level.
[[nodiscard]] std::string ParseLevelToJsonString(int level, const std::optional<WSLevelModel>& levelModel);
// Adds or replaces the level's line (a missing table is created), with TSV_HEADER as line 0. A level past
// the table's next line is refused: its line would need empty lines for levels never fetched. False
// (logged) when refused or when the table cannot be read or written.
// The number of the level the table's next line would hold (1 for a missing table); nullopt (logged)
// when the table exists but cannot be read.
[[nodiscard]] std::optional<int> NextTableLevel(const std::filesystem::path& tsvFilePath);
[[nodiscard]] bool SaveToTSV(int level, const std::optional<WSLevelModel>& levelModel,
                             const std::filesystem::path& tsvFilePath);

}  // namespace wg
