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

  // The player's choice, else the system's wish.
  [[nodiscard]] bool ReduceMotion() const {
    return _record.reduceMotionChosen ? _record.reduceMotion : _systemReduceMotion;
  }
  // Takes effect at once and is saved with the account; the save's result (a failure is told by the account).
  StoreResult SetReduceMotion(bool reduce);
  // The system's reduced-motion wish (the browser's prefers-reduced-motion), which holds until the player chooses.
  void SetSystemReduceMotion(bool reduce) { _systemReduceMotion = reduce; }
  // A step of kTextSizePercents, and its factor for every label's size.
  [[nodiscard]] int32_t TextSizeStep() const { return _record.textSize; }
  [[nodiscard]] float TextScale() const;
  // Saved at once, as the others; a step out of range is refused (false) and changes nothing.
  bool SetTextSizeStep(int32_t step);
  [[nodiscard]] TimerRelaxation RelaxedTimers() const { return _record.relaxedTimers; }
  StoreResult SetRelaxedTimers(TimerRelaxation relaxation);
  [[nodiscard]] bool HighContrast() const { return _record.highContrast; }
  StoreResult SetHighContrast(bool high);
  [[nodiscard]] ThemeChoice ChosenTheme() const { return _record.theme; }
  // Saved with the account at once, as reduced motion is.
  StoreResult SetTheme(ThemeChoice theme);

  [[nodiscard]] const PlayerSettingsModel& Record() const { return _record; }

 private:
  void Save();

  KeyValueStore& _store;
  AccountManager& _account;
  PlayerSettingsModel _record;
  bool _systemReduceMotion = false;
  Subscription _saveSubscription;
};

}  // namespace wg
