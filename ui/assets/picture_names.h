// The names of the pictures in the general atlas, so that one picture means one thing on every screen (the
// coin on the bar, in a reward row and on a price badge). Look one up with GameContext::GeneralSprite.
#pragma once

#include <string_view>

#include "core/game_types.h"

namespace wg::Pictures {

// Commodities and boosts.
inline constexpr std::string_view kCoin = "Coin-Icon";
inline constexpr std::string_view kEnergy = "Bolt-Icon";
inline constexpr std::string_view kHint = "Hint-Icon";
inline constexpr std::string_view kClear = "Fire-Icon";
inline constexpr std::string_view kShuffle = "Shuffle-Icon";
// Rewards and their boxes.
inline constexpr std::string_view kChest = "Chest-Icon";
inline constexpr std::string_view kGift = "Gift-Icon";
inline constexpr std::string_view kButterfly = "Butterfly-Icon";
inline constexpr std::string_view kStar = "Star-Icon";
inline constexpr std::string_view kTrophy = "Trophy-Icon";
inline constexpr std::string_view kParty = "Party-Icon";
inline constexpr std::string_view kAdvertisement = "Ad-Icon";
// Controls and states.
inline constexpr std::string_view kLock = "Lock-Icon";
inline constexpr std::string_view kUnlock = "Unlock-Icon";
inline constexpr std::string_view kSettings = "Settings-Icon";
inline constexpr std::string_view kHome = "Home-Icon";
inline constexpr std::string_view kTimer = "Timer-Icon";
inline constexpr std::string_view kSoundOn = "SoundOn";
inline constexpr std::string_view kSoundOff = "SoundOff";
inline constexpr std::string_view kMusicOn = "Music-Icon";
inline constexpr std::string_view kMusicOff = "Music-Off";
// Game types and quest kinds.
inline constexpr std::string_view kWordSearch = "Search-Icon";
inline constexpr std::string_view kWordStack = "Stack-Icon";
inline constexpr std::string_view kWords = "Words-Icon";
inline constexpr std::string_view kHidden = "Hidden-Icon";
inline constexpr std::string_view kChallenge = "Challenge-Icon";

// The picture of a daily quest's kind.
constexpr std::string_view OfQuest(DailyQuestType type) {
  switch (type) {
    case DailyQuestType::WIN_ALL_LEVEL:
      return kTrophy;
    case DailyQuestType::WIN_TIME_LEVEL:
      return kTimer;
    case DailyQuestType::WIN_HIDDEN_LEVEL:
      return kHidden;
    case DailyQuestType::FIND_WORD:
      return kWords;
    case DailyQuestType::WIN_CHALLENGE_MODE:
      return kChallenge;
    case DailyQuestType::WIN_STACK_LEVELS:
      return kWordStack;
  }
  return kTrophy;
}

}  // namespace wg::Pictures
