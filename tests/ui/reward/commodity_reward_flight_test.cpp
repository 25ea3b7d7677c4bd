// A flying reward icon whose target leaves the screen before it lands (a level going home takes its boost
// buttons with it): the icon must neither touch the freed target nor be lost.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_host.h"
#include "engine/platform/clock.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/node_ref.h"
#include "game/game_services.h"
#include "tests/support/test_paths.h"
#include "ui/game_context.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "ui/reward/reward_target.h"

namespace wg {
namespace {

class CountingTarget : public Component, public IRewardTarget {
 public:
  explicit CountingTarget(int& landings) : _landings(landings) {}
  void OnCollisionEvent() override { ++_landings; }

 private:
  int& _landings;
};

TEST(CommodityRewardFlight, ATargetGoneBeforeOrDuringTheFlightIsNeverTouchedAndTheIconStillEnds) {
  struct Case {
    const char* name;
    float destroyAfter;  // seconds after the flight is asked for; negative: never
    int landings;
  };
  const Case cases[] = {
      {"target stays", -1, 1},
      {"target goes during the delay", 0.2f, 0},
      {"target goes in flight", 0.9f, 0},
  };
  std::string error;
  auto services = GameServices::Start(test::ShippedDataDir(), {Clock::Global(), Random::Engine()},
                                      std::make_unique<MemoryKeyValueStore>(), nullptr, &error);
  ASSERT_TRUE(services) << error;
  GameContext context{*services};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessHost host;
    int landings = 0;
    Node* target = host.Root().AddChild("Bar");
    target->AddComponent<CountingTarget>(landings);
    Node* icon = host.Root().AddChild(CommodityRewardViewModel::BuildTemplate(context));
    auto* reward = icon->GetComponent<CommodityRewardViewModel>();
    reward->Init(RewardItemModel{CommodityType::COIN, 50}, 1, false, 0);
    int arrived = 0;
    const NodeRef iconRef(icon);
    reward->FlyToTarget(target, 0.5f, [&arrived] { ++arrived; });
    if (c.destroyAfter >= 0) {
      host.StepSeconds(c.destroyAfter);
      target->Destroy();
    }
    host.StepSeconds(5);
    EXPECT_EQ(landings, c.landings);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(iconRef.Get(), nullptr);
  }
}

}  // namespace
}  // namespace wg
