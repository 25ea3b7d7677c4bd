// Reading and rewriting the word-stack level table.
#include "wordstack/tools/level_table.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/platform/resources.h"

namespace wg {
namespace {

bool WriteTable(const std::filesystem::path& tsvFilePath, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += '\n';
  }
  std::error_code ignored;
  if (tsvFilePath.has_parent_path()) std::filesystem::create_directories(tsvFilePath.parent_path(), ignored);
  if (!WriteTextFileAtomically(tsvFilePath, text)) {
    Log::Error("Level table " + tsvFilePath.string() + " cannot be written");
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::string>> ReadTableLines(const std::filesystem::path& tsvFilePath) {
  const auto text = ReadTextFile(tsvFilePath);
  if (!text) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\nb\n" gives two lines, since a closing newline starts no third one, and "a\nb" gives the
  // same two. An empty file gives an empty vector, which callers must tell apart from nullopt.
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    lines.push_back(text->substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::optional<std::string> ReadLevelTableLine(const std::filesystem::path& tsvFilePath, int level) {
  const auto lines = ReadTableLines(tsvFilePath);
  if (!lines) {
    Log::Error("Level table " + tsvFilePath.string() + " cannot be read");
    return std::nullopt;
  }
  // The negative test must come before the cast, which would turn -1 into a huge index. A level
  // outside the table isn't logged, unlike a failed read.
  if (level < 0 || static_cast<std::size_t>(level) >= lines->size()) return std::nullopt;
  return (*lines)[static_cast<std::size_t>(level)];
}

std::unique_ptr<WordStackLevelParser> LoadLevelFromTable(const std::filesystem::path& tsvFilePath, int level) {
  if (level < 1) return nullptr;
  const auto line = ReadLevelTableLine(tsvFilePath, level);
  if (!line) return nullptr;
  return std::make_unique<WordStackLevelParser>(level, *line, true);
}

bool ReplaceLevelTableLine(const std::filesystem::path& tsvFilePath, int level, std::string_view line) {
  auto lines = ReadTableLines(tsvFilePath);
  if (!lines) {
    Log::Error("Level table " + tsvFilePath.string() + " cannot be read");
    return false;
  }
  if (level < 1 || static_cast<std::size_t>(level) >= lines->size()) {
    Log::Error("Level table " + tsvFilePath.string() + " has no level " + std::to_string(level));
    return false;
  }
  (*lines)[0] = TSV_HEADER;
  (*lines)[static_cast<std::size_t>(level)] = line;
  return WriteTable(tsvFilePath, *lines);
}

std::string ParseLevelToJsonString(int level, const std::optional<WSLevelModel>& levelModel) {
  if (!levelModel) return std::to_string(level) + "\t\t\t";
  // The id column follows the model's own Id when that yields a number; the level passed in is the
  // fallback.
  const int number = LevelNumberFromId(levelModel->Id).value_or(level);
  return std::to_string(number) + "\t" + WordListToJson(levelModel->WordList) + "\t\t" +
         TitleForTableField(levelModel->Title);
}

std::optional<int> NextTableLevel(const std::filesystem::path& tsvFilePath) {
  if (!std::filesystem::exists(tsvFilePath)) return 1;
  const auto lines = ReadTableLines(tsvFilePath);
  if (!lines) {
    Log::Error("Level table " + tsvFilePath.string() + " cannot be read");
    return std::nullopt;
  }
  // A header and 3 levels make 4 lines, so the next level is 4. An existing but empty file has 0
  // lines and still gives 1.
  return std::max<int>(1, static_cast<int>(lines->size()));
}

bool SaveToTSV(int level, const std::optional<WSLevelModel>& levelModel, const std::filesystem::path& tsvFilePath) {
  if (level < 1) {
    Log::Error("SaveToTSV: no level " + std::to_string(level));
    return false;
  }
  std::vector<std::string> lines;
  if (std::filesystem::exists(tsvFilePath)) {
    auto old = ReadTableLines(tsvFilePath);
    if (!old) {
      Log::Error("Level table " + tsvFilePath.string() + " cannot be read");
      return false;
    }
    lines = std::move(*old);
  }
  if (lines.empty()) lines.emplace_back();
  lines[0] = TSV_HEADER;
  // With 4 lines, level 2 replaces a line, level 4 is appended and level 6 is refused.
  if (static_cast<std::size_t>(level) > lines.size()) {
    Log::Error("SaveToTSV: level " + std::to_string(level) + " is past the end of " + tsvFilePath.string() +
               ", whose next line is level " + std::to_string(lines.size()));
    return false;
  }
  if (static_cast<std::size_t>(level) == lines.size()) lines.emplace_back();
  lines[static_cast<std::size_t>(level)] = ParseLevelToJsonString(level, levelModel);
  return WriteTable(tsvFilePath, lines);
}

}  // namespace wg
