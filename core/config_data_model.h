// The configuration record: every tunable number of the game with its default.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commodity_data_model.h"
#include "core/game_types.h"
#include "engine/platform/json.h"

namespace wg {

class CommodityModel;

struct BonusWordConfigModel {
  int32_t WordQuantity = 20;
  CommodityType RewardType = CommodityType::COIN;
  int32_t RewardQuantity = 25;
};
WG_JSON_RECORD(BonusWordConfigModel, WordQuantity, RewardType, RewardQuantity)

struct TimeChallengeConfigModel {
  int32_t unlockLevel = 0;
  int32_t minLetter = 0;
  int32_t maxLetter = 0;
  int32_t minBoardSize = 0;
  int32_t maxBoardSize = 0;
  int32_t timeSeconds = 0;
};
WG_JSON_RECORD(TimeChallengeConfigModel, unlockLevel, minLetter, maxLetter, minBoardSize, maxBoardSize, timeSeconds)

struct DailyQuestModel {
  DailyQuestType type = DailyQuestType::WIN_ALL_LEVEL;
  int32_t requireLevel = 0;
  int32_t requireQuantity = 0;
};
WG_JSON_RECORD(DailyQuestModel, type, requireLevel, requireQuantity)

struct DailyQuestConfigModel {
  int32_t unlockLevel = 0;
  std::string prizeBoxId;
  std::string startTimestamp;
  std::string endTimestamp;
  std::vector<DailyQuestModel> DAILY_QUEST_LIST;
};
WG_JSON_RECORD(DailyQuestConfigModel, unlockLevel, prizeBoxId, startTimestamp, endTimestamp, DAILY_QUEST_LIST)

// The new-player map built from the list on first access. A copied record starts
// without it and builds its own from its copied list.
class NewPlayerInventoryCache {
 public:
  NewPlayerInventoryCache();
  ~NewPlayerInventoryCache();
  NewPlayerInventoryCache(const NewPlayerInventoryCache&);
  NewPlayerInventoryCache& operator=(const NewPlayerInventoryCache&);

  std::unique_ptr<std::map<CommodityType, CommodityModel>> map;
};

class ConfigDataModel {
 public:
  ConfigDataModel();
  ~ConfigDataModel();
  ConfigDataModel(const ConfigDataModel& other);
  ConfigDataModel& operator=(const ConfigDataModel& other);

  // Applies a configuration object onto this record: keys present replace the
  // field (BOOST_COST_GOLD and BONUS_WORD_CONFIG entry by entry), others keep it.
  void Apply(const Json& json);

  int32_t MAX_POINT_PER_LEVEL = 65;
  std::string EPISODE_REWARD_PRIZEBOX_ID = "EpisodePrizeBox";
  std::string BUTTERFLY_REWARD_PRIZEBOX_ID = "ButterflyPrizeBox";
  std::string DAILY_GIFT_PRIZEBOX_ID = "DailyGiftPrizeBox";
  int32_t LEVEL_REWARD_CONSTANT = 10;
  int32_t BUTTERFLY_REWARD_PERCENTAGE = 80;
  int32_t REWARD_ADS_ENERGY = 2;
  int32_t REWARD_ADS_ENERGY_CAP_PER_DAY = 5;
  int32_t REWARD_ADS_DOUBLE_DOUBLELEVELEND_CAP_PER_DAY = -1;
  int32_t BANNER_ADS_UNLOCK_LEVEL = 10;
  int32_t REWARD_ADS_COIN = 50;
  int32_t UNLOCK_BOOST_HINT = 3;
  int32_t UNLOCK_BOOST_CLEAR = 6;
  std::optional<std::vector<CommodityDataModel>> NEW_PLAYER_INVENTORY_LIST;
  std::vector<AdsProvider> ADS_PROVIDERS{AdsProvider::PRIMARY_NETWORK};
  int32_t RATE_US_DAY_TO_SHOW = 2;
  int32_t RATE_US_REAPPEAR_INTERVAL = 3;
  bool RATE_US_ENABLE = true;
  int32_t TIME_LEVEL_TIME_EACH_WORD = 10;
  int32_t TIME_WORD_FIRST_WORD_TIME = 15;
  int32_t TIME_WORD_EXTRA_TIME = 8;
  int32_t UNLOCK_DAILY_GIFT_LEVEL = 10;
  std::optional<DailyQuestConfigModel> DAILY_QUEST_CONFIG;
  bool ENABLE_NEW_ANDROID_RATE = true;
  int32_t FIRST_CHAPTER_LEVEL_LENGTH = 4;
  std::vector<int32_t> CHAPTER_REWARD_LENGTH{4, 6, 10};
  std::optional<TimeChallengeConfigModel> TIME_CHALLENGE_CONFIG;
  std::map<CommodityType, int32_t> BOOST_COST_GOLD{
      {CommodityType::BOOST_SHUFFLE, 50}, {CommodityType::BOOST_HINT, 100}, {CommodityType::BOOST_CLEAR, 150}};
  BonusWordConfigModel BONUS_WORD_CONFIG;

  // The new-player commodities by type, built once from NEW_PLAYER_INVENTORY_LIST
  // (a later entry of a type replaces an earlier one). Callers clone entries.
  const std::map<CommodityType, CommodityModel>& NEW_PLAYER_INVENTORY() const;
  // The coin price of a boost, 0 when none is configured.
  [[nodiscard]] int32_t BoostCost(CommodityType type) const;

 private:
  mutable NewPlayerInventoryCache _newPlayerInventory;
};

}  // namespace wg
