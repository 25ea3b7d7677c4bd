// Turns game moments into named analytics events and hands them to a sink.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/game_types.h"
#include "core/registered_instance.h"
#include "engine/platform/clock.h"
#include "services/analytics/analytics_sink.h"

namespace wg {

// The extra parameters of the level events, read from the word-search gameplay
// model by its owner (this layer cannot see the model).
struct LevelExtraData {
  GameMode type = GameMode::NORMAL;
  int32_t size = 0;  // board width in cells
  int32_t word = 0;  // words hidden in the board
};

class AnalyticManager : public RegisteredInstance<AnalyticManager> {
 public:
  static constexpr int FUNNEL_MAX_LEVEL = 30;
  // The soft-currency kind of every item event: all commodities are earned in play.
  static constexpr const char* kSoftCurrency = "soft";

  // Sends to `sink`, which must outlive the manager, each event stamped by `clock`.
  AnalyticManager(AnalyticsSink& sink, const Clock& clock);
  // Sends to the game's default sink, analytics.jsonl in the user data folder.
  explicit AnalyticManager(const Clock& clock);
  ~AnalyticManager();
  AnalyticManager(const AnalyticManager&) = delete;
  AnalyticManager& operator=(const AnalyticManager&) = delete;

  [[nodiscard]] static AnalyticsParameters GenerateLevelExtraData(const LevelExtraData& level);
  void TrackLevelStart(int level, const LevelExtraData& extra);
  void TrackLevelComplete(int level, const LevelExtraData& extra);
  void TrackLevelFail(int level, const LevelExtraData& extra);

  // "word_search" or "word_stack" with the level after the advance.
  void TrackGameTypeComplete(int level, GameType gameType);

  // Reward events: pass the first reward of the list, or TOTAL and 0 when the list is empty.
  void TrackClaimEpisodeReward(int level, CommodityType type, int quantity);
  void TrackShowRewardAdsOfferForEpisode(int level, CommodityType type, int quantity);
  void TrackWatchRewardAdsOfferForEpisode(int level, CommodityType type, int quantity);
  void TrackShowRewardAdsOfferForDailyGift(int level, CommodityType type, int quantity);
  void TrackShowRewardAdsWatchedForDailyGift(int level, CommodityType type, int quantity);
  void TrackShowRewardAdsOfferForDailyQuest(int level, CommodityType type, int quantity);
  void TrackShowRewardAdsWatchedForDailyQuest(int level, CommodityType type, int quantity);
  void TrackShowRewardAdsOfferForNoEnergy(int level, CommodityType type, int quantity);
  void TrackShowRewardAdsWatchedForNoEnergy(int level, CommodityType type, int quantity);
  void TrackWatchRewardAdsOfferForCoin(int level, CommodityType type, int quantity);

  void TrackResourceSource(CommodityType type, int amount, int balanceAfter, std::string_view context);
  void TrackResourceSink(CommodityType type, int amount, int balanceAfter, std::string_view context);

  // `timesShown` counts this showing too.
  void TrackRateUsShow(int level, int timesShown);
  void TrackRateUsClickRate(int level, int timesShown);
  void TrackRateUsClickNo(int level, int timesShown);
  void TrackRateUsClickLater(int level, int timesShown);

 private:
  void Send(AnalyticsEventKind kind, std::string name, AnalyticsParameters parameters);
  void SendLevelEvent(const char* name, int level, const LevelExtraData& extra);
  void SendRewardEvent(const char* name, int level, CommodityType type, int quantity);
  void SendItemEvent(const char* name, CommodityType type, int amount, int balanceAfter, std::string_view context);
  void SendRateUsEvent(const char* name, int level, int timesShown);

  const Clock& _clock;
  std::unique_ptr<AnalyticsSink> _ownedSink;
  AnalyticsSink* _sink;
};

}  // namespace wg
