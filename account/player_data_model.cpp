// The ranges a saved player record must keep.
#include "account/player_data_model.h"

#include "engine/platform/clock.h"

namespace wg {
namespace {
std::string OutOfRange(const char* member, int64_t value) {
  return "member \"" + std::string(member) + "\" holds " + std::to_string(value) + ", out of its range";
}
}  // namespace

std::string CheckPlayerRecord(const PlayerDataModel& record) {
  // Levels and the chapter at 0 or below are repaired to 1 when loading; only the far end is out of range.
  const std::pair<const char*, int32_t> levels[] = {
      {"level", record.level}, {"stackLevel", record.stackLevel}, {"levelRewardTotal", record.levelRewardTotal}};
  for (const auto& [member, value] : levels) {
    if (value > kMaxSavedCounter || value < -kMaxSavedCounter) return OutOfRange(member, value);
  }
  const std::pair<const char*, int32_t> counters[] = {{"levelRewardProgress", record.levelRewardProgress},
                                                      {"bonusWordCount", record.bonusWordCount},
                                                      {"relaxedTimerWins", record.relaxedTimerWins},
                                                      {"numbDailyGiftClaimed", record.numbDailyGiftClaimed}};
  for (const auto& [member, value] : counters) {
    if (value < 0 || value > kMaxSavedCounter) return OutOfRange(member, value);
  }
  if (record.letterSize != 0 && record.letterSize != 1) return OutOfRange("letterSize", record.letterSize);
  // A claim an older build made under a clock before 1970 is negative, and still the player's.
  if (!IsReadableSavedTime(record.lastClaimDailyGift))
    return OutOfRange("lastClaimDailyGift", record.lastClaimDailyGift);
  return "";
}

}  // namespace wg
