// The game screen's decisions that are not drawing: starting, ending and paying for levels, found words.
// The game screen and the text harness both use this class, so no rule is written twice.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/account_manager.h"
#include "account/inventory_manager.h"
#include "account/player_settings.h"
#include "account/reward_credit.h"
#include "core/game_config_manager.h"
#include "core/game_types.h"
#include "core/reward_item_model.h"
#include "engine/platform/event.h"
#include "engine/platform/key_value_store.h"
#include "features/rules/daily_quest_manager.h"
#include "features/rules/rate_us_manager.h"
#include "services/analytics/analytic_manager.h"
#include "wordsearch/model/base_game_play_model.h"
#include "wordsearch/model/finger_released_event.h"
#include "wordsearch/model/puzzle_generator_manager.h"
#include "wordsearch/model/selectable_tile.h"

namespace wg {

// Why a level could not start.
enum class StartRefusal { NONE, CHALLENGE_LOCKED, NOT_ENOUGH_ENERGY, NO_LEVEL };

struct WordSearchStart {
  std::unique_ptr<BaseGamePlayModel> model;  // paused; the caller resumes it once its views are in
  bool resumed = false;                      // restored from the saved level
  bool newDailyQuest = false;                // this start began the day's quest (the tutorial hears of it)
  StartRefusal refusal = StartRefusal::NONE;
};

struct LevelEndResult {
  GameStatus status = GameStatus::PLAYING;
  std::vector<RewardItemModel> rewards;  // episode rewards, empty when no chapter was completed
  StoreResult saved = StoreResult::OK;   // the level-end save; anything else means it is in memory only
  int stars = 0;                         // what the level earned (game/level_stars.h), shown only
  bool relaxedTimer = false;             // a timed level played with the relaxed timers: marked, no time to beat
};

// What a found word led to beyond the board.
struct FoundWordOutcome {
  std::optional<BonusWordConfigModel> bonusPayout;  // the bonus meter filled and paid
};

class GameFlow {
 public:
  // Word-search levels come from `generator` (a saved one is restored with its rules).
  GameFlow(KeyValueStore& store, const GameConfigManager& config, AccountManager& account, InventoryManager& inventory,
           AnalyticManager& analytics, DailyQuestManager& dailyQuests, RateUsManager& rateUs,
           PuzzleGeneratorManager& generator);

  // (status, gameplay model or null, game type, mode): a level has ended, after the daily quests and the
  // account have counted it. The mode is the word-search level's (TOTAL for a word-stack level).
  Event<GameStatus, const BaseGamePlayModel*, GameType, GameMode> OnGameEnd;
  // A listed word of a word-stack level was found, after the daily quests have counted it.
  Event<> OnFoundWordStackWord;
  // A word-search selection was released and judged (word, outcome, selected tiles), after the daily quests
  // have counted it and before the level's status is checked: the board's selection and the word list hear it.
  FingerReleasedEvent OnFingerReleasedEvent;

  // The player's settings a level starts with (the relaxed timers); without them timed levels keep their clocks.
  void ReadSettingsFrom(const PlayerSettings* settings) { _settings = settings; }

  // --- word search ---
  // Resumes the saved level unless a mode is forced; a forced TIME_CHALLENGE
  // checks its unlock level and energy and spends one energy. A timed level starts with the relaxed timers set.
  [[nodiscard]] WordSearchStart StartWordSearch(GameMode forcedMode);
  // The end of a word-search level, once: game-end event, level advance, saved
  // level removed, analytics. `model` is the level that ended.
  LevelEndResult EndWordSearch(GameStatus status, const BaseGamePlayModel& model);
  // A released selection: judged by the model, counted by the daily quests, announced to the board's listeners
  // (its selection, the word list), then the level's status is checked, which may end it.
  ConnectActionStatus ReleaseSelection(BaseGamePlayModel& model, const std::string& word, WordDirection direction,
                                       BoardPositionModel root, const std::vector<ISelectableTile*>& tiles);

  // --- word stack ---
  // The end of a won word-stack level: game-end event, level advance, analytics.
  LevelEndResult EndWordStack();

  // --- shared ---
  // A boost's lock for a game type: its unlock level against the player's level of that game, and never a
  // shuffle in the word-search game, which has none.
  [[nodiscard]] bool IsBoostUnlocked(CommodityType boost, GameType gameType) const;
  // The one decision whether a boost can be paid, asked by the level sessions for the boost panel and before
  // every boost: LOCKED below the unlock level, NOT_ENOUGH when none is held and the coins do not cover the price;
  // SUCCESS when the boost may be tried.
  [[nodiscard]] UseBoostErrorCode CheckBoost(CommodityType boost, GameType gameType) const;
  // Takes one held boost (reported under `heldBoostContext`), or its coin price when none is held (always
  // reported as "use_shuffle", as the analytics of the game always have).
  void PayForBoost(CommodityType boost, std::string_view heldBoostContext);
  // A word the word-stack game judged: daily-quest progress and the bonus meter.
  FoundWordOutcome OnFoundWord(ConnectActionStatus status, const std::string& word);
  // Leaving a level for home: a full save (the level in progress included).
  void LeaveToHome();
  // Every level start may begin the day's quest; true when it did.
  bool StartDailyQuestIfDue();
  // After a won level the level-end screen asks whether to show the rate-us prompt.
  void OfferRateUsAfterWin();

  // --- rewards: every credit of a reward comes through here ---
  // Credits the items under the source's analytics context and animation flag, then saves the whole account
  // at once (a reward must survive a crash); a failed save is told as every failed save is (OnSaveFailed).
  StoreResult CreditReward(RewardSource source, const std::vector<RewardItemModel>& items);
  // The day's gift, opened, credited and saved by the account's claim (the caller checked CanClaimDailyGift).
  std::vector<RewardItemModel> ClaimDailyGift();
  // A completed daily quest's chest, credited and saved; none when no quest waits to be claimed.
  std::optional<std::vector<RewardItemModel>> ClaimDailyQuest();
  // The butterfly chest, credited; the found word that earned it is saved with the whole account right after.
  std::vector<RewardItemModel> OpenButterflyChest();

 private:
  void NotifyGameEnd(GameStatus status, const BaseGamePlayModel* model, GameType gameType, GameMode mode);

  KeyValueStore& _store;
  const GameConfigManager& _config;
  AccountManager& _account;
  InventoryManager& _inventory;
  AnalyticManager& _analytics;
  DailyQuestManager& _dailyQuests;
  RateUsManager& _rateUs;
  PuzzleGeneratorManager& _generator;
  const PlayerSettings* _settings = nullptr;
};

// The analytics description of a word-search level.
[[nodiscard]] LevelExtraData DescribeLevel(const BaseGamePlayModel& model);

}  // namespace wg
