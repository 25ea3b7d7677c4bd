// Process-wide constants of the game.
#pragma once

#include <cstdint>

#include "core/game_types.h"

namespace wg::GameConstants {

// Compile-time settings shared by all code that includes them; Version also names a folder in
// GetGameConfigFilePath, so changing it moves that path.
inline constexpr const char* Version = "2.0.5";
inline constexpr AssetBundleLoadType BundleLoadType = AssetBundleLoadType::STREAMING_ASSETS;
// Both bounds are inclusive: DictionaryManager expects a puzzle and an accepted list for each
// length from 3 to 10, sixteen in all.
inline constexpr int32_t MIN_WORD_LENGTH = 3;
inline constexpr int32_t MAX_WORD_LENGTH = 10;
inline constexpr int32_t MAX_BOARD_SIZE = 15;
inline constexpr char HIDDEN_CHARACTER_DISPLAY = '?';
inline constexpr const char* NOTIFICATION_CHANNEL_ID = "game_channel";
inline constexpr int32_t NotificationDailyGiftReminderHour = 7;
inline constexpr int32_t NotificationDailyGiftPresetDay = 7;
inline constexpr int32_t NotificationDailyQuestStartReminderHour = 8;
inline constexpr int32_t NotificationDailyQuestStartPresetDay = 7;
inline constexpr int32_t NotificationDailyQuestEndReminderHour = 21;

}  // namespace wg::GameConstants
