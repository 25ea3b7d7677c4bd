// The player's settings record.
#include "account/player_settings.h"

#include "engine/platform/saved_record.h"

namespace wg {

PlayerSettings::PlayerSettings(KeyValueStore& store, AccountManager& account) : _store(store), _account(account) {
  (void)ReadSavedRecordInto(_store, kStoreKey, _record);
  _saveSubscription = _account.RegisterSaveParticipant(SaveSlot::SETTINGS, [this] { Save(); });
}

StoreResult PlayerSettings::SetReduceMotion(bool reduce) {
  _record.reduceMotion = reduce;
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
