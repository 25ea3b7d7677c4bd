// The player's progress and settings: levels, episode rewards, bonus words, daily gift, and the game's save.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "account/inventory_manager.h"
#include "account/player_data_model.h"
#include "account/prize_box_manager.h"
#include "account/reward_credit.h"
#include "core/game_config_manager.h"
#include "core/registered_instance.h"
#include "core/reward_item_model.h"
#include "engine/platform/event.h"
#include "engine/platform/key_value_store.h"

namespace wg {

// The gameplay model of a word-search level (null for a word-stack level).
class BaseGamePlayModel;

// Managers whose records the account's Save writes after its own and the
// inventory's, in this order. Each registers while it exists.
enum class SaveSlot { GAME_SCREEN = 0, DAILY_QUEST = 1, RATE_US = 2, SETTINGS = 3 };

class AccountManager : public RegisteredInstance<AccountManager> {
 public:
  static constexpr const char* kPlayerKey = "pd";
  static constexpr const char* kUpgradeKey = "upws";
  static constexpr const char* kWordSearchInProgressKey = "ngp";
  static constexpr const char* kWordStackInProgressKey = "wsgp";

  // Becomes Instance. Nothing is read until Load. All five must outlive it; the daily gift's day is `clock`'s.
  AccountManager(KeyValueStore& store, const GameConfigManager& config, InventoryManager& inventory,
                 const PrizeBoxManager& prizeBoxes, const Clock& clock);
  ~AccountManager();
  AccountManager(const AccountManager&) = delete;
  AccountManager& operator=(const AccountManager&) = delete;

  // Loads the player record, upgrades it once, starts the inventory and the
  // daily quests, listens for game ends and sets IsReady. Runs once; later calls do nothing.
  void Load();
  [[nodiscard]] bool IsReady() const { return _isReady; }

  // --- registration of the managers that Save and Load reach ---
  // `save` runs inside every Save while the returned handle lives.
  [[nodiscard]] Subscription RegisterSaveParticipant(SaveSlot slot, std::function<void()> save);
  // The daily quests' Init, run by Load (or at once when loading is already done).
  [[nodiscard]] Subscription RegisterDailyQuestInit(std::function<void()> init);

  // --- progress ---
  // A word-search level ended (won or lost): counts it, advances Level unless
  // TIME_CHALLENGE, saves. The episode items when it completed the chapter.
  std::optional<std::vector<RewardItemModel>> LevelUp(GameMode gameMode);
  // A timed level was won with the relaxed timers on: counted in the stats before LevelUp saves.
  void CountRelaxedTimerWin() { ++_relaxedTimerWins; }
  // A word-stack level was won: counts it, advances WordStackLevel, saves.
  std::optional<std::vector<RewardItemModel>> WordStackLevelUp();
  // Counts one level toward the episode; credits and returns the episode items when the chapter is done. No save.
  std::optional<std::vector<RewardItemModel>> IncreaseRewardProgress();
  [[nodiscard]] int32_t GetNumberOfLevelForClaimReward(bool shouldCheckPreviousChapter) const;
  [[nodiscard]] int32_t GetNumberOfLevelForThisChapter(bool shouldMinusLevelByOne) const;
  [[nodiscard]] int32_t GetCurrentChapter(bool ignored = false) const;

  // Adds bonus words; on a payout credits the reward, saves and returns the configuration.
  std::optional<BonusWordConfigModel> UpdateBonusWordCount(int value);
  // Opens and credits the butterfly chest (not saved).
  std::vector<RewardItemModel> OpenButterflyChest();

  // --- daily gift ---
  [[nodiscard]] bool IsDailyGiftUnlocked() const;
  [[nodiscard]] bool CanClaimDailyGift() const;
  // Opens and credits the daily gift, stamps the claim, saves. The caller has checked CanClaimDailyGift.
  std::vector<RewardItemModel> ClaimDailyGift();

  // --- checks ---
  [[nodiscard]] bool HasEnergyToPlay() const;
  [[nodiscard]] bool IsBoostUnlocked(CommodityType boostType, GameType gameType) const;

  // A level has ended (the game flow calls it): counts losses in a row.
  void OnGameEnd(GameStatus status, const BaseGamePlayModel* model, GameType gameType);

