// The saved player record, stored as JSON under "pd".
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/json.h"

namespace wg {

// Built with no arguments: sound and music on, everything else zero or empty.
// Members missing from stored text keep these values; loading repairs levels
// and chapter below 1.
struct PlayerDataModel {
  int32_t level = 0;
  int32_t stackLevel = 0;
  std::string facebookId;
  std::string appleId;
  bool enableSound = true;
  bool enableMusic = true;
  int64_t lastClaimDailyGift = 0;  // UTC milliseconds since 1970; 0 = never
  int32_t numbDailyGiftClaimed = 0;
  int32_t letterSize = 0;  // a LetterSize value
  int32_t levelRewardProgress = 0;
  int32_t levelRewardTotal = 0;
  int32_t bonusWordCount = 0;
  int32_t relaxedTimerWins = 0;  // timed levels won with the relaxed timers on: they set no time to beat
};
WG_JSON_RECORD(PlayerDataModel, level, stackLevel, facebookId, appleId, enableSound, enableMusic, lastClaimDailyGift,
               numbDailyGiftClaimed, letterSize, levelRewardProgress, levelRewardTotal, bonusWordCount,
               relaxedTimerWins)

// Counters beyond this cannot come from play, and leave room to count on without overflow.
inline constexpr int32_t kMaxSavedCounter = 1'000'000'000;

// Empty when every member is within what play can produce; otherwise names the member.
[[nodiscard]] std::string CheckPlayerRecord(const PlayerDataModel& record);

}  // namespace wg
