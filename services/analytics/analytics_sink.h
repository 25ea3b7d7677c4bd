// Where analytics events go: the game's file sink, or a recording sink in tests.
#pragma once

#include "services/analytics/analytics_event.h"

namespace wg {

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // Never throws and never reports back: analytics must not disturb play.
  virtual void Send(const AnalyticsEvent& event) = 0;
};

}  // namespace wg
