// The rate-us prompt: its timing rules, the player's answers and their analytics.
#include "features/rules/rate_us_manager.h"

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/saved_record.h"
#include "features/rules/ordered_record_text.h"

namespace wg {

RateUsManager::RateUsManager(KeyValueStore& store, const GameConfigManager& config, AccountManager& account,
                             AnalyticManager& analytics, const Clock& clock)
    : _store(store), _config(config), _account(account), _analytics(analytics), _clock(clock) {
  const auto check = [](const RateUsDataModel& record) -> std::string {
    if (EnumToName(record.Status).empty()) return "member \"Status\" holds no prompt status";
    if (record.ShowedCount < 0) return "member \"ShowedCount\" is negative";
    // Times before 1970 come from older builds under a clock set back that far: read, not thrown away.
    for (const int64_t time : {record.LastShowedTime, record.StartDate}) {
      if (!IsReadableSavedTime(time)) return "a time member holds " + std::to_string(time) + ", out of its range";
    }
    return "";
  };
  RateUsDataModel record;
  // An empty object holds no first start: it begins now, as on a first start.
  if (ReadSavedRecordInto(_store, kStoreKey, record, check) == SavedRecordRead::OK &&
      _store.GetTextOr(kStoreKey, "{}") != "{}") {
    _record = record;
  } else {
    // A first start, or a corrupt record (kept aside by the reader): the wait starts now.
    _record = RateUsDataModel(RateUsStatus::NOT_SHOW, 0, 0, _clock.UtcMillis());
  }
  _saveSubscription = _account.RegisterSaveParticipant(SaveSlot::RATE_US, [this] { Save(); });
}

RateUsManager::~RateUsManager() = default;

bool RateUsManager::ShouldShowRateUs() const {
  const ConfigDataModel& config = _config.ConfigDataModel();
  if (!config.RATE_US_ENABLE) return false;
  // The record always exists: the constructor makes one when none is stored.
  if (_record.Status == RateUsStatus::CLICK_RATE || _record.Status == RateUsStatus::CLICK_NO) return false;
  const int64_t now = _clock.UtcMillis();
  if (now - _record.StartDate < config.RATE_US_DAY_TO_SHOW * kIntervalUnitMillis) return false;
  if (_record.Status != RateUsStatus::CLICK_LATER) return true;
  return now - _record.LastShowedTime >= config.RATE_US_REAPPEAR_INTERVAL * kIntervalUnitMillis;
}

void RateUsManager::OnLevelWin() {
  if (!ShouldShowRateUs()) return;
  if (_popupOpener) {
    _popupOpener->OpenPopup(PopupType::POPUP_RATE_US);
  } else {
    Log::Warning("RateUsManager: no popup manager to open the rate-us popup");
  }
}

void RateUsManager::OnRateUsShowed() {
  _record.Status = RateUsStatus::SHOWED;
  ++_record.ShowedCount;
  _record.LastShowedTime = _clock.UtcMillis();
  _analytics.TrackRateUsShow(_account.Level(), _record.ShowedCount);
}

void RateUsManager::OnRespondedRateUsPopup(RateUsStatus status) {
  _record.Status = status;
  const int level = _account.Level();
  switch (status) {
    case RateUsStatus::CLICK_RATE:
      _analytics.TrackRateUsClickRate(level, _record.ShowedCount);
      break;
    case RateUsStatus::CLICK_LATER:
      _analytics.TrackRateUsClickLater(level, _record.ShowedCount);
      break;
    case RateUsStatus::CLICK_NO:
      _analytics.TrackRateUsClickNo(level, _record.ShowedCount);
      break;
    case RateUsStatus::NOT_SHOW:
    case RateUsStatus::SHOWED:
      break;
  }
}

void RateUsManager::Save() {
  Json json;
  to_json(json, _record);
  const std::string text = OrderedRecordText(json, {"Status", "LastShowedTime", "ShowedCount", "StartDate"});
  Log::Info("RateUsManager Save== " + text);
  _store.SetText(kStoreKey, text);
}

}  // namespace wg
