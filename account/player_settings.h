// The player's settings of how the game looks and moves, kept under "prefs" beside the player record (whose
// own switches, sound and music, stay where they are), and written with the account's save.
#pragma once

#include "account/account_manager.h"
#include "account/player_settings_model.h"
#include "engine/platform/key_value_store.h"

namespace wg {

class PlayerSettings {
 public:
  static constexpr const char* kStoreKey = "prefs";

  // Reads the record (the defaults when none is stored; a corrupt one is kept aside) and joins the account's
  // save. Both must outlive it.
  PlayerSettings(KeyValueStore& store, AccountManager& account);
  PlayerSettings(const PlayerSettings&) = delete;
  PlayerSettings& operator=(const PlayerSettings&) = delete;

  [[nodiscard]] bool ReduceMotion() const { return _record.reduceMotion; }
  // Takes effect at once and is saved with the account; the save's result (a failure is told by the account).
  StoreResult SetReduceMotion(bool reduce);
  [[nodiscard]] ThemeChoice ChosenTheme() const { return _record.theme; }
  // Saved with the account at once, as reduced motion is.
  StoreResult SetTheme(ThemeChoice theme);

  [[nodiscard]] const PlayerSettingsModel& Record() const { return _record; }

 private:
  void Save();

  KeyValueStore& _store;
  AccountManager& _account;
  PlayerSettingsModel _record;
  Subscription _saveSubscription;
};

}  // namespace wg
