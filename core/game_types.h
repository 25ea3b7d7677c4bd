// The shared enumerations. Their numbers are stored in saved records and configuration: never renumber.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/json.h"

namespace wg {

// Direction of a word on the board and of a drag (clockwise from straight up).
enum class WordDirection : int32_t {
  // Neighbouring values are 45 degrees apart, so the opposite direction is (value + 4) % 8: RIGHT,
  // 2, gives 6, LEFT, and TOP_LEFT, 7, gives 11 % 8 = 3, BOTTOM_RIGHT. Even values are straight
  // and odd ones diagonal.
  TOP = 0,
  TOP_RIGHT = 1,
  RIGHT = 2,
  BOTTOM_RIGHT = 3,
  BOTTOM = 4,
  BOTTOM_LEFT = 5,
  LEFT = 6,
  TOP_LEFT = 7
};

// Role of a listed word in a level.
enum class WordType : int32_t { NORMAL = 0, BUTTERFLY = 1, HIDDEN_FIRST_LETTER = 2 };

// Mode of a word-search level; TOTAL is the count.
enum class GameMode : int32_t {
  NORMAL = 0,
  BUTTERFLY = 1,
  TIME_PER_WORD = 2,
  TIME_PER_LEVEL = 3,
  HIDDEN_LETTER = 4,
  TIME_CHALLENGE = 5,
  // Equals the count only while the modes run from 0 without a gap. A mode added at 6 pushes this
  // to 7.
  TOTAL = 6
};

// What the player's relaxed-timers setting does to a timed level's clock: nothing, twice the time, no clock at all.
enum class TimerRelaxation : int32_t { OFF = 0, DOUBLE = 1, NONE = 2 };

// The two game types.
enum class GameType : int32_t { WORD_SEARCH = 0, WORD_STACK = 1 };

// State of a level in play.
enum class GameStatus : int32_t { PLAYING = 0, WIN = 1, LOSE = 2, PAUSE = 3 };

// Where templates are loaded from.
enum class AssetBundleLoadType : int32_t { LOCAL_TEMPLATE = 0, STREAMING_ASSETS = 1 };

// Outcome of checking a selected word.
enum class ConnectActionStatus : int32_t {
  // Zero is a success here, so a value-initialised status reads as CORRECT_WORD and not as
  // NOTHING; variables of this type need an explicit starting value.
  CORRECT_WORD = 0,
  ALREADY_FOUND_WORD = 1,
  WRONG_WORD = 2,
  CORRECT_BONUS_WORD = 3,
  ALREADY_FOUND_BONUS_WORD = 4,
  NOTHING = 5
};

// How a board tile shows its letter.
enum class TileDisplayType : int32_t { NORMAL = 0, HINTED = 1, HIDDEN = 2, CLEARED = 3 };

// The five commodities; TOTAL is the count.
enum class CommodityType : int32_t {
  // These numbers serve as keys too: BOOST_COST_GOLD accepts "3" for BOOST_SHUFFLE, and the type
  // of a new-player inventory entry is cast straight to this enumeration.
  ENERGY = 0,
  BOOST_HINT = 1,
  BOOST_CLEAR = 2,
  BOOST_SHUFFLE = 3,
  COIN = 4,
  // One past the last commodity, so loops over the commodities must stop before it.
  TOTAL = 5
};

// The two screens.
enum class ScreenType : int32_t { SCREEN_HOME = 0, SCREEN_GAME = 1 };

// Popups (2 and 3 stay unassigned).
enum class PopupType : int32_t {
  POPUP_SETTING = 0,
  POPUP_QUIT_GAME = 1,
  // The values jump from 1 to 4 here, so counting upward from POPUP_SETTING passes through two
  // numbers that have no enumerator.
  POPUP_CONFIRM = 4,
  POPUP_REWARD_ADS = 5,
  POPUP_RATE_US = 6,
  POPUP_DAILY_GIFT = 7,
  POPUP_DAILY_QUEST = 8,
  POPUP_BONUS_WORD = 9,
  POPUP_NOTICE = 10  // a message with one OK (a damaged save kept aside)
};

// Advertising network of a placement.
enum class AdsProvider : int32_t { PRIMARY_NETWORK = 0 };

// Result of using a boost.
enum class UseBoostErrorCode : int32_t {
  // Success is zero, so a result converted to bool is true on failure; compare with SUCCESS by
  // name.
  SUCCESS = 0,
  NOT_ENOUGH = 1,
  ALREADY_USED = 2,
  LOCKED = 3,
  CANT_FIND_WORD = 4,
  CANT_SHUFFLE = 5
};

// Kinds of in-game toast (2 stays unassigned; SAVE_FAILED tells the player progress is not on disk yet).
enum class NotificationToastType : int32_t {
  HINT_NOTIF = 0,
  CLEAR_NOTIF = 1,
  // Because of the gap before this value, the eight kinds reach number 8, and an array indexed by
  // the value needs nine slots.
  SHOW_ADS_ERROR = 3,
  NOT_ENOUGH_ENERGY = 4,
  CHALLENGE_MODE_LOCKED = 5,
  COMING_SOON = 6,
  SAVE_FAILED = 7,
  DEVELOPER_NOTIF = 8
};

// What a rewarded advertisement pays for.
enum class AdsPlacement : int32_t {
  // Zero is a real placement and there is no value for "none", so an unset placement has to be
  // represented some other way, such as an empty optional.
  REWARD_DOUBLE_LEVEL_END = 0,
  REWARD_ENERGY = 1,
  REWARD_DOUBLE_DAILY_GIFT = 2,
  REWARD_DOUBLE_DAILY_QUEST = 3,
  REWARD_COIN = 4
};

// Progress of the level-end doubling advertisement.
enum class LevelEndRewardAdsState : int32_t {
  // The zero value is the idle state, so a value-initialised variable starts with no
  // advertisement.
  NO_ADS = 0,
  SHOWING_ADS = 1,
  CLOSED_ADS = 2,
  REWARD_CALLBACK_SUCCESS = 3,
  REWARD_ADDED = 4
};

// State of the rate-us prompt.
enum class RateUsStatus : int32_t { NOT_SHOW = 0, SHOWED = 1, CLICK_RATE = 2, CLICK_LATER = 3, CLICK_NO = 4 };

// Player setting for board letters.
enum class LetterSize : int32_t { SMALL = 0, LARGE = 1 };

// Kinds of daily quest.
enum class DailyQuestType : int32_t {
  // Also the type a DailyQuestModel starts with.
  WIN_ALL_LEVEL = 0,
  WIN_TIME_LEVEL = 1,
  WIN_HIDDEN_LEVEL = 2,
  FIND_WORD = 3,
  WIN_CHALLENGE_MODE = 4,
  WIN_STACK_LEVELS = 5
};

// Progress of the current daily quest.
enum class DailyQuestStatus : int32_t { IN_PROGRESS = 0, COMPLETED = 1, CLAIMED = 2 };

// Pairs each value with its text for conversion in both directions. The array size is written by
// hand: too small a number does not compile, but too large a one silently adds rows holding value
// 0 and an empty name. A new enumerator therefore needs its row and a raised size together. Of the
// enumerations above, only TimerRelaxation has no such table.
template <>
struct EnumNames<WordDirection> {
  static constexpr std::array<std::pair<WordDirection, std::string_view>, 8> values = {{
      {WordDirection::TOP, "TOP"},
      {WordDirection::TOP_RIGHT, "TOP_RIGHT"},
      {WordDirection::RIGHT, "RIGHT"},
      {WordDirection::BOTTOM_RIGHT, "BOTTOM_RIGHT"},
      {WordDirection::BOTTOM, "BOTTOM"},
      {WordDirection::BOTTOM_LEFT, "BOTTOM_LEFT"},
      {WordDirection::LEFT, "LEFT"},
      {WordDirection::TOP_LEFT, "TOP_LEFT"},
  }};
};
// Stays below the table: a specialization must be declared before any use that would instantiate
// the general template.
WG_JSON_ENUM(WordDirection)

template <>
struct EnumNames<WordType> {
  // Names need to be unique only within one enumeration, as a lookup states its type: NORMAL also
  // appears in the tables of GameMode and TileDisplayType.
  static constexpr std::array<std::pair<WordType, std::string_view>, 3> values = {{
      {WordType::NORMAL, "NORMAL"},
      {WordType::BUTTERFLY, "BUTTERFLY"},
      {WordType::HIDDEN_FIRST_LETTER, "HIDDEN_FIRST_LETTER"},
  }};
};
WG_JSON_ENUM(WordType)

template <>
struct EnumNames<GameMode> {
  // TOTAL has a row as well, hence seven rows for six modes. A lookup by name can therefore return
  // it, and code that accepts a mode from text cannot take a match as proof of a playable mode.
  static constexpr std::array<std::pair<GameMode, std::string_view>, 7> values = {{
      {GameMode::NORMAL, "NORMAL"},
      {GameMode::BUTTERFLY, "BUTTERFLY"},
      {GameMode::TIME_PER_WORD, "TIME_PER_WORD"},
      {GameMode::TIME_PER_LEVEL, "TIME_PER_LEVEL"},
      {GameMode::HIDDEN_LETTER, "HIDDEN_LETTER"},
      {GameMode::TIME_CHALLENGE, "TIME_CHALLENGE"},
      {GameMode::TOTAL, "TOTAL"},
  }};
};
WG_JSON_ENUM(GameMode)

template <>
struct EnumNames<GameType> {
  static constexpr std::array<std::pair<GameType, std::string_view>, 2> values = {{
      {GameType::WORD_SEARCH, "WORD_SEARCH"},
      {GameType::WORD_STACK, "WORD_STACK"},
  }};
};
WG_JSON_ENUM(GameType)

template <>
struct EnumNames<GameStatus> {
  static constexpr std::array<std::pair<GameStatus, std::string_view>, 4> values = {{
      {GameStatus::PLAYING, "PLAYING"},
      {GameStatus::WIN, "WIN"},
      {GameStatus::LOSE, "LOSE"},
      {GameStatus::PAUSE, "PAUSE"},
  }};
};
WG_JSON_ENUM(GameStatus)

template <>
struct EnumNames<AssetBundleLoadType> {
  // GameConstants::BundleLoadType holds the second of these values.
  static constexpr std::array<std::pair<AssetBundleLoadType, std::string_view>, 2> values = {{
      {AssetBundleLoadType::LOCAL_TEMPLATE, "LOCAL_TEMPLATE"},
      {AssetBundleLoadType::STREAMING_ASSETS, "STREAMING_ASSETS"},
  }};
};
WG_JSON_ENUM(AssetBundleLoadType)

template <>
struct EnumNames<ConnectActionStatus> {
  static constexpr std::array<std::pair<ConnectActionStatus, std::string_view>, 6> values = {{
      {ConnectActionStatus::CORRECT_WORD, "CORRECT_WORD"},
      {ConnectActionStatus::ALREADY_FOUND_WORD, "ALREADY_FOUND_WORD"},
      {ConnectActionStatus::WRONG_WORD, "WRONG_WORD"},
      {ConnectActionStatus::CORRECT_BONUS_WORD, "CORRECT_BONUS_WORD"},
      {ConnectActionStatus::ALREADY_FOUND_BONUS_WORD, "ALREADY_FOUND_BONUS_WORD"},
      {ConnectActionStatus::NOTHING, "NOTHING"},
  }};
};
WG_JSON_ENUM(ConnectActionStatus)

template <>
struct EnumNames<TileDisplayType> {
  static constexpr std::array<std::pair<TileDisplayType, std::string_view>, 4> values = {{
      {TileDisplayType::NORMAL, "NORMAL"},
      {TileDisplayType::HINTED, "HINTED"},
      {TileDisplayType::HIDDEN, "HIDDEN"},
      {TileDisplayType::CLEARED, "CLEARED"},
  }};
};
WG_JSON_ENUM(TileDisplayType)

template <>
struct EnumNames<CommodityType> {
  // ConfigDataModel::Apply looks up price keys here before trying them as numbers: "BOOST_CLEAR"
  // gives value 2, whose default price is 150. Altering a text in this table makes configuration
  // that uses the old one stop matching, and its price is then left unchanged without an error.
  static constexpr std::array<std::pair<CommodityType, std::string_view>, 6> values = {{
      {CommodityType::ENERGY, "ENERGY"},
      {CommodityType::BOOST_HINT, "BOOST_HINT"},
      {CommodityType::BOOST_CLEAR, "BOOST_CLEAR"},
      {CommodityType::BOOST_SHUFFLE, "BOOST_SHUFFLE"},
      {CommodityType::COIN, "COIN"},
      {CommodityType::TOTAL, "TOTAL"},
  }};
};
WG_JSON_ENUM(CommodityType)

template <>
struct EnumNames<ScreenType> {
  static constexpr std::array<std::pair<ScreenType, std::string_view>, 2> values = {{
      {ScreenType::SCREEN_HOME, "SCREEN_HOME"},
      {ScreenType::SCREEN_GAME, "SCREEN_GAME"},
  }};
};
WG_JSON_ENUM(ScreenType)

template <>
struct EnumNames<PopupType> {
  // A row's position is not its value: the third row, index 2, holds POPUP_CONFIRM, which is 4.
  // Readers have to compare the stored values instead of indexing by them. Nine rows cover values
  // up to 10, and the unassigned 2 and 3 have none.
  static constexpr std::array<std::pair<PopupType, std::string_view>, 9> values = {{
      {PopupType::POPUP_SETTING, "POPUP_SETTING"},
      {PopupType::POPUP_QUIT_GAME, "POPUP_QUIT_GAME"},
      {PopupType::POPUP_CONFIRM, "POPUP_CONFIRM"},
      {PopupType::POPUP_REWARD_ADS, "POPUP_REWARD_ADS"},
      {PopupType::POPUP_RATE_US, "POPUP_RATE_US"},
      {PopupType::POPUP_DAILY_GIFT, "POPUP_DAILY_GIFT"},
      {PopupType::POPUP_DAILY_QUEST, "POPUP_DAILY_QUEST"},
      {PopupType::POPUP_BONUS_WORD, "POPUP_BONUS_WORD"},
      {PopupType::POPUP_NOTICE, "POPUP_NOTICE"},
  }};
};
WG_JSON_ENUM(PopupType)

template <>
struct EnumNames<AdsProvider> {
  // A single row still needs the doubled outer braces, one pair for std::array and one for the
  // array inside it.
  static constexpr std::array<std::pair<AdsProvider, std::string_view>, 1> values = {{
      {AdsProvider::PRIMARY_NETWORK, "PRIMARY_NETWORK"},
  }};
};
WG_JSON_ENUM(AdsProvider)

template <>
struct EnumNames<UseBoostErrorCode> {
  static constexpr std::array<std::pair<UseBoostErrorCode, std::string_view>, 6> values = {{
      {UseBoostErrorCode::SUCCESS, "SUCCESS"},
      {UseBoostErrorCode::NOT_ENOUGH, "NOT_ENOUGH"},
      {UseBoostErrorCode::ALREADY_USED, "ALREADY_USED"},
      {UseBoostErrorCode::LOCKED, "LOCKED"},
      {UseBoostErrorCode::CANT_FIND_WORD, "CANT_FIND_WORD"},
      {UseBoostErrorCode::CANT_SHUFFLE, "CANT_SHUFFLE"},
  }};
};
WG_JSON_ENUM(UseBoostErrorCode)

template <>
struct EnumNames<NotificationToastType> {
  // From SHOW_ADS_ERROR on, each value is one more than its row index, up to DEVELOPER_NOTIF,
  // value 8 at index 7.
  static constexpr std::array<std::pair<NotificationToastType, std::string_view>, 8> values = {{
      {NotificationToastType::HINT_NOTIF, "HINT_NOTIF"},
      {NotificationToastType::CLEAR_NOTIF, "CLEAR_NOTIF"},
      {NotificationToastType::SHOW_ADS_ERROR, "SHOW_ADS_ERROR"},
      {NotificationToastType::NOT_ENOUGH_ENERGY, "NOT_ENOUGH_ENERGY"},
      {NotificationToastType::CHALLENGE_MODE_LOCKED, "CHALLENGE_MODE_LOCKED"},
      {NotificationToastType::COMING_SOON, "COMING_SOON"},
      {NotificationToastType::SAVE_FAILED, "SAVE_FAILED"},
      {NotificationToastType::DEVELOPER_NOTIF, "DEVELOPER_NOTIF"},
  }};
};
WG_JSON_ENUM(NotificationToastType)

template <>
struct EnumNames<AdsPlacement> {
  static constexpr std::array<std::pair<AdsPlacement, std::string_view>, 5> values = {{
      {AdsPlacement::REWARD_DOUBLE_LEVEL_END, "REWARD_DOUBLE_LEVEL_END"},
      {AdsPlacement::REWARD_ENERGY, "REWARD_ENERGY"},
      {AdsPlacement::REWARD_DOUBLE_DAILY_GIFT, "REWARD_DOUBLE_DAILY_GIFT"},
      {AdsPlacement::REWARD_DOUBLE_DAILY_QUEST, "REWARD_DOUBLE_DAILY_QUEST"},
      {AdsPlacement::REWARD_COIN, "REWARD_COIN"},
  }};
};
WG_JSON_ENUM(AdsPlacement)

template <>
struct EnumNames<LevelEndRewardAdsState> {
  // The names are independent of the numbers: reordering rows changes nothing for a lookup by
  // value or by name, whereas reordering the enumerators' numbers would change the meaning of
  // stored ones.
  static constexpr std::array<std::pair<LevelEndRewardAdsState, std::string_view>, 5> values = {{
      {LevelEndRewardAdsState::NO_ADS, "NO_ADS"},
      {LevelEndRewardAdsState::SHOWING_ADS, "SHOWING_ADS"},
      {LevelEndRewardAdsState::CLOSED_ADS, "CLOSED_ADS"},
      {LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS, "REWARD_CALLBACK_SUCCESS"},
      {LevelEndRewardAdsState::REWARD_ADDED, "REWARD_ADDED"},
  }};
};
WG_JSON_ENUM(LevelEndRewardAdsState)

template <>
struct EnumNames<RateUsStatus> {
  static constexpr std::array<std::pair<RateUsStatus, std::string_view>, 5> values = {{
      {RateUsStatus::NOT_SHOW, "NOT_SHOW"},
      {RateUsStatus::SHOWED, "SHOWED"},
      {RateUsStatus::CLICK_RATE, "CLICK_RATE"},
      {RateUsStatus::CLICK_LATER, "CLICK_LATER"},
      {RateUsStatus::CLICK_NO, "CLICK_NO"},
  }};
};
WG_JSON_ENUM(RateUsStatus)

template <>
struct EnumNames<LetterSize> {
  static constexpr std::array<std::pair<LetterSize, std::string_view>, 2> values = {{
      {LetterSize::SMALL, "SMALL"},
      {LetterSize::LARGE, "LARGE"},
  }};
};
WG_JSON_ENUM(LetterSize)

template <>
struct EnumNames<DailyQuestType> {
  // The size must follow when a quest kind is added; a seventh row with the size left at 6 is
  // rejected by the compiler.
  static constexpr std::array<std::pair<DailyQuestType, std::string_view>, 6> values = {{
      {DailyQuestType::WIN_ALL_LEVEL, "WIN_ALL_LEVEL"},
      {DailyQuestType::WIN_TIME_LEVEL, "WIN_TIME_LEVEL"},
      {DailyQuestType::WIN_HIDDEN_LEVEL, "WIN_HIDDEN_LEVEL"},
      {DailyQuestType::FIND_WORD, "FIND_WORD"},
      {DailyQuestType::WIN_CHALLENGE_MODE, "WIN_CHALLENGE_MODE"},
      {DailyQuestType::WIN_STACK_LEVELS, "WIN_STACK_LEVELS"},
  }};
};
WG_JSON_ENUM(DailyQuestType)

template <>
struct EnumNames<DailyQuestStatus> {
  static constexpr std::array<std::pair<DailyQuestStatus, std::string_view>, 3> values = {{
      {DailyQuestStatus::IN_PROGRESS, "IN_PROGRESS"},
      {DailyQuestStatus::COMPLETED, "COMPLETED"},
      {DailyQuestStatus::CLAIMED, "CLAIMED"},
  }};
};
WG_JSON_ENUM(DailyQuestStatus)

// The name of a value, or its number as text when it has no name.
template <typename E>
std::string EnumName(E value) {
  // An empty view is the sign for "no name", so no table row may carry an empty text. PopupType
  // value 4 gives "POPUP_CONFIRM", while the unassigned 2 gives "2". The cast is required because
  // a scoped enumeration does not convert to a number by itself, and the result is an owned string
  // in both cases.
  std::string_view name = EnumToName(value);
  return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

}  // namespace wg
