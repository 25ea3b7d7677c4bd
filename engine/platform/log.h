// Logging with three levels; tests capture the lines instead of reading stderr.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wg {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// Lines below this level are dropped before they reach any sink (not captures).
void SetMinimumLevel(LogLevel level);
}  // namespace Log

// Records every log line written while it lives (on any thread). Lines still
// go to standard error unless `silence` is set.
class LogCapture {
 public:
  explicit LogCapture(bool silence = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<LogLine> Lines() const;
  // True when some line of that level contains `fragment`.
  [[nodiscard]] bool Contains(std::string_view fragment) const;
  [[nodiscard]] bool Contains(LogLevel level, std::string_view fragment) const;
  [[nodiscard]] int Count(LogLevel level) const;
  void Clear();

 private:
  friend void Log::Write(LogLevel, std::string_view);
  void Add(LogLevel level, std::string_view text);
  std::vector<LogLine> _lines;
  bool _silence;
};

}  // namespace wg
