// The pointer soak: the window's game from a fresh install (splash, shell, tutorial, consent, the simulated
// advertising network with its panel, a SQLite save in a temporary folder), played by seeded taps, drags and
// back presses alone, with the clock moved now and then. After every step: no soft lock, and the ledger adds
// up; after the run the reopened save holds the same account. ./scripts/soak-ui STEPS [SEED] runs it long.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_scenes.h"
#include "app/window_game.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "shell/tutorial/tutorial_manager.h"
#include "tests/app/ui_soak_ledger.h"
#include "tests/app/ui_soak_player.h"
#include "tests/support/test_paths.h"
#include "ui/assets/asset_bundle_service.h"

namespace wg::test {
namespace {

int64_t EnvNumber(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0' && value > 0 ? value : fallback;
}

// What the save must give back after a restart.
struct AccountPicture {
  // Not the losing streak: it is kept in memory only, and a new run starts it at 0.
  int32_t level = 0, wordStackLevel = 0, rewardProgress = 0, rewardTotal = 0, bonusWords = 0;
  int32_t giftsClaimed = 0;
  int64_t lastGift = 0;
  bool sound = false, music = false;
  std::array<int32_t, SoakLedger::kTypes> commodities{};

  static AccountPicture Of(GameServices& services) {
    const AccountManager& a = *services.account;
    AccountPicture p{a.Level(),
                     a.WordStackLevel(),
                     a.LevelRewardProgress(),
                     a.LevelRewardTotal(),
                     a.BonusWordCount(),
                     a.NumbDailyGiftClaimed(),
                     a.LastClaimDailyGift(),
                     a.EnableSound(),
                     a.EnableMusic(),
                     {}};
    for (int t = 0; t < SoakLedger::kTypes; ++t)
      p.commodities[t] = services.inventory->GetQuantity(static_cast<CommodityType>(t));
    return p;
  }
  bool operator==(const AccountPicture&) const = default;
  [[nodiscard]] std::string Text() const {
    std::ostringstream out;
    out << "level " << level << ", word stack " << wordStackLevel << ", episode " << rewardProgress << "/"
        << rewardTotal << ", bonus words " << bonusWords << ", gifts " << giftsClaimed << " (last " << lastGift
        << "), sound " << sound << ", music " << music << ", commodities";
    for (const int32_t c : commodities) out << " " << c;
    return out.str();
  }
};

class UiSoak : public ::testing::Test {
 protected:
  static constexpr float kSoftLockSeconds = 10;
  static constexpr int kFullReports = 40;  // with the picture and the last steps; later ones in a line

  void SetUp() override {
    steps = EnvNumber("WG_SOAK_UI_STEPS", 5000);
    seed = static_cast<uint64_t>(EnvNumber("WG_SOAK_UI_SEED", 1));
    Random::SeedAll(seed);
    Clock::Global().SetFixedUtc(*ParseIsoUtc("2026-12-26T08:00:00Z"));
    Clock::Global().SetUtcOffsetMinutes(0);
    Resources::SetGlobal(ShippedDataDir());
    AssetBundleService::SetBackgroundLoading(false);
    ScreenInfo::Current().Set(540, 960);
    ASSERT_TRUE(app::LoadFontForSplash());
  }
  void TearDown() override {
    CloseGame();
    Clock::Global().UseSystemTime();
  }

  // The window's game over the save file, from the splash.
  void OpenGame() {
    StoreOpening opening = SqliteKeyValueStore::OpenStore(folder / "wordgame.db");
    ASSERT_TRUE(opening.store) << opening.message;
    std::string error;
    auto sink = std::make_unique<ForwardingAnalyticsSink>(
        [this](const AnalyticsEvent& event) { ledger.Record(event, host.GetEngine().FrameCount()); });
    services = app::StartWindowServices(ShippedDataDir(), std::move(opening.store), std::move(sink),
                                        "seed=" + std::to_string(seed), &error);
    ASSERT_TRUE(services) << error;
    app::RegisterGameScenes(host.GetEngine(), services->ads.get(), app::ShellContentBuilder(*services, context, false));
    host.GetEngine().Scenes().LoadSceneNow(app::kSplashScene);
  }
  // Quits as the window does and lets go of the save; what the account held then.
  AccountPicture ReleaseGame() {
    host.GetEngine().OnApplicationQuit.Invoke();
    host.Root().DestroyChildren();
    host.GetEngine().PersistentRoot().DestroyChildren();
    host.Step();
    const AccountPicture held = AccountPicture::Of(*services);
    context.reset();
    services.reset();
    return held;
  }
  void CloseGame() {
    if (services) (void)ReleaseGame();
  }
  // The game started again over its save, which must give back the account it held.
  void Restart() {
    ledger.Restarting(Network());
    const AccountPicture held = ReleaseGame();
    OpenGame();
    ASSERT_TRUE(services);
    const AccountPicture loaded = AccountPicture::Of(*services);
    if (!(loaded == held)) Report("the save gave back " + loaded.Text() + ", the game held " + held.Text());
  }

