// Logger: writes to standard error, or to the innermost live capture.
#include "engine/platform/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace wg {
namespace {
// Sends each log line to the newest live capture, if there is one, and to standard error unless
// that capture silences it or its level is too low. Captures register themselves on construction
// and leave on destruction. One mutex guards the list, the minimum level and the captured lines.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}
LogLevel minimumLevel = LogLevel::Info;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}
}  // namespace

namespace Log {
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(LogMutex());
  minimumLevel = level;
}

void Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(LogMutex());
  bool silenced = false;
  if (!Captures().empty()) {
    // Only the innermost capture receives the line; outer ones do not see it.
    LogCapture* capture = Captures().back();
    // Recorded before the level test, so a capture also holds lines below the minimum level.
    capture->Add(level, text);
    silenced = capture->_silence;
  }
  if (!silenced && level >= minimumLevel) {
    // A string_view need not end in a null byte, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
}
}  // namespace Log

LogCapture::LogCapture(bool silence) : _silence(silence) {
  std::lock_guard lock(LogMutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  auto& captures = Captures();
  // Removes by address rather than popping the last, so captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Takes no lock because Write already holds the mutex; locking again here would deadlock.
void LogCapture::Add(LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); }

// Returns a copy, since another thread may add lines once the lock is released.
std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(LogMutex());
  return _lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(LogMutex());
  return std::any_of(_lines.begin(), _lines.end(),
                     [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(LogMutex());
  return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(fragment) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(LogMutex());
  return static_cast<int>(
      std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(LogMutex());
  _lines.clear();
}

}  // namespace wg
