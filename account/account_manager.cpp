// Player progress: loading with the one-time upgrade, level counting, rewards, daily gift and the save order.
#include "account/account_manager.h"

#include <algorithm>

#include "core/word_search_utils.h"
#include "engine/platform/log.h"
#include "engine/platform/saved_record.h"

namespace wg {

// Keeps the player's progress as live fields that Load fills from the saved record and
// StageRecords copies back before each write. Finished levels go through LevelUp or
// WordStackLevelUp, which share IncreaseRewardProgress for the chapter count and then save.
// Rewards are credited straight to the inventory, so they last only once a later Save stages the
// inventory too. Sound, music and letter size are the exception to the copying: their setters
// change the record directly. Load has to run before progress is read or saved, because until then
// the fields hold their defaults.
AccountManager::AccountManager(KeyValueStore& store, const GameConfigManager& config, InventoryManager& inventory,
                               const PrizeBoxManager& prizeBoxes, const Clock& clock)
    : _store(store), _config(config), _inventory(inventory), _prizeBoxes(prizeBoxes), _clock(clock) {
  RegisterInstance();
}

AccountManager::~AccountManager() { UnregisterInstance(); }

// Each slot has its own event, so the order in which managers register has no effect on the order
// in which StageRecords calls them.
Subscription AccountManager::RegisterSaveParticipant(SaveSlot slot, std::function<void()> save) {
  switch (slot) {
    case SaveSlot::GAME_SCREEN:
      return _saveGameScreen.Subscribe(std::move(save));
    case SaveSlot::DAILY_QUEST:
      return _saveDailyQuest.Subscribe(std::move(save));
    case SaveSlot::RATE_US:
      return _saveRateUs.Subscribe(std::move(save));
    case SaveSlot::SETTINGS:
      return _saveSettings.Subscribe(std::move(save));
  }
  return {};
}

// Handles both start-up orders: before loading ends the callback waits for Load, afterwards it
// runs here and the returned handle is empty because nothing is left to unsubscribe.
Subscription AccountManager::RegisterDailyQuestInit(std::function<void()> init) {
  if (_isReady) {
    init();
    return {};
  }
  return _initDailyQuest.Subscribe(std::move(init));
}

// Creates a default record on first use, so the settings setters and StageRecords can work even
// when Load has not filled one.
PlayerDataModel& AccountManager::Record() {
  if (!_playerDataModel) _playerDataModel.emplace();
  return *_playerDataModel;
}

void AccountManager::Load() {
  if (_loadStarted) return;
  // Set before the work starts, so a callback that calls Load again from inside it returns at
  // once.
  _loadStarted = true;

  const bool isNewPlayer = !_store.Has(kPlayerKey);
  if (!isNewPlayer) {
    // A corrupt record is kept aside by the reader and the player goes on from a fresh one.
    PlayerDataModel record;
    (void)ReadSavedRecordInto(_store, kPlayerKey, record, CheckPlayerRecord);
    _playerDataModel = record;
  } else {
    PlayerDataModel fresh;
    fresh.level = 1;
    fresh.stackLevel = 1;
    fresh.levelRewardProgress = 0;
    fresh.levelRewardTotal = 1;
    fresh.bonusWordCount = 0;
    fresh.enableMusic = true;
    fresh.enableSound = true;
    fresh.lastClaimDailyGift = 0;
    fresh.numbDailyGiftClaimed = 0;
    fresh.letterSize = 0;
    _playerDataModel = fresh;
    // A new player already starts with valid chapter values, so marking the upgrade as done keeps
    // the block below from recomputing them.
    _store.SetInteger(kUpgradeKey, 1);
  }
  PlayerDataModel& record = *_playerDataModel;

  // Values of 0 or less become 1 here, which also covers a default record, whose levels and
  // chapter are 0.
  _wordStackLevel = record.stackLevel <= 0 ? 1 : record.stackLevel;
  _level = record.level <= 0 ? 1 : record.level;
  _levelRewardProgress = record.levelRewardProgress;
  _levelRewardTotal = record.levelRewardTotal <= 0 ? 1 : record.levelRewardTotal;
  _bonusWordCount = record.bonusWordCount;
  _relaxedTimerWins = record.relaxedTimerWins;
  _facebookId = record.facebookId;
  _enableSound = record.enableSound;
  _enableMusic = record.enableMusic;
  _letterSize = record.letterSize;
  _lastClaimDailyGift = record.lastClaimDailyGift;
  _numbDailyGiftClaimed = record.numbDailyGiftClaimed;

  // Derives chapter and progress from the level for a record that has no upgrade mark. With a
  // chapter length of 10, level 23 gives progress 3 (23 % 10) and chapter 3 (23 / 10 + 1). It must
  // follow the assignment of _level, which the length lookup reads, and the lower bound of 1
  // prevents a division by zero.
  if (!_store.Has(kUpgradeKey)) {
    const int32_t n = std::max(1, GetNumberOfLevelForThisChapter(true));
    record.levelRewardProgress = _level % n;
    record.levelRewardTotal = _level / n + 1;
    Log::Info("AccountManager upgrade: level " + std::to_string(_level) + ", chapter length " + std::to_string(n) +
              ", progress " + std::to_string(record.levelRewardProgress) + ", chapter " +
              std::to_string(record.levelRewardTotal));
    _levelRewardProgress = record.levelRewardProgress;
    _levelRewardTotal = record.levelRewardTotal;
    _store.SetInteger(kUpgradeKey, 1);
  }

  // The inventory is filled before the daily quests' init runs, so that callback can already use
  // it. IsReady turns true only after both.
  _inventory.Init(isNewPlayer);
  _initDailyQuest.Invoke();
  _isReady = true;
}

std::optional<std::vector<RewardItemModel>> AccountManager::LevelUp(GameMode gameMode) {
  auto rewards = IncreaseRewardProgress();
  // A time challenge still counts toward the chapter reward above but leaves the level alone. The
  // save comes last so that the level, the progress and any credited items go out together.
  if (gameMode != GameMode::TIME_CHALLENGE) ++_level;
  Save();
  return rewards;
}

std::optional<std::vector<RewardItemModel>> AccountManager::WordStackLevelUp() {
  auto rewards = IncreaseRewardProgress();
  ++_wordStackLevel;
  Save();
  return rewards;
}

std::optional<std::vector<RewardItemModel>> AccountManager::IncreaseRewardProgress() {
  ++_levelRewardProgress;
  // The length is looked up before the chapter number rises, so it is that of the chapter being
  // played. A completed chapter whose box is unknown returns an empty list, not nullopt, so
  // callers can still tell that it ended.
  if (_levelRewardProgress < GetNumberOfLevelForClaimReward(false)) return std::nullopt;
  _levelRewardProgress = 0;
  ++_levelRewardTotal;
  return OpenAndCredit(_config.ConfigDataModel().EPISODE_REWARD_PRIZEBOX_ID, RewardSource::EPISODE);
}

int32_t AccountManager::GetNumberOfLevelForClaimReward(bool shouldCheckPreviousChapter) const {
  const int32_t chapter = _levelRewardTotal - (shouldCheckPreviousChapter ? 1 : 0);
  Log::Info("GetNumberOfLevelForClaimReward== " + std::to_string(chapter));
  const auto& lengths = _config.ConfigDataModel().CHAPTER_REWARD_LENGTH;
  // An empty table (a broken configuration) falls back to the steady chapter length.
  if (lengths.empty()) return _config.ConfigDataModel().LEVEL_REWARD_CONSTANT;
  const auto m = static_cast<int32_t>(lengths.size());
  // Before the first chapter there is nothing to look up; use its length.
  const int32_t c = std::max(1, chapter);
  // Chapters count from 1 and the table from 0. With three entries, chapter 1 reads index 0,
  // chapter 2 reads index 1, and chapter 3 and later use the last entry.
  return c < m ? lengths[static_cast<std::size_t>(c - 1)] : lengths.back();
}

// Chooses between two lengths by level, unlike GetNumberOfLevelForClaimReward, which goes by
// chapter number. With a first length of 5, level 6 less one is 5 and still gets the first length,
// while level 7 gets the constant one.
int32_t AccountManager::GetNumberOfLevelForThisChapter(bool shouldMinusLevelByOne) const {
  const auto& config = _config.ConfigDataModel();
  const int32_t level = _level - (shouldMinusLevelByOne ? 1 : 0);
  return level <= config.FIRST_CHAPTER_LEVEL_LENGTH ? config.FIRST_CHAPTER_LEVEL_LENGTH : config.LEVEL_REWARD_CONSTANT;
}

int32_t AccountManager::GetCurrentChapter(bool) const { return _levelRewardTotal; }

std::optional<BonusWordConfigModel> AccountManager::UpdateBonusWordCount(int value) {
  _bonusWordCount += value;
  const BonusWordConfigModel& bonus = _config.ConfigDataModel().BONUS_WORD_CONFIG;
  std::optional<BonusWordConfigModel> paid;
  // A quantity of 0 or less would pay on every word; it is treated as no bonus meter.
  if (bonus.WordQuantity > 0 && _bonusWordCount >= bonus.WordQuantity) {
    // Subtracts rather than resets, so surplus words carry over: with a quantity of 10, a count of
    // 8 plus 5 words pays once and leaves 3. One call pays at most once, and a call without a
    // payout does not save.
    _bonusWordCount -= bonus.WordQuantity;
    CreditRewardItems(_inventory, RewardSource::BONUS_WORD, {RewardItemModel(bonus.RewardType, bonus.RewardQuantity)});
    Save();
    paid = bonus;
  }
  OnBonusWordCountChange.Invoke(_bonusWordCount);
  return paid;
}

// The returned items are already in the inventory; callers may show them but must not credit them
// again.
std::vector<RewardItemModel> AccountManager::OpenAndCredit(const std::string& boxId, RewardSource source) {
  auto items = _prizeBoxes.OpenPrizeBox(boxId);
  if (!items) return {};
  CreditRewardItems(_inventory, source, *items);
  return *items;
}

std::vector<RewardItemModel> AccountManager::OpenButterflyChest() {
  return OpenAndCredit(_config.ConfigDataModel().BUTTERFLY_REWARD_PRIZEBOX_ID, RewardSource::BUTTERFLY_CHEST);
}

bool AccountManager::IsDailyGiftUnlocked() const {
  const int32_t unlock = _config.ConfigDataModel().UNLOCK_DAILY_GIFT_LEVEL;
  // Progress in either game is enough to unlock the gift.
  return _level >= unlock || _wordStackLevel >= unlock;
}

bool AccountManager::CanClaimDailyGift() const {
  if (!IsDailyGiftUnlocked()) return false;
  // 0 means never claimed, so it is answered before any day comparison.
  if (_lastClaimDailyGift == 0) return true;
  const int64_t now = WordSearch::Utils::GetCurrentUtcLong(_clock);
  if (DayNumber(_lastClaimDailyGift) == DayNumber(now)) return false;
  // A clock set back before the last claim blocks the gift until it passes the claim again.
  return now >= _lastClaimDailyGift;
}

std::vector<RewardItemModel> AccountManager::ClaimDailyGift() {
  auto items = OpenAndCredit(_config.ConfigDataModel().DAILY_GIFT_PRIZEBOX_ID, RewardSource::DAILY_GIFT);
  // The claim is stamped even when the box yields nothing, so the day counts as used either way.
  _lastClaimDailyGift = WordSearch::Utils::GetCurrentUtcLong(_clock);
  ++_numbDailyGiftClaimed;
  Save();
  return items;
}

bool AccountManager::HasEnergyToPlay() const { return _inventory.GetQuantity(CommodityType::ENERGY) > 0; }

bool AccountManager::IsBoostUnlocked(CommodityType boostType, GameType gameType) const {
  const auto& config = _config.ConfigDataModel();
  const int32_t level = gameType == GameType::WORD_STACK ? _wordStackLevel : _level;
  // A boost other than these two keeps the threshold 0 and so counts as unlocked, since levels
  // start at 1.
  int32_t unlock = 0;
  if (boostType == CommodityType::BOOST_HINT) unlock = config.UNLOCK_BOOST_HINT;
  if (boostType == CommodityType::BOOST_CLEAR) unlock = config.UNLOCK_BOOST_CLEAR;
  return level >= unlock;
}

// Any status other than a win or a loss leaves the streak as it is. The streak is not part of the
// saved record, so it starts from 0 in each run.
void AccountManager::OnGameEnd(GameStatus status, const BaseGamePlayModel*, GameType) {
  if (status == GameStatus::LOSE) ++_lostStreakCount;
  if (status == GameStatus::WIN) _lostStreakCount = 0;
}

void AccountManager::ToggleSound() {
  _enableSound = !_enableSound;
  // The record has to change here as well, because StageRecords does not copy sound, music or
  // letter size from the live fields.
  Record().enableSound = _enableSound;
}

void AccountManager::ToggleMusic() {
  _enableMusic = !_enableMusic;
  Record().enableMusic = _enableMusic;
}

void AccountManager::SetLetterSize(wg::LetterSize size) {
  _letterSize = static_cast<int32_t>(size);
  Record().letterSize = _letterSize;
}

void AccountManager::OnMoveFromGameToHomeScreen() { Save(); }

void AccountManager::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void AccountManager::OnApplicationQuit() { Save(); }

StoreResult AccountManager::Save() {
  StageRecords();
  return WriteStore(true);
}

StoreResult AccountManager::SaveProgress() {
  StageRecords();
  return WriteStore(false);
}

// Updates the existing record instead of building a new one, so members not assigned here, such as
// appleId and the settings, keep their values. A new progress field must be added both here and in
// Load, or it is lost between runs.
void AccountManager::StageRecords() {
  PlayerDataModel& record = Record();
  record.level = _level;
  record.stackLevel = _wordStackLevel;
  record.facebookId = _facebookId;
  record.lastClaimDailyGift = _lastClaimDailyGift;
  record.numbDailyGiftClaimed = _numbDailyGiftClaimed;
  record.levelRewardProgress = _levelRewardProgress;
  record.levelRewardTotal = _levelRewardTotal;
  record.bonusWordCount = _bonusWordCount;
  record.relaxedTimerWins = _relaxedTimerWins;
  Json json;
  to_json(json, record);
  StoreSavedRecord(_store, kPlayerKey, json, "AccountManager=Save== ");
  _inventory.Save();
  _saveGameScreen.Invoke();
  _saveDailyQuest.Invoke();
  _saveRateUs.Invoke();
  _saveSettings.Invoke();
}

StoreResult AccountManager::WriteStore(bool flush) {
  const StoreResult result = flush ? _store.WriteToStorage() : _store.WriteToStorageUnflushed();
  // Counts attempts, so failed writes are included.
  ++_saveCount;
  OnStorageResult(result);
  return result;
}

void AccountManager::OnStorageResult(StoreResult result) {
  const bool firstOfARun = result != StoreResult::OK && _lastSaveResult == StoreResult::OK;
  // Updated before the event is raised, so a listener sees the new result, and a save that fails
  // inside the listener does not raise the event again. The sequence OK, failure, failure, OK,
  // failure raises it twice.
  _lastSaveResult = result;
  if (firstOfARun) {
    // Once per run of failures: every level end would repeat it otherwise.
    Log::Error("Progress could not be saved: " + std::string(StoreResultReason(result)));
    OnSaveFailed.Invoke(result);
  }
}

StoreResult AccountManager::MoveToLevel(int level) {
  _level = std::max(1, level);
  // Saving comes before the delete, so anything staged under the in-progress key during the save
  // is removed as well. The caller gets the result of the second write, the one that carries the
  // deletion.
  Save();
  // Written at once: a stale level in progress must not be resumed after a crash.
  _store.Delete(kWordSearchInProgressKey);
  return WriteStore(true);
}

StoreResult AccountManager::MoveToWordStackLevel(int level) {
  _wordStackLevel = std::max(1, level);
  Save();
  // Written at once: a stale level in progress must not be resumed after a crash.
  _store.Delete(kWordStackInProgressKey);
  return WriteStore(true);
}

// Makes the next CanClaimDailyGift succeed if the gift is unlocked; the change is not saved here.
void AccountManager::CheatResetDailyGift() { _lastClaimDailyGift = 0; }

}  // namespace wg
