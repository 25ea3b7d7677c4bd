// The developer clock key.
#include "shell/developer_clock_key.h"

#include <string>

#include "core/localization_manager.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/popup/notification_manager.h"
#include "shell/screens/home_screen_view_model.h"
#include "shell/screens/screen_manager.h"
#include "ui/game_context.h"
#include "ui/navigator.h"

namespace wg {

void DeveloperClockKey::Update(float) {
  Engine* engine = Engine::Current();
  if (engine != nullptr && engine->GetInput().KeyPressed(kKey)) MoveClockOneDay();
}

void DeveloperClockKey::MoveClockOneDay() {
  Clock& clock = _context.services.clock;
  clock.MoveForward(kMillisPerDay);
  const std::string now = FormatIsoUtc(clock.UtcMillis()).substr(0, 16);  // "2026-12-25T01:40"
  Log::Info("Developer clock: one day forward, now " + now);
  Tell(FormatText(_context.services.localization->GetLocalizedValue("DevClockDescription"), {now}));
  // On the home screen already: its entry check has run for the old day, so it asks again now. Elsewhere the
  // home screen asks when it is next shown.
  auto* home = dynamic_cast<HomeScreenViewModel*>(_screens.CurrentScreen());
  if (home && _screens.CurrentScreenType() == ScreenType::SCREEN_HOME && !_screens.HasOpeningPopup())
    home->CheckDailyGift();
}

void DeveloperClockKey::Tell(const std::string& text) {
  // A second press while the toast is up updates it: a dropped toast would leave the press unanswered.
  if (NotificationManager* toasts = _screens.notificationManager) {
    for (BaseNotificationViewModel* toast : toasts->notificationViewModels) {
      if (toast->Type() != NotificationToastType::DEVELOPER_NOTIF || toast->contentText == nullptr) continue;
      toast->contentText->SetText(text);
      return;
    }
  }
  if (_context.navigator) _context.navigator->ShowToast(NotificationToastType::DEVELOPER_NOTIF, text);
}

}  // namespace wg
