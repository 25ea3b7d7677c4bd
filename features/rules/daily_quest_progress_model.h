// The current daily quest as it is saved, and the fill rules of its progress bars.
#pragma once

#include <cstdint>

#include "core/game_types.h"
#include "engine/platform/json.h"

namespace wg {

// Times are local wall-clock milliseconds since 1970-01-01 00:00.
struct DailyQuestProgressModel {
  DailyQuestProgressModel() = default;
  DailyQuestProgressModel(DailyQuestType type_, int64_t startTime_, int64_t endTime_)
      : type(type_), startTime(startTime_), endTime(endTime_) {}

  DailyQuestType type = DailyQuestType::WIN_ALL_LEVEL;
  int32_t currentQuantity = 0;
  DailyQuestStatus status = DailyQuestStatus::IN_PROGRESS;
  int64_t startTime = 0;
  int64_t endTime = 0;
  int64_t lastAutoSurface = 0;  // 0 = never
};
WG_JSON_RECORD(DailyQuestProgressModel, type, currentQuantity, status, startTime, endTime, lastAutoSurface)

// The button's fill: progress over the target (a target of 0 or less counts as reached).
[[nodiscard]] inline float DailyQuestButtonFill(int32_t currentQuantity, int32_t requireQuantity) {
  if (requireQuantity <= 0) return 1.0f;
  return static_cast<float>(currentQuantity) / static_cast<float>(requireQuantity);
}

// The popup's bar: as the button, but a little progress shows at least a tenth.
[[nodiscard]] inline float DailyQuestPopupBarFill(int32_t currentQuantity, int32_t requireQuantity) {
  const float fill = DailyQuestButtonFill(currentQuantity, requireQuantity);
  return fill > 0.0f && fill < 0.1f ? 0.1f : fill;
}

}  // namespace wg
