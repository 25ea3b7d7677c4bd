// The player's settings record.
#include "account/player_settings.h"

#include "engine/platform/saved_record.h"

namespace wg {

// Holds the settings in memory and leaves the writing to the account: a setter changes _record and
// calls the account's Save, and the participant registered here then runs the private Save, which
// stores the whole record under its key.
PlayerSettings::PlayerSettings(KeyValueStore& store, AccountManager& account) : _store(store), _account(account) {
  (void)ReadSavedRecordInto(_store, kStoreKey, _record);
  _saveSubscription = _account.RegisterSaveParticipant(SaveSlot::SETTINGS, [this] { Save(); });
}

StoreResult PlayerSettings::SetReduceMotion(bool reduce) {
  _record.reduceMotion = reduce;
  _record.reduceMotionChosen = true;
  return _account.Save();
}

// The index needs no check here, since SetTextSizeStep and from_json both keep textSize within 0
// to 2; step 1 gives 125 / 100 = 1.25.
float PlayerSettings::TextScale() const { return static_cast<float>(kTextSizePercents[_record.textSize]) / 100.0f; }

bool PlayerSettings::SetTextSizeStep(int32_t step) {
  if (step < 0 || step >= kTextSizeSteps) return false;
  _record.textSize = step;
  (void)_account.Save();
  return true;
}

StoreResult PlayerSettings::SetRelaxedTimers(TimerRelaxation relaxation) {
  _record.relaxedTimers = relaxation;
  return _account.Save();
}

StoreResult PlayerSettings::SetHighContrast(bool high) {
  _record.highContrast = high;
  return _account.Save();
}

StoreResult PlayerSettings::SetTheme(ThemeChoice theme) {
  _record.theme = theme;
  return _account.Save();
}

void PlayerSettings::Save() {
  Json json;
  to_json(json, _record);
  StoreSavedRecord(_store, kStoreKey, json, "PlayerSettings=Save== ");
}

}  // namespace wg