  SimulatedAdNetwork& Network() { return dynamic_cast<SimulatedAdNetwork&>(*services->adNetwork); }

  void Report(const std::string& finding) {
    const Node* top = host.GetEngine().ObjectUnderPoint({0, 0});
    std::ostringstream line;
    line << "seed " << seed << ", step " << step << " (" << SoakPlayer::Where() << "): " << finding
         << "\n  on top at the centre: " << (top ? SoakPlayer::PathOf(*top) : std::string("nothing")) << ", time scale "
         << host.GetEngine().TimeScale();
    if (const TutorialManager* tutorial = TutorialManager::Instance(); tutorial && tutorial->HasActiveTutorial()) {
      line << ", lesson " << tutorial->Progress().CurrentTutorial()->Id << " step "
           << tutorial->Progress().CurrentStep() << " with " << tutorial->LiftedObjects().size() << " lifted";
    }
    if (++findings > kFullReports) {
      ADD_FAILURE() << line.str();
      return;
    }
    const std::filesystem::path picture =
        std::filesystem::temp_directory_path() /
        ("wordgame-soak-ui-seed" + std::to_string(seed) + "-step" + std::to_string(step) + ".png");
    const bool saved = host.SaveScreenshot(picture, 540, 960);
    ADD_FAILURE() << line.str() << "\n  picture: " << (saved ? picture.string() : "(not written)") << "\n"
                  << player.LastSteps();
  }

  // One seeded move; true when it was a press or a word that the scene answered.
  bool Move() {
    const double roll = player.Dice().NextDouble();
    const uint64_t before = player.Fingerprint();
    std::string what;
    bool asks = false;     // a move the game must answer
    bool answers = false;  // a move that may go unanswered, but counts when the game answers it
    const auto ad = Network().ShowingAd();
    if (ad && !ad->closable && roll < 0.7) {
      // A player mostly watches an advertisement to its end; the rest of the time Close gives it up.
      what = "watch the advertisement";
      player.Run(player.Dice().Range(60, 420));
    } else if (roll < 0.50) {
      const auto buttons = player.LiveButtons();
      if (!buttons.empty()) {
        const SoakTarget& b = player.Pick(buttons);
        what = "tap " + b.name + " " + SoakPlayer::Describe(b.centre);
        player.Tap(b.centre);
        asks = true;
      } else {
        what = "wait (no button)";
      }
    } else if (roll < 0.66) {
      if (const auto word = player.WordOnBoard()) {
        what = "drag word " + SoakPlayer::Describe(word->first) + " to " + SoakPlayer::Describe(word->second);
        player.Drag(word->first, word->second);
        asks = true;
      } else {
        what = "wait (no word)";
      }
    } else if (roll < 0.74) {
      const auto tiles = player.BoardTiles();
      if (!tiles.empty()) {
        const SoakTarget& a = player.Pick(tiles);
        const SoakTarget& b = player.Pick(tiles);
        what = "drag tiles " + a.name + " to " + b.name;
        player.Drag(a.centre, b.centre);
      } else {
        what = "wait (no tiles)";
      }
    } else if (roll < 0.84) {
      const Vector2 at = player.RandomPoint();
      what = "tap " + SoakPlayer::Describe(at);
      player.Tap(at);
    } else if (roll < 0.88) {
      const Vector2 a = player.RandomPoint(), b = player.RandomPoint();
      what = "drag " + SoakPlayer::Describe(a) + " to " + SoakPlayer::Describe(b);
      player.Drag(a, b);
    } else if (roll < 0.92) {
      // The back key closes an advertisement (the time spent watching it is no lock) or a popup; where it
      // does nothing by design (the daily gift) it is no refusal either.
      what = "back";
      player.Back();
      answers = true;
    } else if (roll < 0.95) {
      what = MoveClock();
    } else {
      what = "wait";
      player.Run(player.Dice().Range(30, 240));
    }
    player.Run(player.Dice().Range(6, 60));
    const bool answered = (asks || answers) && player.Fingerprint() != before;
    player.Log("#" + std::to_string(step) + " t=" + std::to_string(static_cast<int>(host.GetEngine().RealTime())) +
               "s " + SoakPlayer::Where() + ": " + what +
               (asks       ? (answered ? " -> answered" : " -> no answer")
                : answered ? " -> answered"
                           : ""));
    return answered;
  }

