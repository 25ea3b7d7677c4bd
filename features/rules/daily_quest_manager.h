// The one daily quest: drawn once a local day from the configured list, advanced by level ends and
// found words, claimed through the quest prize box, saved under "dq".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "account/account_manager.h"
#include "account/inventory_manager.h"
#include "account/prize_box_manager.h"
#include "account/reward_credit.h"
#include "core/config_data_model.h"
#include "core/game_config_manager.h"
#include "core/reward_item_model.h"
#include "engine/platform/event.h"
#include "engine/platform/key_value_store.h"
#include "features/rules/daily_quest_progress_model.h"
#include "wordsearch/model/selectable_tile.h"

namespace wg {

class BaseGamePlayModel;

class DailyQuestManager {
 public:
  static constexpr const char* kStoreKey = "dq";
  static constexpr const char* kClaimContext = CreditRuleOf(RewardSource::DAILY_QUEST).context;

  // Joins the account's loading (Init) and save; the game flow tells it of level ends, released selections
  // and found word-stack words. All seven must outlive it. Its day is `clock`'s local day; a new quest is drawn
  // from `random`.
  DailyQuestManager(KeyValueStore& store, const GameConfigManager& config, AccountManager& account,
                    InventoryManager& inventory, const PrizeBoxManager& prizeBoxes, const Clock& clock,
                    RandomSource& random);
  ~DailyQuestManager();
  DailyQuestManager(const DailyQuestManager&) = delete;
  DailyQuestManager& operator=(const DailyQuestManager&) = delete;

  // Raised when the quest is created, advances, completes or is claimed.
  Event<> OnDailyQuestUpdate;

  // Parses the two times of day and reads the stored quest. A stored quest of
  // a type the list no longer has, or one that does not read, counts as none.
  void Init(bool isNewPlayer);
  // Stores the quest under "dq" when there is one.
  void Save();

  // Creates today's quest when allowed; true when one was created.
  bool GenerateNewDailyQuest();
  [[nodiscard]] bool IsUnlocked() const;
  [[nodiscard]] bool CanStartDailyQuest() const;
  [[nodiscard]] bool IsStartTimeOfDailyQuest() const;
  [[nodiscard]] bool HasDailyQuestInProgress() const;
  [[nodiscard]] bool HasPendingRewardToClaim() const;
  [[nodiscard]] std::optional<DailyQuestModel> GetDailyQuestByType(DailyQuestType type) const;
  [[nodiscard]] std::optional<DailyQuestModel> GetCurrentActiveDailyQuestModel() const;

  // One step of progress while a quest is in progress; not saved here.
  void UpdateProgress();
  // The game flow calls these as a level ends, as a word-search selection is released and as a word-stack
  // word is found.
  void OnGameEnd(GameStatus status, GameMode mode, GameType gameType);
  void OnFingerReleased(const std::string& word, ConnectActionStatus status,
                        const std::vector<ISelectableTile*>& tiles);
  void OnFoundWordStackWord();

  // The credited items of a completed quest, or none.
  std::optional<std::vector<RewardItemModel>> ClaimReward();

  // True when a quest is in progress and the popup has not opened by itself since today's start time.
  [[nodiscard]] bool ShouldAutoSurfaceDailyQuest() const;
  void UpdateAutoSurfaceTime();

  // --- developer operations ---
  void CheatUpdateProgress(int quantity);
  void CheatGenerateQuest();

  [[nodiscard]] const std::optional<DailyQuestProgressModel>& CurrentDailyQuest() const { return _currentDailyQuest; }
  // Milliseconds after midnight.
  [[nodiscard]] int64_t StartTimeSpan() const { return _startTimeSpan; }
  [[nodiscard]] int64_t EndTimeSpan() const { return _endTimeSpan; }

 private:
  [[nodiscard]] const DailyQuestConfigModel* Config() const;
  [[nodiscard]] std::vector<DailyQuestModel> Candidates() const;
  bool CreateQuest();
  void AddProgress(int quantity);
  [[nodiscard]] int64_t Now() const;
  [[nodiscard]] int64_t Today() const;

  KeyValueStore& _store;
  const GameConfigManager& _config;
  AccountManager& _account;
  InventoryManager& _inventory;
  const PrizeBoxManager& _prizeBoxes;
  const Clock& _clock;
  RandomSource& _random;
  std::optional<DailyQuestProgressModel> _currentDailyQuest;
  int64_t _startTimeSpan = 0;
  int64_t _endTimeSpan = 0;
  SubscriptionSet _subscriptions;
};

}  // namespace wg
