// The entry points of the fuzz targets: each takes one input and must neither crash nor hang on it. The
// libFuzzer targets and the regression test program call the same functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wg::fuzz {

// A level-table line through both parsers, and written back.
void LevelLine(std::string_view input);
// An answers page through both page parsers.
void LevelPage(std::string_view input);
// A whole word-stack level table: every line loaded, a line replaced, a level added, small tables built.
void LevelTable(std::string_view input);
// The first byte picks a saved record ("pd", "in", "dq", "rate", "upws", "npa"); the rest is stored under
// it and the whole account loads, plays a little and saves.
void SavedRecord(std::string_view input);
// The first byte picks the word-search level ("ngp") or the word-stack board ("wsgp"); the rest is restored.
void SavedLevelRestore(std::string_view input);
// An asset archive, and every sound in it measured.
void AssetArchive(std::string_view input);
// The first byte picks a shipped file (configuration, texts, level table, prize boxes, chapter); the rest
// replaces it in a copy of the data folder and that file's start-up check runs.
void ShippedData(std::string_view input);

struct Target {
  const char* name;  // also the folder under tests/fuzz/ holding its corpus/ and regressions/
  void (*run)(std::string_view);
};
[[nodiscard]] const std::vector<Target>& Targets();

}  // namespace wg::fuzz
