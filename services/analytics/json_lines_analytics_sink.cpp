// Appends analytics events to a JSON-lines file; a failure to write is logged once and otherwise ignored.
#include "services/analytics/json_lines_analytics_sink.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "engine/platform/clock.h"
#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/user_folder.h"

namespace wg {

namespace fs = std::filesystem;

// Each event becomes one line of JSON, and the file is opened and closed again for every event.
// Before writing, Send makes the folder, checks the free space and moves a full file aside; either
// of the last two steps can drop the event. A failure to move or open the file is logged, not
// reported to the caller.
std::optional<std::uintmax_t> DiskFreeSpace(const fs::path& folder) {
  std::error_code error;
  const fs::space_info space = fs::space(folder.empty() ? fs::path(".") : folder, error);
  // The standard library sets a figure it cannot determine to all ones, which would otherwise pass
  // for a huge free space.
  if (error || space.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
  return space.available;
}

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(fs::path file, AnalyticsFileLimits limits, FreeSpaceQuery freeSpace)
    : _file(std::move(file)), _limits(limits), _freeSpace(std::move(freeSpace)) {}

fs::path JsonLinesAnalyticsSink::DefaultFile() { return UserDataFolder() / kFileName; }

fs::path JsonLinesAnalyticsSink::RotatedFile(int n) const {
  // Adding to the path's text gives analytics.jsonl.2 for n = 2, beside the live file.
  fs::path rotated = _file;
  rotated += "." + std::to_string(n);
  return rotated;
}

std::string JsonLinesAnalyticsSink::ToJsonLine(const AnalyticsEvent& event) {
  Json parameters = Json::object();
  // A plain pair, not a structured binding: clang 14 cannot capture bindings in a lambda.
  for (const auto& entry : event.parameters) {
    const std::string& key = entry.first;
    // The visit keeps each value's type, so an integer is written as a number. If a key comes
    // twice, the later value replaces the earlier.
    std::visit([&](const auto& v) { parameters[key] = v; }, entry.second);
  }
  Json line = Json::object();
  line["name"] = event.name;
  line["parameters"] = std::move(parameters);
  line["time"] = FormatIsoUtc(event.utcMillis);
  // Replace rather than throw on a context text that is not valid UTF-8.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Failed moves and failed writes share this flag and it is never reset, so the first warning
// silences both kinds.
void JsonLinesAnalyticsSink::WarnOnce(const std::string& text) {
  if (_warned) return;
  _warned = true;
  Log::Warning(text);
}

bool JsonLinesAnalyticsSink::LeavesRoomForSaves(std::uintmax_t bytes) {
  const auto free = _freeSpace ? _freeSpace(_file.parent_path()) : std::nullopt;
  // Unknown free space counts as enough. With the default reserve of 33,554,432 bytes, a 200-byte
  // line needs 33,554,632 free.
  if (!free || *free >= _limits.reservedFreeBytes + bytes) {
    _lowSpace = false;
    return true;
  }
  if (!_lowSpace) {
    _lowSpace = true;
    Log::Warning("Analytics: only " + std::to_string(*free / 1024) + " KB free on the disk of " + _file.string() +
                 "; events are dropped until there is room, which the saves need");
  }
  return false;
}

bool JsonLinesAnalyticsSink::RotateIfFull(std::uintmax_t bytes) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(_file, error);
  // A missing file gives an error here and is simply created by the write. An empty one is never
  // moved, so a line longer than the limit still gets written.
  if (error || size == 0 || size + bytes <= _limits.rotateAtBytes) return true;
  // The oldest goes, each other moves one along, and the live file becomes <file>.1.
  if (_limits.keptFiles > 0) {
    fs::remove(RotatedFile(_limits.keptFiles), error);
    // Runs from the oldest down so that each target name is already vacated: with three kept
    // files, .2 becomes .3 before .1 becomes .2.
    for (int n = _limits.keptFiles - 1; n >= 1; --n) {
      if (fs::exists(RotatedFile(n), error)) fs::rename(RotatedFile(n), RotatedFile(n + 1), error);
    }
    fs::rename(_file, RotatedFile(1), error);
  } else {
    fs::remove(_file, error);
  }
  // Each call sets the error afresh, so only the last step, on the live file, decides.
  if (!error) return true;
  WarnOnce("Analytics: cannot move " + _file.string() + " aside (" + error.message() + "); events are dropped");
  return false;
}

void JsonLinesAnalyticsSink::Send(const AnalyticsEvent& event) {
  const std::string line = ToJsonLine(event) + '\n';
  std::error_code error;
  // The error is not checked here, because opening the file below fails too and warns.
  if (_file.has_parent_path()) fs::create_directories(_file.parent_path(), error);
  if (!LeavesRoomForSaves(line.size()) || !RotateIfFull(line.size())) return;
  // Binary mode keeps the newline one byte on every platform, so line.size() matches what the file
  // grows by.
  std::ofstream out(_file, std::ios::app | std::ios::binary);
  if (out) out << line;
  if (!out) WarnOnce("Analytics: cannot write to " + _file.string() + "; events are dropped");
}

}  // namespace wg
