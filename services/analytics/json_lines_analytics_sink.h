// The game's analytics sink: one JSON object per event, appended to a file in the user data folder.
#pragma once

#include <filesystem>
#include <string>

#include "services/analytics/analytics_sink.h"

namespace wg {

class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit JsonLinesAnalyticsSink(std::filesystem::path file);
  // <user data folder>/analytics.jsonl
  static std::filesystem::path DefaultFile();

  void Send(const AnalyticsEvent& event) override;
  // {"name": ..., "parameters": {...}, "time": "2026-01-02T03:04:05.000Z"}
  [[nodiscard]] static std::string ToJsonLine(const AnalyticsEvent& event);

  [[nodiscard]] const std::filesystem::path& File() const { return _file; }

 private:
  std::filesystem::path _file;
  bool _warned = false;  // one warning for an unwritable file, not one per event
};

}  // namespace wg
