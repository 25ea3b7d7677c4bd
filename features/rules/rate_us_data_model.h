// The rate-us prompt's saved record.
#pragma once

#include <cstdint>

#include "core/game_types.h"
#include "engine/platform/json.h"

namespace wg {

struct RateUsDataModel {
  RateUsDataModel() = default;
  RateUsDataModel(RateUsStatus status, int64_t lastShowedTime, int32_t showedCount, int64_t startDate)
      : Status(status), LastShowedTime(lastShowedTime), ShowedCount(showedCount), StartDate(startDate) {}

  RateUsStatus Status = RateUsStatus::NOT_SHOW;
  int64_t LastShowedTime = 0;  // UTC milliseconds; 0 = never
  int32_t ShowedCount = 0;
  int64_t StartDate = 0;  // UTC milliseconds of the first start
};
WG_JSON_RECORD(RateUsDataModel, Status, LastShowedTime, ShowedCount, StartDate)

}  // namespace wg