  // --- settings (reach storage with the next Save) ---
  void ToggleSound();
  void ToggleMusic();
  void SetLetterSize(wg::LetterSize size);

  // --- saving ---
  void OnMoveFromGameToHomeScreen();
  // The application went to the background (saves) or came back (does not).
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();
  // Writes the player record, then the inventory, game screen, daily quests and
  // rate-us records, then writes the store to storage. When that fails, the
  // changes stay in the store's memory and go with the next save; the first
  // failure of a run of them is told (OnSaveFailed and an error line).
  StoreResult Save();
  // The same records in the same one write, kept through the program's end (a crash, a kill) without waiting
  // for the disk's flush, which the next Save does: the save of every move in a level.
  StoreResult SaveProgress();
  // A later word on the latest save's durability (the browser's copy to its own storage, which finishes after
  // the write): a failure there is a failed save like any other, and a success ends a run of failures.
  void OnStorageResult(StoreResult result);
  // The outcome of the latest write to storage, and how many writes were tried.
  [[nodiscard]] StoreResult LastSaveResult() const { return _lastSaveResult; }
  [[nodiscard]] uint64_t SaveCount() const { return _saveCount; }
  // The first failed save after a good one (or the start), with the reason; the
  // toast of type SAVE_FAILED listens here.
  Event<StoreResult> OnSaveFailed;

  // --- developer moves ---
  StoreResult MoveToLevel(int level);
  StoreResult MoveToWordStackLevel(int level);
  void CheatResetDailyGift();

  // --- live state ---
  [[nodiscard]] int32_t Level() const { return _level; }
  [[nodiscard]] int32_t WordStackLevel() const { return _wordStackLevel; }
  [[nodiscard]] int32_t LevelRewardProgress() const { return _levelRewardProgress; }
  [[nodiscard]] int32_t LevelRewardTotal() const { return _levelRewardTotal; }
  [[nodiscard]] int32_t BonusWordCount() const { return _bonusWordCount; }
  [[nodiscard]] int32_t RelaxedTimerWins() const { return _relaxedTimerWins; }
  [[nodiscard]] bool EnableSound() const { return _enableSound; }
  [[nodiscard]] bool EnableMusic() const { return _enableMusic; }
  [[nodiscard]] int32_t LetterSize() const { return _letterSize; }
  [[nodiscard]] int32_t LostStreakCount() const { return _lostStreakCount; }
  [[nodiscard]] int64_t LastClaimDailyGift() const { return _lastClaimDailyGift; }
  [[nodiscard]] int32_t NumbDailyGiftClaimed() const { return _numbDailyGiftClaimed; }
  [[nodiscard]] const std::string& FacebookId() const { return _facebookId; }

  // The bonus-word count after every change.
  Event<int32_t> OnBonusWordCountChange;

 private:
  // Opens a box and credits every item; an unknown box gives nothing.
  std::vector<RewardItemModel> OpenAndCredit(const std::string& boxId, RewardSource source);
  PlayerDataModel& Record();
  // Every record of Save into the store, not yet written.
  void StageRecords();
  StoreResult WriteStore(bool flush);

  KeyValueStore& _store;
  const GameConfigManager& _config;
  InventoryManager& _inventory;
  const PrizeBoxManager& _prizeBoxes;
  const Clock& _clock;

  int32_t _level = 1;
  int32_t _wordStackLevel = 1;
  int32_t _levelRewardProgress = 0;
  int32_t _levelRewardTotal = 1;
  int32_t _bonusWordCount = 0;
  int32_t _relaxedTimerWins = 0;
  bool _enableSound = true;
  bool _enableMusic = true;
  int32_t _letterSize = 0;
  std::string _facebookId;
  int64_t _lastClaimDailyGift = 0;
  int32_t _numbDailyGiftClaimed = 0;
  int32_t _lostStreakCount = 0;
  bool _isReady = false;
  bool _loadStarted = false;
  StoreResult _lastSaveResult = StoreResult::OK;
  uint64_t _saveCount = 0;

  std::optional<PlayerDataModel> _playerDataModel;
  Event<> _saveGameScreen;
  Event<> _saveDailyQuest;
  Event<> _saveRateUs;
  Event<> _saveSettings;
  Event<> _initDailyQuest;
};

}  // namespace wg
