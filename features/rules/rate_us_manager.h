// When to invite the player to rate the game, and what their answer was.
#pragma once

#include <cstdint>
#include <string>

#include "account/account_manager.h"
#include "core/game_config_manager.h"
#include "engine/platform/event.h"
#include "engine/platform/key_value_store.h"
#include "features/rules/popup_opener.h"
#include "features/rules/rate_us_data_model.h"
#include "services/analytics/analytic_manager.h"

namespace wg {

class RateUsManager {
 public:
  static constexpr const char* kStoreKey = "rate";
  // The unit of RATE_US_DAY_TO_SHOW and RATE_US_REAPPEAR_INTERVAL: 24 minutes, not a day.
  static constexpr int64_t kIntervalUnitMillis = 1'440'000;

  // Becomes Instance, reads the record (a fresh one when none is stored) and
  // joins the account's save. All five must outlive it; its waits run on `clock`.
  RateUsManager(KeyValueStore& store, const GameConfigManager& config, AccountManager& account,
                AnalyticManager& analytics, const Clock& clock);
  ~RateUsManager();
  RateUsManager(const RateUsManager&) = delete;
  RateUsManager& operator=(const RateUsManager&) = delete;

  // The popup manager, once it exists; until then OnLevelWin opens nothing.
  void SetPopupOpener(IPopupOpener* opener) { _popupOpener = opener; }

  [[nodiscard]] bool ShouldShowRateUs() const;
  // Opens the rate-us popup when ShouldShowRateUs holds.
  void OnLevelWin();
  // The popup opened.
  void OnRateUsShowed();
  // The popup's rate, later or no button.
  void OnRespondedRateUsPopup(RateUsStatus status);
  // Stores the record under "rate"; the account's save writes the store.
  void Save();

  [[nodiscard]] const RateUsDataModel& Record() const { return _record; }

  // The game's page in the application store, opened by the popup's rate button.
  std::string storeUrl = "https://example.com/wordgame/store";

 private:
  KeyValueStore& _store;
  const GameConfigManager& _config;
  AccountManager& _account;
  AnalyticManager& _analytics;
  const Clock& _clock;
  IPopupOpener* _popupOpener = nullptr;
  RateUsDataModel _record;
  Subscription _saveSubscription;
};

}  // namespace wg
