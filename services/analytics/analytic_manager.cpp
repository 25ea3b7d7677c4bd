// The analytics event vocabulary: names and parameters of every event the game sends.
#include "services/analytics/analytic_manager.h"

#include "core/word_search_utils.h"
#include "services/analytics/json_lines_analytics_sink.h"

namespace wg {

// Track methods choose an event name and hand their arguments to a helper that builds the
// parameters for one family of events: level, reward, item or rate-us. Those helpers, and
// TrackGameTypeComplete directly, end in Send, which stamps the event and passes it to _sink at
// once; nothing is queued here. _sink points either at the caller's sink, as in this constructor,
// or at the one held by _ownedSink. The clock is kept by reference in both cases, so it must
// outlive the manager.
AnalyticManager::AnalyticManager(AnalyticsSink& sink, const Clock& clock) : _clock(clock), _sink(&sink) {
  RegisterInstance();
}

// _ownedSink is declared before _sink in the class, so it is already built when _sink takes its
// raw pointer. Swapping the two declarations would read a pointer that does not exist yet.
AnalyticManager::AnalyticManager(const Clock& clock)
    : _clock(clock),
      _ownedSink(std::make_unique<JsonLinesAnalyticsSink>(JsonLinesAnalyticsSink::DefaultFile())),
      _sink(_ownedSink.get()) {
  RegisterInstance();
}

// The body runs before the members are destroyed, so an owned sink is still alive while the
// instance unregisters.
AnalyticManager::~AnalyticManager() { UnregisterInstance(); }

void AnalyticManager::Send(AnalyticsEventKind kind, std::string name, AnalyticsParameters parameters) {
  AnalyticsEvent event;
  event.kind = kind;
  event.name = std::move(name);
  event.parameters = std::move(parameters);
  // The time is read at the send, so a Track call made late carries the later time.
  event.utcMillis = WordSearch::Utils::GetCurrentUtcLong(_clock);
  _sink->Send(event);
}

// The type goes out by its enum name and the other two as numbers. The list is a vector, so this
// order is the order the sink sees.
AnalyticsParameters AnalyticManager::GenerateLevelExtraData(const LevelExtraData& level) {
  return {{"type", EnumName(level.type)}, {"size", level.size}, {"word", level.word}};
}

void AnalyticManager::SendLevelEvent(const char* name, int level, const LevelExtraData& extra) {
  AnalyticsParameters parameters{{"level_index", level}};
  // The loop keeps the returned temporary alive until it ends, so its entries can be moved out.
  // The result starts with level_index, followed by type, size and word.
  for (auto& parameter : GenerateLevelExtraData(extra)) parameters.push_back(std::move(parameter));
  Send(AnalyticsEventKind::LEVEL, name, std::move(parameters));
}

void AnalyticManager::TrackLevelStart(int level, const LevelExtraData& extra) {
  SendLevelEvent("level_start", level, extra);
}
void AnalyticManager::TrackLevelComplete(int level, const LevelExtraData& extra) {
  SendLevelEvent("level_complete", level, extra);
}
void AnalyticManager::TrackLevelFail(int level, const LevelExtraData& extra) {
  SendLevelEvent("level_fail", level, extra);
}

// A game type other than WORD_STACK is sent as word_search, so a new GameType would be counted
// there until it gets a case of its own. The level's key is "level" here, but "level_index" in the
// level events.
void AnalyticManager::TrackGameTypeComplete(int level, GameType gameType) {
  Send(AnalyticsEventKind::CUSTOM, gameType == GameType::WORD_STACK ? "word_stack" : "word_search", {{"level", level}});
}

// Nothing is filtered: the TOTAL and 0 of an empty reward list go out as an ordinary event.
void AnalyticManager::SendRewardEvent(const char* name, int level, CommodityType type, int quantity) {
  Send(AnalyticsEventKind::CUSTOM, name, {{"level", level}, {"type", EnumName(type)}, {"quantity", quantity}});
}

void AnalyticManager::TrackClaimEpisodeReward(int level, CommodityType type, int quantity) {
  SendRewardEvent("claim_episode_reward", level, type, quantity);
}
void AnalyticManager::TrackShowRewardAdsOfferForEpisode(int level, CommodityType type, int quantity) {
  SendRewardEvent("ads_episode_offer", level, type, quantity);
}
void AnalyticManager::TrackWatchRewardAdsOfferForEpisode(int level, CommodityType type, int quantity) {
  SendRewardEvent("ads_episode_watch", level, type, quantity);
}
void AnalyticManager::TrackShowRewardAdsOfferForDailyGift(int level, CommodityType type, int quantity) {
  SendRewardEvent("ads_dailygift_offer", level, type, quantity);
}
void AnalyticManager::TrackShowRewardAdsWatchedForDailyGift(int level, CommodityType type, int quantity) {
  SendRewardEvent("ads_dailygift_watch", level, type, quantity);
}
void AnalyticManager::TrackShowRewardAdsOfferForDailyQuest(int level, CommodityType type, int quantity) {
  SendRewardEvent("ads_dailyquest_offer", level, type, quantity);
}
void AnalyticManager::TrackShowRewardAdsWatchedForDailyQuest(int level, CommodityType type, int quantity) {
  SendRewardEvent("ads_dailyquest_watch", level, type, quantity);
}
void AnalyticManager::TrackShowRewardAdsOfferForNoEnergy(int level, CommodityType type, int quantity) {
  SendRewardEvent("ads_noenergy_offer", level, type, quantity);
}
void AnalyticManager::TrackShowRewardAdsWatchedForNoEnergy(int level, CommodityType type, int quantity) {
  SendRewardEvent("ads_noenergy_watch", level, type, quantity);
}
// Coins have a watch event but no matching offer event in this class.
void AnalyticManager::TrackWatchRewardAdsOfferForCoin(int level, CommodityType type, int quantity) {
  SendRewardEvent("ads_coin_watch", level, type, quantity);
}

// The amount is sent as given, with no sign added, so the event name tells a gain from a spend.
// TrackResourceSink with amount 3 and balanceAfter 7 sends item_spent with amount 3 and balance 7.
void AnalyticManager::SendItemEvent(const char* name, CommodityType type, int amount, int balanceAfter,
                                    std::string_view context) {
  // Text parameters are held as std::string, so the context is copied and the event does not
  // depend on the caller's buffer.
  Send(AnalyticsEventKind::ITEM, name,
       {{"currency_type", std::string(kSoftCurrency)},
        {"transaction_context", std::string(context)},
        {"amount", amount},
        {"item_id", EnumName(type)},
        {"balance", balanceAfter}});
}

void AnalyticManager::TrackResourceSource(CommodityType type, int amount, int balanceAfter, std::string_view context) {
  SendItemEvent("item_acquired", type, amount, balanceAfter, context);
}
void AnalyticManager::TrackResourceSink(CommodityType type, int amount, int balanceAfter, std::string_view context) {
  SendItemEvent("item_spent", type, amount, balanceAfter, context);
}

// timesShown travels under the key "quantity", the same key the reward events use for their
// amounts.
void AnalyticManager::SendRateUsEvent(const char* name, int level, int timesShown) {
  Send(AnalyticsEventKind::CUSTOM, name, {{"level", level}, {"quantity", timesShown}});
}

void AnalyticManager::TrackRateUsShow(int level, int timesShown) { SendRateUsEvent("rateus_show", level, timesShown); }
void AnalyticManager::TrackRateUsClickRate(int level, int timesShown) {
  SendRateUsEvent("rateus_rate", level, timesShown);
}
// The refusal is recorded as rateus_close, so look for that name in the data.
void AnalyticManager::TrackRateUsClickNo(int level, int timesShown) {
  SendRateUsEvent("rateus_close", level, timesShown);
}
void AnalyticManager::TrackRateUsClickLater(int level, int timesShown) {
  SendRateUsEvent("rateus_later", level, timesShown);
}

}  // namespace wg
