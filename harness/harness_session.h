// The text harness: the whole game without a window, one JSON command per line in, one JSON reply per line out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/event.h"
#include "engine/platform/json.h"
#include "game/game_services.h"
#include "game/rewarded_ad_offer.h"
#include "game/word_search_session.h"
#include "game/word_stack_session.h"
#include "services/analytics/recording_analytics_sink.h"
#include "wordstack/model/word_stack_game_manager.h"

namespace wg::harness {

struct HarnessOptions {
  std::filesystem::path dataFolder;
  std::string store;  // a file, ":memory:", or empty for the default save file in the user data folder
  std::optional<uint64_t> seed;
  std::optional<std::string> utc;  // fixes the clock
  std::optional<int> tzOffsetMinutes;
  std::string adOptions;  // the simulated advertising network's "key=value,…" settings
};

class HarnessSession {
 public:
  // Null with the reason when the data or the store cannot be used.
  static std::unique_ptr<HarnessSession> Start(const HarnessOptions& options, std::string* error);
  ~HarnessSession();
  HarnessSession(const HarnessSession&) = delete;
  HarnessSession& operator=(const HarnessSession&) = delete;

  // One line in, one reply out (always a JSON object with "ok"). Never throws.
  [[nodiscard]] std::string HandleLine(std::string_view line);
  [[nodiscard]] Json Handle(const Json& command);
  [[nodiscard]] bool QuitRequested() const { return _quit; }

 private:
  HarnessSession() = default;
  using Handler = std::function<Json(const Json&)>;
  void RegisterCommands();

  // account and time
  Json Account();
  Json Save();
  Json SetClock(const Json& command);
  Json Gift();
  Json ReadStore(const Json& command);
  Json Analytics();
  Json MoveTo(const Json& command);
  Json QuestStart();
  Json QuestClaim();
  Json QuestJson();

  // word search
  Json WordSearchStart(const Json& command);
  Json WordSearchSelect(const Json& command);
  Json WordSearchBoost(CommodityType boost);
  Json WordSearchTick(const Json& command);
  Json WordSearchState();
  Json WordSearchLeave();
  BaseGamePlayModel& RunningWordSearch();
  // Runs the level-end flow once when the level has just ended; adds "end" to the reply.
  void FinishWordSearchIfEnded(Json& reply);

  // word stack
  Json StackStart();
  Json StackSelect(const Json& command);
  Json StackBoost(CommodityType boost);
  Json StackState();
  Json StackLeave();
  WordStackGameManager& RunningStack();
  // The board's actions since the last call, as JSON; runs the level's end when a WIN is among them.
  Json TakeStackActions(Json& reply);

  // Commands that play a level are refused once its end has run: the next level needs its start command.
  static void RequireNotEnded(const ILevelSession& level);

  // rewards offered for an advertisement
  Json AdsWatch(const Json& command);
  Json EnergyOffer();
  Json LevelEndCollect();
  // A reward the player may now double (or, for energy, earn) by watching the placement's advertisement.
  void OfferReward(AdsPlacement placement, RewardSource source, std::vector<RewardItemModel> items);
  // The advertising service started and a rewarded advertisement loaded, as far as the network allows.
  void ReadyRewardedAd();
  // Steps the advertising service (and the wait after a close) in frames of game time until `done` holds,
  // for at most `maxSeconds`; true when it came to hold.
  bool StepAds(double maxSeconds, const std::function<bool()>& done);

  Json InventoryJson();
  Json RewardsJson(const std::vector<RewardItemModel>& rewards);
  Json EndJson(const LevelEndResult& result);

  std::unique_ptr<GameServices> _services;
  RecordingAnalyticsSink* _analytics = nullptr;  // owned by the services
  std::map<std::string, Handler> _commands;
  bool _quit = false;

  std::unique_ptr<WordSearchSession> _wordSearch;
  std::unique_ptr<WordStackSession> _stack;
  std::vector<WSPuzzleActionModel> _stackActions;  // filled by the board while a command runs

  struct OfferedReward {
    RewardSource source;
    std::vector<RewardItemModel> items;
  };
  std::map<AdsPlacement, OfferedReward> _offers;  // what each placement's advertisement would pay now
  RewardedAdOffer* _watching = nullptr;           // the offer of the advertisement being watched
  std::optional<double> _adWaitLeft;              // of its wait after a close
};

// Reads commands from `in` until end of input or "quit"; 0 on a clean end, 1 when the harness cannot start.
int RunHarness(const HarnessOptions& options, std::istream& in, std::ostream& out);

}  // namespace wg::harness
