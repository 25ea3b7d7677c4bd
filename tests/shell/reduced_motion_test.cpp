// With reduced motion chosen, nothing travels or shakes: a flown reward fades where it rests and is counted
// by its bar at the same moment as a flight would land, and a refused boost dims instead of shaking. By finger.
#include <algorithm>

#include "engine/platform/clock.h"
#include "features/views/popup_daily_gift_view_model.h"
#include "shell/screens/game_screen_view_model.h"
#include "tests/shell/reward_flight_fixture.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/boost/boost_view_model.h"
#include "ui/reward/commodity_reward_view_model.h"

namespace wg::test {
namespace {

class ReducedMotionTest : public RewardFlightFixture {
 protected:
  void SetUp() override {
    RewardFlightFixture::SetUp();
    LaunchPastConsent();
    ASSERT_EQ(services->settings->SetReduceMotion(true), StoreResult::OK);
  }
  // The reward icons on screen and where each stands on the canvas.
  static std::vector<Vector2> IconPositions() {
    std::vector<Vector2> at;
    std::function<void(Node&)> walk = [&](Node& node) {
      if (node.GetComponent<CommodityRewardViewModel>() != nullptr) at.push_back(node.LayoutPosition());
      for (const auto& child : node.Children()) walk(*child);
    };
    walk(Engine::Current()->Root());
    return at;
  }
  ScopedFixedClock clock{1'800'000'000'000};
};

TEST_F(ReducedMotionTest, TheWheelsCoinsFadeWhereTheyRestAndTheBarCountsThemAsAFlightWould) {
  ASSERT_EQ(services->account->MoveToLevel(10), StoreResult::OK);  // the gift's unlock level
  OnlyItem("DailyGiftPrizeBox", CommodityType::COIN, 200);
  PlayFromHome();
  const int coins = StoredCoins();
  TapNode("HomeButton");
  host.StepSeconds(0.2f);
  auto* gift = dynamic_cast<PopupDailyGiftViewModel*>(Popups().GetOpeningPopup(PopupType::POPUP_DAILY_GIFT));
  ASSERT_NE(gift, nullptr);
  host.StepSeconds(1.5f);
  TapNode("SpinSkipArea");
  host.StepSeconds(5.5f);
  ASSERT_TRUE(gift->collectButton->GetNode()->ActiveSelf());
  const std::vector<Vector2> resting = IconPositions();
  ASSERT_FALSE(resting.empty());
  TapNode("CollectButton");
  // Until it is counted the icon stays put; then it is gone and the bar has rolled up to the stored amount.
  for (int frame = 0; frame < 57; ++frame) {
    host.StepFrames(1);
    const std::vector<Vector2> now = IconPositions();
    ASSERT_EQ(now.size(), resting.size()) << "frame " << frame;
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], resting[i]) << "frame " << frame;
    EXPECT_EQ(CoinBar().ShownCoins(), coins) << "frame " << frame;
  }
  const std::vector<int> landing = TraceCoins(0.1f + ShownCount::ROLL_SECONDS + 0.1f);
  EXPECT_EQ(landing.back(), coins + 200);
  EXPECT_TRUE(IconPositions().empty());
}

TEST_F(ReducedMotionTest, ARefusedBoostDimsInPlaceAndComesBack) {
  PlayFromHome();  // level 1: the hint is locked
  BoostViewModel* panel = GameScreenViewModel::Instance()->BoostPanel();
  ASSERT_NE(panel, nullptr);
  Node* button = panel->GetBoostButton(CommodityType::BOOST_HINT);
  ASSERT_NE(button, nullptr);
  Node* icon = panel->GetBoostViewMode(CommodityType::BOOST_HINT)->boostIcon->GetNode();
  const Vector2 at = icon->LocalPosition();
  TapAt(button->LayoutPosition());
  float dimmest = 1;
  for (int frame = 0; frame < 30; ++frame) {
    host.StepFrames(1);
    EXPECT_EQ(icon->LocalPosition(), at) << "frame " << frame;
    if (const auto* group = icon->GetComponent<CanvasGroup>()) dimmest = std::min(dimmest, group->Alpha());
  }
  EXPECT_LT(dimmest, 0.6f);
  ASSERT_NE(icon->GetComponent<CanvasGroup>(), nullptr);
  EXPECT_FLOAT_EQ(icon->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
  EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::HINT_NOTIF));  // still told why
}

}  // namespace
}  // namespace wg::test