  // Minutes in play; hours or a day with the game sent to the background and back, as a phone does.
  std::string MoveClock() {
    const double roll = player.Dice().NextDouble();
    if (roll < 0.6) {
      const int minutes = player.Dice().Range(1, 60);
      Clock::Global().MoveForward(minutes * kMillisPerMinute);
      return "clock +" + std::to_string(minutes) + " min";
    }
    const bool day = roll >= 0.9;
    const int hours = day ? 24 : player.Dice().Range(1, 12);
    host.GetEngine().OnApplicationPause.Invoke(true);
    Clock::Global().MoveForward(hours * kMillisPerHour);
    host.GetEngine().OnApplicationPause.Invoke(false);
    return "clock +" + std::to_string(hours) + " h (in the background)";
  }

  // Nothing answered for a while: some button on top at its centre (or, in a level, the board) must still answer.
  bool ProbeForAnswer() {
    for (int attempt = 0; attempt < 8; ++attempt) {
      const auto buttons = player.LiveButtons();
      if (buttons.empty()) break;
      const SoakTarget& b = player.Pick(buttons);
      const uint64_t before = player.Fingerprint();
      player.Tap(b.centre);
      player.Run(30);
      const bool answered = player.Fingerprint() != before;
      player.Log("#" + std::to_string(step) + " probe: tap " + b.name + (answered ? " -> answered" : " -> no answer"));
      if (answered) return true;
    }
    if (const auto word = player.WordOnBoard()) {
      const uint64_t before = player.Fingerprint();
      player.Drag(word->first, word->second);
      player.Run(30);
      const bool answered = player.Fingerprint() != before;
      player.Log("#" + std::to_string(step) + " probe: drag a word" + (answered ? " -> answered" : " -> no answer"));
      if (answered) return true;
    }
    return false;
  }

  HeadlessHost host;
  TempDir folder;
  std::unique_ptr<GameServices> services;
  std::unique_ptr<GameContext> context;
  SoakLedger ledger;
  int64_t steps = 0;
  uint64_t seed = 0;
  int64_t step = 0;
  int findings = 0;
  int restarts = 0;
  SoakPlayer player{host, 0};
};

TEST_F(UiSoak, SeededTapsAndDragsNeverLockTheGameAndEveryCommodityAddsUp) {
  player.Reseed(seed);
  OpenGame();
  ledger.Start(*services->inventory, Clock::Global().UtcMillis());
  double lastAnswer = host.GetEngine().RealTime();
  bool locked = false;  // a soft lock was told and nothing has answered since
  for (step = 1; step <= steps; ++step) {
    const bool adBefore = Network().ShowingAd().has_value();
    if (Move()) lastAnswer = host.GetEngine().RealTime(), locked = false;
    // Watching an advertisement's countdown is no lock, and its close (by any tap or key) is an answer: the
    // clock runs from the moment it may be closed, so a Close that does nothing is still caught, and what the
    // advertisement came back to must answer in time.
    const auto ad = Network().ShowingAd();
    if ((ad && !ad->closable) || (adBefore && !ad)) lastAnswer = host.GetEngine().RealTime(), locked = false;
    if (host.GetEngine().RealTime() - lastAnswer > kSoftLockSeconds) {
      if (ProbeForAnswer()) {
        locked = false;
      } else if (!locked) {
        Report("soft lock: for " + std::to_string(static_cast<int>(kSoftLockSeconds)) +
               " s no visible, enabled button on top at its centre answered a tap");
        locked = true;  // play on: the back key may free it
      } else {
        // Still locked: the player kills the game and starts it again, over the same save.
        player.Log("#" + std::to_string(step) + " restart");
        ++restarts;
        Restart();
        if (!services) return;
        locked = false;
      }
      lastAnswer = host.GetEngine().RealTime();
    }
    for (const std::string& finding : ledger.Check(*services->inventory, Network(), Clock::Global().UtcMillis()))
      Report("ledger: " + finding);
  }
  std::cout << "soak-ui: seed " << seed << ", " << (step - 1) << " steps, " << host.GetEngine().RealTime()
            << " s of play, " << findings << " findings; level " << services->account->Level() << ", word stack "
            << services->account->WordStackLevel() << ", ad payments "
            << ledger.Payments("ads_coin") + ledger.Payments("ads_energy") + ledger.Payments("episode_ads") +
                   ledger.Payments("dailygift_ads") + ledger.Payments("dailyquest_ads")
            << ", energy recharged " << ledger.Recharged() << ", restarts " << restarts << "\n";

  // The game lets go of the save; the same file opened again holds the same account.
  const AccountPicture played = ReleaseGame();
  StoreOpening reopened = SqliteKeyValueStore::OpenStore(folder / "wordgame.db");
  ASSERT_TRUE(reopened.store) << reopened.message;
  std::string error;
  auto again = GameServices::Start(ShippedDataDir(), {Clock::Global(), Random::Engine()}, std::move(reopened.store),
                                   nullptr, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(AccountPicture::Of(*again).Text(), played.Text()) << "seed " << seed;
}

}  // namespace
}  // namespace wg::test
