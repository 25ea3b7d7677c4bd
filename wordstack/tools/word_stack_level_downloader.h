// The level downloader: fetches the answers pages of a range of levels from one of two sources, one after
// another, parses each and adds or replaces that level's line in the source's table.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "wordstack/model/ws_level_model.h"
#include "wordstack/tools/http_text_fetcher.h"

namespace wg {

enum class LevelSource { WORD_STACK, WORD_CRUSH };

struct LevelDownloaderSettings {
  // Page addresses: "{0}" stands for the level number; without it the number is appended.
  // There are no built-in outside addresses: they are set by whoever runs the tool.
  std::string WORD_STACK_DOWNLOAD_LEVEL_URL;
  std::string WORD_CRUSH_DOWNLOAD_LEVEL_URL;
  std::filesystem::path dataFolder;
  // When set, every level goes to this table instead of the source's own one.
  std::optional<std::filesystem::path> tablePath;
  HttpFetchLimits limits;
};

class WordStackLevelDownloader {
 public:
  // A run is a sitting at someone else's server, not a mirror of it.
  static constexpr int kMaxLevelsPerRun = 10000;

  explicit WordStackLevelDownloader(LevelDownloaderSettings settings) : _settings(std::move(settings)) {}

  // The range routines from the two text inputs: both must be numbers above 0, else "Wrong input" is logged.
  // Return the number of levels fetched and written.
  int WordStackDownloadLevelInRange(std::string_view fromText, std::string_view toText);
  int WordCrushDownloadLevelInRange(std::string_view fromText, std::string_view toText);
  // Levels from..to in order (nothing when to < from); the number written, 0 for the wrong-input case
  // (also a range of more than kMaxLevelsPerRun levels, or one starting past the table's next line).
  // A level whose page yields nothing gets the empty "N\t\t\t" line when it is the table's next one.
  int DownloadLevelInRange(LevelSource source, int from, int to);
  // One page: fetch, parse, write. False when the page could not be fetched or written.
  bool WordStackGetLevelFromSource(int level) { return GetLevelFromSource(LevelSource::WORD_STACK, level); }
  bool WordCrushGetLevelFromSource(int level) { return GetLevelFromSource(LevelSource::WORD_CRUSH, level); }
  bool GetLevelFromSource(LevelSource source, int level);

  [[nodiscard]] std::filesystem::path TablePath(LevelSource source) const;
  [[nodiscard]] std::string LevelUrl(LevelSource source, int level) const;

 private:
  LevelDownloaderSettings _settings;
};

// The text of an input field read as a whole decimal number, 0 when it is not one.
[[nodiscard]] int ReadRangeInput(std::string_view text);

// `wordgame levels download`: source is "stack" or "crush"; urlTemplate as the settings above (empty:
// the source has no address and nothing is fetched). Returns 0 when every level of a valid range was
// fetched and written, 1 otherwise.
int RunLevelsDownload(std::string_view source, int from, int to, std::string_view urlTemplate,
                      const std::filesystem::path& dataFolder,
                      const std::optional<std::filesystem::path>& tablePath = std::nullopt,
                      const HttpFetchLimits& limits = {});

}  // namespace wg
