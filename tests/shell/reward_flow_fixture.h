// The shell at a fixed time with the developer keys on, played by taps only: reaching the reward offers as a
// player would, the simulated advertisement watched or given up by a tap on its own Close, and the checks that
// every reward flow ends with: the holdings, no overlay or advertisement left, and a game that answers.
#pragma once

#include <map>
#include <string>

#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "shell/boot/loading_view_model.h"
#include "shell/popup/popup_reward_ads_view_model.h"
#include "shell/screens/game_screen_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "ui/boost/boost_view_model.h"

namespace wg::test {

class RewardFlowTest : public ShellTest {
 protected:
  // A local midnight plus ten hours: past the daily quest's 08:00 start, and the same day for hours of play.
  static constexpr int64_t kNow = 20000 * kMillisPerDay + 10 * kMillisPerHour;

  void SetUp() override {
    ShellTest::SetUp();
    Random::SeedAll(31);  // a first word-stack board with two unlisted words to find
    developerKeys = true;
    LaunchPastConsent();
  }
  void TearDown() override {
    ShellTest::TearDown();
    GameScreenViewModel::developerKeysForAll = false;
  }

  // The first node of that name that is on screen, under `parent` (the whole scene when null).
  static Node* Shown(const std::string& name, const Node* parent = nullptr) {
    if (parent == nullptr) {
      Node* found = Node::Find(name);
      return found && found->ActiveInHierarchy() ? found : nullptr;
    }
    for (const auto& child : parent->Children()) {
      if (!child->ActiveInHierarchy()) continue;
      if (child->Name() == name) return child.get();
      if (Node* deeper = Shown(name, child.get())) return deeper;
    }
    return nullptr;
  }
  // A finger on the centre of `node`, then `seconds` of play.
  void TapOn(const Node* node, float seconds = 0.3f) {
    ASSERT_NE(node, nullptr);
    host.Tap(CanvasPoint(node->LayoutPosition()));
    host.StepSeconds(seconds);
  }
  void Tap(const std::string& name, float seconds = 0.3f) {
    Node* node = Shown(name);
    ASSERT_NE(node, nullptr) << name << " is not on screen";
    TapOn(node, seconds);
  }
  void Tap(const std::string& parent, const std::string& name, float seconds = 0.3f) {
    Node* holder = Node::Find(parent);
    ASSERT_NE(holder, nullptr) << parent;
    Node* node = Shown(name, holder);
    ASSERT_NE(node, nullptr) << parent << "/" << name << " is not on screen";
    TapOn(node, seconds);
  }
  void PressKey(char key) {
    host.GetEngine().GetInput().PressKey(key);
    host.StepFrames(2);
  }

  // --- the simulated advertisement, by its own buttons ---
  [[nodiscard]] bool AdvertisementOnScreen(AdFormat format = AdFormat::REWARDED) {
    const auto ad = Network().ShowingAd();
    return ad && ad->format == format && Shown("CloseButton", Node::Find("SimulatedAdPanel")) != nullptr;
  }
  void TapAdvertisementClose() { Tap("SimulatedAdPanel", "CloseButton", 0.1f); }
  // The rewarded advertisement asked for by the last tap: on screen with nothing left over it, then watched
  // past its countdown (or given up a second in) and closed by its Close.
  void WatchTheAdvertisement(bool toTheEnd) {
    host.StepFrames(2);
    ASSERT_TRUE(AdvertisementOnScreen()) << "no rewarded advertisement came";
    EXPECT_FALSE(LoadingViewModel::Instance()->IsShown()) << "the loading overlay stayed up over the advertisement";
    host.StepSeconds(toTheEnd ? static_cast<float>(Network().Settings().showSeconds) + 0.5f : 1.0f);
    EXPECT_EQ(Network().ShowingAd()->closable, toTheEnd);
    TapAdvertisementClose();
    EXPECT_FALSE(Network().ShowingAd().has_value());
  }
  // An interstitial the last step brought up, closed as a player would.
  void CloseAnyInterstitial() {
    host.StepFrames(3);
    if (AdvertisementOnScreen(AdFormat::INTERSTITIAL)) TapAdvertisementClose();
  }

  // --- what every flow ends with ---
  static std::map<CommodityType, int> Plus(std::map<CommodityType, int> held, const std::vector<RewardItemModel>& items,
                                           int times = 1) {
    for (const RewardItemModel& item : items) held[item.type] += item.quantity * times;
    return held;
  }
  // Nothing is left over the game: no overlay, no advertisement.
  void ExpectNothingOver() {
    EXPECT_FALSE(LoadingViewModel::Instance()->IsShown());
    EXPECT_FALSE(Network().ShowingAd().has_value());
    EXPECT_EQ(Shown("FullScreen", Node::Find("SimulatedAdPanel")), nullptr);
  }
  // With no popup up, the top bar's energy bar answers: the energy offer opens (or its refusal toast shows);
  // the back key closes the offer again.
  void ExpectTheGameAnswers() {
    ExpectNothingOver();
    ASSERT_FALSE(Popups().HasOpeningPopup());
    host.StepSeconds(1.5f);  // the next rewarded advertisement has loaded
    Tap("EnergyBar", 0.5f);
    const bool offered = Popups().GetOpeningPopup(PopupType::POPUP_REWARD_ADS) != nullptr;
    EXPECT_TRUE(offered || Toasts().IsThisTypeShowing(NotificationToastType::NOT_ENOUGH_ENERGY))
        << "a tap on the energy bar changed nothing";
    if (!offered) return;
    Back();
    host.StepSeconds(0.5f);
    EXPECT_FALSE(Popups().HasOpeningPopup());
  }
  // The cancelled toast of a handshake has shown and the wait is over.
  void ExpectTheCancelToast() {
    host.StepSeconds(3.2f);
    EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR));
    ExpectNothingOver();
  }

  ScopedFixedClock clock{kNow};
};

}  // namespace wg::test
