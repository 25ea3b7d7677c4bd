// Daily quests: the day's draw, progress from level ends and found words, the claim and the auto-opening rule.
#include "features/rules/daily_quest_manager.h"

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/saved_record.h"
#include "features/rules/ordered_record_text.h"
#include "features/rules/time_of_day.h"

namespace wg {

// Nothing is read from the store here: there is no quest until the account runs the Init
// registered below. The callbacks capture this, so they must not run after the manager is gone.
DailyQuestManager::DailyQuestManager(KeyValueStore& store, const GameConfigManager& config, AccountManager& account,
                                     InventoryManager& inventory, const PrizeBoxManager& prizeBoxes, const Clock& clock,
                                     RandomSource& random)
    : _store(store),
      _config(config),
      _account(account),
      _inventory(inventory),
      _prizeBoxes(prizeBoxes),
      _clock(clock),
      _random(random) {
  _subscriptions.Add(_account.RegisterSaveParticipant(SaveSlot::DAILY_QUEST, [this] { Save(); }));
  // The account's loading calls the callback with no arguments; Init does not need to know about new players.
  _subscriptions.Add(_account.RegisterDailyQuestInit([this] { Init(false); }));
}

DailyQuestManager::~DailyQuestManager() = default;

const DailyQuestConfigModel* DailyQuestManager::Config() const {
  const auto& config = _config.ConfigDataModel().DAILY_QUEST_CONFIG;
  return config ? &*config : nullptr;
}

// Local time, so days turn over at the player's midnight; the quest's start and end times are on
// the same scale.
int64_t DailyQuestManager::Now() const { return _clock.LocalMillis(); }

int64_t DailyQuestManager::Today() const { return DayNumber(Now()) * kMillisPerDay; }

// Sets the times of day first, then loads the stored quest. Each early return leaves no current
// quest, which CanStartDailyQuest takes as leave to draw one. No update event is raised.
void DailyQuestManager::Init(bool isNewPlayer) {
  (void)isNewPlayer;
  const DailyQuestConfigModel* config = Config();
  const auto parseSpan = [](const std::string& text, const char* name) -> int64_t {
    if (auto span = ParseTimeOfDay(text)) return *span;
    Log::Warning(std::string("DailyQuestManager: ") + name + " '" + text + "' is not a time of day; using midnight");
    return 0;
  };
  _startTimeSpan = config ? parseSpan(config->startTimestamp, "startTimestamp") : 0;
  _endTimeSpan = config ? parseSpan(config->endTimestamp, "endTimestamp") : 0;

  // Cleared first, so that a second Init cannot keep the quest of the previous load.
  _currentDailyQuest.reset();
  const auto text = _store.GetText(kStoreKey);
  if (!text || text->empty()) return;
  DailyQuestProgressModel record;
  const auto check = [](const DailyQuestProgressModel& quest) -> std::string {
    if (EnumToName(quest.type).empty()) return "member \"type\" holds no kind of quest";
    if (EnumToName(quest.status).empty()) return "member \"status\" holds no quest status";
    if (quest.currentQuantity < 0) return "member \"currentQuantity\" is negative";
    // Times before 1970 come from older builds under a clock set back that far: read, not thrown away.
    for (const int64_t time : {quest.startTime, quest.endTime, quest.lastAutoSurface}) {
      if (!IsReadableSavedTime(time)) return "a time member holds " + std::to_string(time) + ", out of its range";
    }
    return "";
  };
  // An object without a type has never held a quest.
  if (auto json = ParseJsonObject(*text); json && !json->contains("type")) return;
  // A corrupt record is kept aside by the reader; the day's quest then starts afresh.
  if (ReadSavedRecordInto(_store, kStoreKey, record, check) != SavedRecordRead::OK) return;
  if (!GetDailyQuestByType(record.type).has_value()) {
    // Its popup could not describe or claim it, and a completed one would block every later quest.
    Log::Warning("DailyQuestManager: the stored quest " + *text + " is not of a configured type; treated as none");
    return;
  }
  _currentDailyQuest = record;
}

void DailyQuestManager::Save() {
  // With no quest nothing is written, so a record that Init refused for its unconfigured type is
  // not overwritten until there is a new quest to save.
  if (!_currentDailyQuest) return;
  Json json;
  to_json(json, *_currentDailyQuest);
  const std::string text =
      OrderedRecordText(json, {"type", "currentQuantity", "status", "startTime", "endTime", "lastAutoSurface"});
  Log::Info("DailyQuestManager Save== " + text);
  _store.SetText(kStoreKey, text);
}

bool DailyQuestManager::IsUnlocked() const {
  const DailyQuestConfigModel* config = Config();
  if (!config) return false;
  // Either game's level opens the feature, but Candidates looks at the word-search level alone.
  // With unlockLevel 10, levels 1 and 12 unlock it and may still find no quest to draw.
  return _account.Level() >= config->unlockLevel || _account.WordStackLevel() >= config->unlockLevel;
}

bool DailyQuestManager::CanStartDailyQuest() const {
  if (!_currentDailyQuest) return true;
  // A finished quest blocks new ones until it is claimed, even on later days.
  if (_currentDailyQuest->status == DailyQuestStatus::COMPLETED) return false;
  // Whole days are compared: a quest started at 08:00 passes this test from the next midnight,
  // whether claimed, expired or still running.
  return DayNumber(_currentDailyQuest->startTime) < DayNumber(Now());
}

// False between midnight and the start time, so GenerateNewDailyQuest waits out that gap.
bool DailyQuestManager::IsStartTimeOfDailyQuest() const { return Now() >= Today() + _startTimeSpan; }

// An expired quest keeps the status IN_PROGRESS, so the end time has to be tested as well; at
// endTime itself it is over.
bool DailyQuestManager::HasDailyQuestInProgress() const {
  return _currentDailyQuest && _currentDailyQuest->status == DailyQuestStatus::IN_PROGRESS &&
         Now() < _currentDailyQuest->endTime;
}

// The end time is not asked: a quest completed in time can still be claimed later.
bool DailyQuestManager::HasPendingRewardToClaim() const {
  return _currentDailyQuest && _currentDailyQuest->status == DailyQuestStatus::COMPLETED;
}

std::optional<DailyQuestModel> DailyQuestManager::GetDailyQuestByType(DailyQuestType type) const {
  const DailyQuestConfigModel* config = Config();
  if (!config) return std::nullopt;
  for (const DailyQuestModel& quest : config->DAILY_QUEST_LIST) {
    if (quest.type == type) return quest;
  }
  return std::nullopt;
}

std::optional<DailyQuestModel> DailyQuestManager::GetCurrentActiveDailyQuestModel() const {
  if (!_currentDailyQuest) return std::nullopt;
  return GetDailyQuestByType(_currentDailyQuest->type);
}

std::vector<DailyQuestModel> DailyQuestManager::Candidates() const {
  std::vector<DailyQuestModel> candidates;
  const DailyQuestConfigModel* config = Config();
  if (!config) return candidates;
  // The word-search level decides, even for a player of the word-stack game.
  for (const DailyQuestModel& quest : config->DAILY_QUEST_LIST) {
    if (quest.requireLevel <= _account.Level()) candidates.push_back(quest);
  }
  return candidates;
}

bool DailyQuestManager::GenerateNewDailyQuest() {
  // CreateQuest does not repeat these tests and overwrites whatever quest there is.
  if (!IsUnlocked() || !CanStartDailyQuest() || !IsStartTimeOfDailyQuest()) return false;
  return CreateQuest();
}

bool DailyQuestManager::CreateQuest() {
  const std::vector<DailyQuestModel> candidates = Candidates();
  if (candidates.empty()) {
    Log::Info("DailyQuestManager: no quest is open at level " + std::to_string(_account.Level()));
    return false;
  }
  // An empty list is turned away above, since it has no index to draw. The index must stay below
  // the size, so this relies on Range leaving out its upper bound.
  const DailyQuestModel& picked = candidates[_random.Range(0, static_cast<int>(candidates.size()))];
  const int64_t today = Today();
  // The end time of day falls on the next day: with 08:00 and 06:00 the quest runs 22 hours. It is
  // held in memory until Save runs with the account's save.
  _currentDailyQuest =
      DailyQuestProgressModel(picked.type, today + _startTimeSpan, today + kMillisPerDay + _endTimeSpan);
  OnDailyQuestUpdate.Invoke();
  return true;
}

void DailyQuestManager::AddProgress(int quantity) {
  if (!HasDailyQuestInProgress()) return;
  DailyQuestProgressModel& quest = *_currentDailyQuest;
  quest.currentQuantity += quantity;
  const auto definition = GetDailyQuestByType(quest.type);
  // The count is not capped: 4 of 5 plus 3 gives 7 and completes the quest. Completion ends the
  // running state, so later progress is ignored. A type missing from the configuration counts on
  // without completing.
  if (definition && quest.currentQuantity >= definition->requireQuantity) quest.status = DailyQuestStatus::COMPLETED;
  OnDailyQuestUpdate.Invoke();
}

void DailyQuestManager::UpdateProgress() { AddProgress(1); }

void DailyQuestManager::OnGameEnd(GameStatus status, GameMode mode, GameType gameType) {
  if (status != GameStatus::WIN || !HasDailyQuestInProgress()) return;
  const bool wordSearch = gameType == GameType::WORD_SEARCH;
  bool counts = false;
  switch (_currentDailyQuest->type) {
    case DailyQuestType::WIN_ALL_LEVEL:
      counts = wordSearch;
      break;
    case DailyQuestType::WIN_TIME_LEVEL:
      // A TIME_CHALLENGE win counts here and for WIN_CHALLENGE_MODE; the type of the current quest
      // decides which case applies.
      counts = wordSearch && (mode == GameMode::TIME_PER_WORD || mode == GameMode::TIME_PER_LEVEL ||
                              mode == GameMode::TIME_CHALLENGE);
      break;
    case DailyQuestType::WIN_HIDDEN_LEVEL:
      counts = wordSearch && mode == GameMode::HIDDEN_LETTER;
      break;
    case DailyQuestType::WIN_CHALLENGE_MODE:
      counts = wordSearch && mode == GameMode::TIME_CHALLENGE;
      break;
    case DailyQuestType::WIN_STACK_LEVELS:
      counts = gameType == GameType::WORD_STACK;
      break;
    // Words are counted as they are found, through OnFingerReleased and OnFoundWordStackWord, so a
    // win adds nothing.
    case DailyQuestType::FIND_WORD:
      break;
  }
  if (counts) UpdateProgress();
}

void DailyQuestManager::OnFingerReleased(const std::string& word, ConnectActionStatus status,
                                         const std::vector<ISelectableTile*>& tiles) {
  (void)word;
  (void)tiles;
  if (status != ConnectActionStatus::CORRECT_WORD) return;
  if (HasDailyQuestInProgress() && _currentDailyQuest->type == DailyQuestType::FIND_WORD) UpdateProgress();
}

void DailyQuestManager::OnFoundWordStackWord() {
  if (HasDailyQuestInProgress() && _currentDailyQuest->type == DailyQuestType::FIND_WORD) UpdateProgress();
}

// nullopt means there was nothing to claim; an empty list means the quest was claimed without
// items. The returned items have already gone to CreditRewardItems, so the caller must not credit
// them again.
std::optional<std::vector<RewardItemModel>> DailyQuestManager::ClaimReward() {
  if (!HasPendingRewardToClaim()) return std::nullopt;
  const DailyQuestConfigModel* config = Config();
  std::vector<RewardItemModel> items;
  // A missing configuration takes the same path as a box that will not open. The claim still goes
  // through, so the completed quest does not block the next one.
  if (auto opened = config ? _prizeBoxes.OpenPrizeBox(config->prizeBoxId) : std::nullopt) {
    items = std::move(*opened);
  } else {
    Log::Error("DailyQuestManager: the quest prize box cannot be opened; the quest is claimed empty");
  }
  CreditRewardItems(_inventory, RewardSource::DAILY_QUEST, items);
  // Set before the event, so a listener that claims again gets nullopt and no second credit.
  _currentDailyQuest->status = DailyQuestStatus::CLAIMED;
  OnDailyQuestUpdate.Invoke();
  return items;
}

bool DailyQuestManager::ShouldAutoSurfaceDailyQuest() const {
  // With a start of 08:00, opening at 09:00 keeps this false until midnight, when the threshold
  // moves to the new day's 08:00.
  return HasDailyQuestInProgress() && _currentDailyQuest->lastAutoSurface < Today() + _startTimeSpan;
}

void DailyQuestManager::UpdateAutoSurfaceTime() {
  // ShouldAutoSurfaceDailyQuest records nothing itself, so the quest stays due until this is
  // called.
  if (_currentDailyQuest) _currentDailyQuest->lastAutoSurface = Now();
}

void DailyQuestManager::CheatUpdateProgress(int quantity) { AddProgress(quantity); }

// Skips the unlock, day and start-time tests and can replace a completed, unclaimed quest. It
// still needs a candidate for the level.
void DailyQuestManager::CheatGenerateQuest() { (void)CreateQuest(); }

}  // namespace wg
