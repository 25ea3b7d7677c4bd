// The shell over a stored daily quest at a fixed local time, for the quest's button and popup tests.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/json.h"
#include "engine/platform/random.h"
#include "features/rules/daily_quest_manager.h"
#include "features/views/popup_daily_quest_view_model.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/top_bar/daily_quest_button_view_model.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "tests/shell/shell_fixture.h"

namespace wg::test {

class DailyQuestShellTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Random::SeedAll(19);  // the same quest and the same prize every run
  }
  static constexpr int64_t kToday = 20000 * kMillisPerDay;       // a local midnight
  static constexpr int64_t kNow = kToday + 10 * kMillisPerHour;  // past the shipped 08:00 start

  // Today's quest as the manager would have made it at 08:00 (it ends at the shipped 00:00 tomorrow).
  static DailyQuestProgressModel Quest(DailyQuestType type, int current, DailyQuestStatus status,
                                       int64_t lastAutoSurface) {
    DailyQuestProgressModel quest(type, kToday + 8 * kMillisPerHour, kToday + kMillisPerDay);
    quest.currentQuantity = current;
    quest.status = status;
    quest.lastAutoSurface = lastAutoSurface;
    return quest;
  }
  // A run of the game over a stored quest (none when empty) with the player at `level`, the network loaded.
  // Level 9 is past the quests' unlock and short of the daily gift's, whose wheel would open at home.
  void LaunchWith(const std::optional<DailyQuestProgressModel>& quest, int level = 9) {
    if (quest) saved[DailyQuestManager::kStoreKey] = Json(*quest).dump();
    LaunchPastConsent();
    ASSERT_EQ(services->account->MoveToLevel(level), StoreResult::OK);
  }
  // The shipped target of that quest type, changed for this run.
  void SetRequired(DailyQuestType type, int quantity) {
    auto& config = const_cast<ConfigDataModel&>(services->config->ConfigDataModel());
    for (DailyQuestModel& quest : config.DAILY_QUEST_CONFIG->DAILY_QUEST_LIST) {
      if (quest.type == type) quest.requireQuantity = quantity;
    }
  }
  // Plays a level of that type from the home screen until its views have come in.
  void EnterLevel(GameType type) {
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{type});
    host.StepSeconds(4);
  }
  void GoHome() {
    TapNode("HomeButton");
    host.StepSeconds(1);
  }
  PopupDailyQuestViewModel* Popup() {
    return dynamic_cast<PopupDailyQuestViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_QUEST));
  }
  static DailyQuestButtonViewModel& Button() { return *TopBarViewModel::Instance()->dailyQuestButton; }
  DailyQuestManager& Quests() { return *services->dailyQuests; }

  ScopedFixedClock clock{kNow};
};

}  // namespace wg::test
