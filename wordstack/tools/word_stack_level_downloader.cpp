// Fetching answers pages into the level tables.
#include "wordstack/tools/word_stack_level_downloader.h"

#include <charconv>

#include "engine/platform/log.h"
#include "wordstack/model/ws_level_parser.h"
#include "wordstack/tools/level_table.h"

namespace wg {

// Downloads a range of levels one page at a time and stores each in the table of its source.
// RunLevelsDownload and the two text routines lead to DownloadLevelInRange, which checks the range
// against the table and calls GetLevelFromSource per level to fetch, parse and save. Nothing about
// progress is held in memory: the table's length is read again whenever a level fails.
// ReadRangeInput turns "12a", an empty text or a number too large for int into 0, which the range
// check then rejects.
int ReadRangeInput(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

// An explicit tablePath wins for both sources, so two runs with different sources can then write
// to the same table.
std::filesystem::path WordStackLevelDownloader::TablePath(LevelSource source) const {
  if (_settings.tablePath) return *_settings.tablePath;
  return _settings.dataFolder / (source == LevelSource::WORD_STACK ? "WordStackLevels" : "WordCrushLevels") /
         "Levels.tsv";
}

std::string WordStackLevelDownloader::LevelUrl(LevelSource source, int level) const {
  std::string url = source == LevelSource::WORD_STACK ? _settings.WORD_STACK_DOWNLOAD_LEVEL_URL
                                                      : _settings.WORD_CRUSH_DOWNLOAD_LEVEL_URL;
  const std::string number = std::to_string(level);
  const std::size_t mark = url.find("{0}");
  if (mark == std::string::npos) return url + number;
  // The search resumes after the inserted number, so each mark is replaced once: "a{0}b{0}" with
  // level 12 becomes "a12b12".
  for (std::size_t at = mark; at != std::string::npos; at = url.find("{0}", at + number.size())) {
    url.replace(at, 3, number);
  }
  return url;
}

int WordStackLevelDownloader::WordStackDownloadLevelInRange(std::string_view fromText, std::string_view toText) {
  return DownloadLevelInRange(LevelSource::WORD_STACK, ReadRangeInput(fromText), ReadRangeInput(toText));
}

int WordStackLevelDownloader::WordCrushDownloadLevelInRange(std::string_view fromText, std::string_view toText) {
  return DownloadLevelInRange(LevelSource::WORD_CRUSH, ReadRangeInput(fromText), ReadRangeInput(toText));
}

// A return of 0 covers refused input, a backward range and a run in which each page failed; the
// log tells them apart.
int WordStackLevelDownloader::DownloadLevelInRange(LevelSource source, int from, int to) {
  if (from <= 0 || to <= 0) {
    Log::Error("Wrong input from " + std::to_string(from) + " to " + std::to_string(to));
    return 0;
  }
  if (to < from) return 0;
  // 64-bit: a range ending at the largest int must not wrap its counter into negative levels.
  const int64_t count = static_cast<int64_t>(to) - from + 1;
  if (count > kMaxLevelsPerRun) {
    Log::Error("Wrong input from " + std::to_string(from) + " to " + std::to_string(to) + ": at most " +
               std::to_string(kMaxLevelsPerRun) + " levels a run");
    return 0;
  }
  const auto next = NextTableLevel(TablePath(source));
  if (!next) return 0;
  // If the table's next level is 4, a run may start at 4 or at 2, which rewrites existing lines,
  // but not at 6.
  if (from > *next) {
    // A level's line is its number: starting past the end would need lines for levels never fetched.
    Log::Error("Wrong input from " + std::to_string(from) + " to " + std::to_string(to) + ": the table " +
               TablePath(source).string() + " ends before level " + std::to_string(*next) + ", start there");
    return 0;
  }
  int written = 0;
  // One page after another: the sources are other people's servers.
  for (int64_t level = from; level <= to; ++level) {
    const int number = static_cast<int>(level);
    // A failure doesn't end the run. Each level is saved before the next is fetched, so what was
    // done stays in the table if the run breaks off.
    if (GetLevelFromSource(source, number)) {
      ++written;
    } else if (NextTableLevel(TablePath(source)) == number) {
      // The page yielded no level: its line says so, and the levels after it keep their places.
      if (!SaveToTSV(number, std::nullopt, TablePath(source))) return written;
    }
  }
  return written;
}

bool WordStackLevelDownloader::GetLevelFromSource(LevelSource source, int level) {
  const bool stack = source == LevelSource::WORD_STACK;
  // Tested before LevelUrl, which would turn an empty template into the bare level number.
  if ((stack ? _settings.WORD_STACK_DOWNLOAD_LEVEL_URL : _settings.WORD_CRUSH_DOWNLOAD_LEVEL_URL).empty()) {
    Log::Error("GetLevelFromSource ERROR: no page address is set for this source");
    return false;
  }
  HttpHeaders headers;
  if (!stack) {
    headers = {{"Accept", "*/*"},
               {"User-Agent",
                "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_14_5) AppleWebKit/537.36 (KHTML, like Gecko) "
                "Chrome/87.0.4280.88 Safari/537.36"}};
    // Only ask for compression this client can undo.
    if (HttpSupportsCompression()) headers.emplace_back("Accept-Encoding", "gzip, deflate");
  }
  const auto page = HttpGetText(LevelUrl(source, level), headers, _settings.limits);
  if (!page.ok) {
    Log::Error("GetLevelFromSource ERROR: " + page.error);
    return false;
  }
  // Each source has its own page parser. Both get false as the last argument, where lines from the
  // table are parsed with true.
  std::optional<WSLevelModel> levelModel;
  if (stack) {
    levelModel = WordStackLevelParser(level, page.body, false).LevelModel;
  } else {
    levelModel = WordCrushLevelParser(level, page.body, false).LevelModel;
  }
  // A page the parser cannot read leaves no level, and nothing is written.
  if (!levelModel) return false;
  // False here means the page was read but the table refused or failed the write; the caller
  // treats that like a failed fetch.
  return SaveToTSV(level, levelModel, TablePath(source));
}

int RunLevelsDownload(std::string_view source, int from, int to, std::string_view urlTemplate,
                      const std::filesystem::path& dataFolder, const std::optional<std::filesystem::path>& tablePath,
                      const HttpFetchLimits& limits) {
  LevelDownloaderSettings settings;
  settings.dataFolder = dataFolder;
  settings.tablePath = tablePath;
  settings.limits = limits;
  // Set in both known branches, and the unknown one returns before it is read. The template goes
  // to the chosen source alone; the other address stays empty.
  LevelSource levelSource;
  if (source == "stack") {
    levelSource = LevelSource::WORD_STACK;
    settings.WORD_STACK_DOWNLOAD_LEVEL_URL = urlTemplate;
  } else if (source == "crush") {
    levelSource = LevelSource::WORD_CRUSH;
    settings.WORD_CRUSH_DOWNLOAD_LEVEL_URL = urlTemplate;
  } else {
    Log::Error("levels download: unknown source \"" + std::string(source) + "\" (stack or crush)");
    return 1;
  }
  // DownloadLevelInRange makes the same test but returns 0, and a backward range such as 9 to 3
  // also wants 0. Checking here lets wrong input end with exit code 1.
  if (from <= 0 || to <= 0) {
    Log::Error("Wrong input from " + std::to_string(from) + " to " + std::to_string(to));
    return 1;
  }
  if (urlTemplate.empty()) {
    Log::Error("levels download: no page address for source " + std::string(source));
    return 1;
  }
  WordStackLevelDownloader downloader(std::move(settings));
  const int written = downloader.DownloadLevelInRange(levelSource, from, to);
  // Widened before subtracting, so 1 to the largest int doesn't overflow on the way.
  const int64_t wanted = to >= from ? static_cast<int64_t>(to) - from + 1 : 0;
  Log::Info("levels download: " + std::to_string(written) + " of " + std::to_string(wanted) + " levels written to " +
            downloader.TablePath(levelSource).string());
  // Levels 3 to 7 want 5; with one placeholder among them 4 are written and the exit code is 1. A
  // backward range compares 0 with 0 and returns 0.
  return written == wanted ? 0 : 1;
}

}  // namespace wg
