// An analytics sink that keeps every event in memory, for tests.
#pragma once

#include <string>
#include <vector>

#include "services/analytics/analytics_sink.h"

namespace wg {

class RecordingAnalyticsSink : public AnalyticsSink {
 public:
  void Send(const AnalyticsEvent& event) override { events.push_back(event); }

  // Events of that name, in the order they were sent.
  [[nodiscard]] std::vector<AnalyticsEvent> Named(const std::string& name) const {
    std::vector<AnalyticsEvent> found;
    for (const AnalyticsEvent& event : events) {
      if (event.name == name) found.push_back(event);
    }
    return found;
  }
  void Clear() { events.clear(); }

  std::vector<AnalyticsEvent> events;
};

}  // namespace wg
