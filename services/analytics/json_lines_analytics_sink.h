// The game's analytics sink: one JSON object per event, appended to a file in the user data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "services/analytics/analytics_sink.h"

namespace wg {

// How much disk the events may take: the live file moves aside at a size, the last few stay, and nothing is
// written while the disk is nearly full, so that the saves keep their room.
struct AnalyticsFileLimits {
  std::uintmax_t rotateAtBytes = std::uintmax_t{1} << 20;
  int keptFiles = 3;  // <file>.1 (the newest) to <file>.3
  std::uintmax_t reservedFreeBytes = std::uintmax_t{32} << 20;
};

// The bytes free for this process on the disk of a folder, or none when the system cannot say.
using FreeSpaceQuery = std::function<std::optional<std::uintmax_t>(const std::filesystem::path& folder)>;
[[nodiscard]] std::optional<std::uintmax_t> DiskFreeSpace(const std::filesystem::path& folder);

class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit JsonLinesAnalyticsSink(std::filesystem::path file, AnalyticsFileLimits limits = {},
                                  FreeSpaceQuery freeSpace = DiskFreeSpace);
  // <user data folder>/analytics.jsonl
  static std::filesystem::path DefaultFile();

  void Send(const AnalyticsEvent& event) override;
  // {"name": ..., "parameters": {...}, "time": "2026-01-02T03:04:05.000Z"}
  [[nodiscard]] static std::string ToJsonLine(const AnalyticsEvent& event);

  [[nodiscard]] const std::filesystem::path& File() const { return _file; }
  // <file>.n, the n-th newest file moved aside (1 to keptFiles).
  [[nodiscard]] std::filesystem::path RotatedFile(int n) const;

 private:
  [[nodiscard]] bool LeavesRoomForSaves(std::uintmax_t bytes);
  // False when the live file is still too full to take `bytes` more.
  [[nodiscard]] bool RotateIfFull(std::uintmax_t bytes);
  void WarnOnce(const std::string& text);

  std::filesystem::path _file;
  AnalyticsFileLimits _limits;
  FreeSpaceQuery _freeSpace;
  bool _warned = false;    // one warning for an unwritable file, not one per event
  bool _lowSpace = false;  // one warning for each spell of a nearly full disk
};

}  // namespace wg
