// Tweens on a stepped clock: timing, easing, delays, sequences, loops, callbacks, killing, time scale.
#include "engine/scene/tween.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

// Plays tweens on a clock that moves 0.1 s per step and compares the animated values with ones
// worked out by hand. The fixture supplies the host, a node under its root and Steps, which
// advances both the clock and the tweens. A call on Animate starts a tween that is then shaped by
// chained setters, and nothing moves until the next step. Linear easing is set in many places so
// that the expected value is simply the elapsed share of the way.
constexpr float kDt = 0.1f;

class TweenTest : public ::testing::Test {
 protected:
  // Must stay above node, whose initialiser already uses the host; members are initialised in the
  // order they are declared.
  HeadlessHost host;
  Node* node = host.Root().AddChild("Node");
  void Steps(int n) { host.StepFrames(n, kDt); }
};

TEST_F(TweenTest, MovesOverItsDurationWithTheEaseAndCompletesOnce) {
  int completions = 0;
  Animate::MoveLocal(node, {100, 0}, 1.0f).SetEase(Ease::InQuad).OnComplete([&] { ++completions; });
  Steps(5);
  // Half the time squared is a quarter of the way: 0.5 × 0.5 × 100 = 25.
  EXPECT_NEAR(node->LocalPosition().x, 25, 1e-3);  // InQuad at 0.5
  Steps(5);
  EXPECT_NEAR(node->LocalPosition().x, 100, 1e-3);
  EXPECT_EQ(completions, 1);
  Steps(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenItEnds) {
  auto h = Animate::MoveLocal(node, {100, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Steps(3);
  EXPECT_EQ(node->LocalPosition().x, 0);
  node->SetLocalPosition({50, 0});  // moved during the delay: the tween starts from here
  Steps(7);
  // One second has passed, of which 0.5 was delay, so the tween is halfway from 50 to 100.
  EXPECT_NEAR(node->LocalPosition().x, 75, 1e-3);
  EXPECT_TRUE(h.IsActive());
}

TEST_F(TweenTest, SequenceRunsItemsInOrderWithCallbacksAndJoins) {
  std::vector<std::string> events;
  // The joined scale runs beside the first move from 0 to 0.5 s. The callback follows at 0.5, the
  // interval lasts until 0.8 and the last move ends at 1.0 s.
  Animate::Sequence(node)
      .Append(Animate::MoveLocal(node, {100, 0}, 0.5f).SetEase(Ease::Linear))
      .Join(Animate::ScaleTo(node, 2.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { events.emplace_back("middle"); })
      .AppendInterval(0.3f)
      .Append(Animate::MoveLocal(node, {100, 100}, 0.2f).SetEase(Ease::Linear))
      .OnComplete([&] { events.emplace_back("end"); });
  Steps(3);
  // 0.3 s of 0.5 is 0.6 of the way: x = 60, and the scale goes from 1 to 1 + 0.6 = 1.6.
  EXPECT_NEAR(node->LocalPosition().x, 60, 1e-3);
  EXPECT_NEAR(node->LocalScale().x, 1.6f, 1e-3);
  EXPECT_TRUE(events.empty());
  Steps(3);  // 0.6 s: first part done, in the interval
  EXPECT_EQ(events, std::vector<std::string>{"middle"});
  EXPECT_NEAR(node->LocalPosition().y, 0, 1e-3);
  Steps(4);  // 1.0 s: all done
  EXPECT_NEAR(node->LocalPosition().y, 100, 1e-3);
  EXPECT_EQ(events, (std::vector<std::string>{"middle", "end"}));
}

TEST_F(TweenTest, RestartLoopsJumpBackAndEndlessLoopsNeverComplete) {
  bool completed = false;
  Animate::MoveLocal(node, {10, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { completed = true; });
  Steps(13);
  // At 1.3 s the second pass has run 0.3 s from the start position again. Completion waits for the
  // last pass to end, at 2.0 s.
  EXPECT_NEAR(node->LocalPosition().x, 3, 1e-3);
  EXPECT_FALSE(completed);
  Steps(7);
  EXPECT_NEAR(node->LocalPosition().x, 10, 1e-3);
  EXPECT_TRUE(completed);

  Node* spinner = host.Root().AddChild("Spinner");
  bool spun = false;
  Animate::Sequence(spinner)
      .Append(Animate::RotateTo(spinner, 90, 0.5f, RotateMode::Absolute).SetEase(Ease::Linear))
      .AppendCallback([&] { spun = !spun; })
      .SetLoops(-1);
  Steps(12);  // 1.2 s: third pass, at 0.2 s of 0.5
  // Each pass begins at the first angle again, so this is 0.4 × 90 = 36 and does not build on the
  // earlier passes.
  EXPECT_NEAR(spinner->LocalRotation(), 36, 1e-2);
  EXPECT_FALSE(spun);  // toggled twice
}

TEST_F(TweenTest, YoyoGoesBackAndRotationCanTurnPastAFullCircle) {
  Animate::MoveLocal(node, {10, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Steps(15);
  // The second pass runs backwards from 10 and is halfway at 1.5 s.
  EXPECT_NEAR(node->LocalPosition().x, 5, 1e-3);
  Node* wheel = host.Root().AddChild("Wheel");
  Animate::RotateTo(wheel, 720, 1.0f, RotateMode::Absolute).SetEase(Ease::Linear);
  Steps(5);
  // Absolute mode turns through the whole 720 degrees, so half the time gives one full circle.
  EXPECT_NEAR(wheel->LocalRotation(), 360, 1e-2);
  Node* dial = host.Root().AddChild("Dial");
  dial->SetLocalRotation(350);
  Animate::RotateTo(dial, 10, 1.0f).SetEase(Ease::Linear);  // the short way, through 360
  Steps(5);
  // The short way from 350 to 10 is 20 degrees upwards, so the angle passes through 360 and is not
  // wrapped to 0.
  EXPECT_NEAR(dial->LocalRotation(), 360, 1e-2);
}

TEST_F(TweenTest, DestroyingTheOwnerStopsItsTweensWithoutCallbacks) {
  bool called = false;
  auto h = Animate::MoveLocal(node, {100, 0}, 1.0f).OnComplete([&] { called = true; });
  Steps(2);
  node->Destroy();
  // Well past the tween's one second, so a surviving tween would have completed by now.
  Steps(20);
  EXPECT_FALSE(called);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(host.GetEngine().TweenSystem().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByHandleOwnerOrIdWithAndWithoutCompleting) {
  int done = 0;
  auto a = Animate::MoveLocal(node, {100, 0}, 1.0f).OnComplete([&] { ++done; });
  // Killing with true jumps to the end value and calls OnComplete at once, with no step needed.
  a.Kill(true);
  EXPECT_NEAR(node->LocalPosition().x, 100, 1e-3);
  EXPECT_EQ(done, 1);
  Animate::ScaleTo(node, 3.0f, 1.0f).SetId("pulse").OnComplete([&] { ++done; });
  Animate::MoveLocal(node, {0, 50}, 1.0f).SetEase(Ease::Linear);
  // Only the tween with this id goes; the move on the same node plays on. The scale stays at 1
  // because its tween had no step to run in.
  host.GetEngine().TweenSystem().Kill(node, "pulse");
  Steps(5);
  EXPECT_EQ(node->LocalScale().x, 1);
  EXPECT_NEAR(node->LocalPosition().y, 25, 1e-3);
  // Stops the move where it is, at y = 25, without jumping to its end.
  node->KillTweens();
  Steps(5);
  EXPECT_NEAR(node->LocalPosition().y, 25, 1e-3);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
  Node* other = host.Root().AddChild("Other");
  Animate::MoveLocal(node, {100, 0}, 1.0f).SetEase(Ease::Linear);
  Animate::MoveLocal(other, {100, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaled();
  host.GetEngine().SetTimeScale(0);
  Steps(5);
  EXPECT_EQ(node->LocalPosition().x, 0);
  EXPECT_NEAR(other->LocalPosition().x, 50, 1e-3);
  host.GetEngine().SetTimeScale(1);
  Steps(5);
  // The frozen 0.5 s did not count: the move starts its way only now and is halfway after five
  // steps.
  EXPECT_NEAR(node->LocalPosition().x, 50, 1e-3);
}

TEST_F(TweenTest, WidgetVerbsFadeRecolourFillResizeAndPunch) {
  auto* image = node->AddComponent<Image>(Color(1, 0, 0, 1));
  auto* label = host.Root().AddChild("L")->AddComponent<Label>("Hi", 40);
  auto* group = node->AddComponent<CanvasGroup>();
  Animate::Fade(image, 0, 1.0f).SetEase(Ease::Linear);
  Animate::ColorTo(label, Color(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
  Animate::FontSizeTo(label, 80, 1.0f).SetEase(Ease::Linear);
  Animate::FillTo(image, 0.5f, 1.0f).SetEase(Ease::Linear);
  Animate::SizeTo(node, {200, 100}, 1.0f).SetEase(Ease::Linear);
  Animate::Fade(group, 0.5f, 1.0f).SetEase(Ease::Linear);
  float seen = -1;
  Animate::Float(node, 10, 20, 1.0f, [&](float v) { seen = v; }).SetEase(Ease::Linear);
  // All seven tweens last 1 s, so each value is now the mean of its start and target, such as (40
  // + 80) / 2 = 60 for the font size.
  Steps(5);
  EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-3);
  EXPECT_NEAR(label->GetColor().b, 0.5f, 1e-3);
  EXPECT_NEAR(label->FontSize(), 60, 1e-3);
  EXPECT_NEAR(image->FillAmount(), 0.75f, 1e-3);
  EXPECT_NEAR(node->Size().x, 100, 1e-3);
  EXPECT_NEAR(group->Alpha(), 0.75f, 1e-3);
  EXPECT_NEAR(seen, 15, 1e-3);

  Node* chest = host.Root().AddChild("Chest");
  Animate::PunchScale(chest, {0.4f, 0.4f}, 0.5f, 4, 1);
  bool grew = false;
  // A punch swings out and returns, so the scale is sampled after every step; the end value alone
  // would not show that it moved.
  for (int i = 0; i < 5; ++i) {
    Steps(1);
    grew = grew || chest->LocalScale().x > 1.1f;
  }
  EXPECT_TRUE(grew);
  EXPECT_NEAR(chest->LocalScale().x, 1, 1e-3);
}

TEST_F(TweenTest, MoveAtSpeedTakesDistanceOverSpeedAndWorldMovesUseWorldUnits) {
  Animate::MoveLocalAtSpeed(node, {300, 400}, 1000);  // 500 units at 1000 per second
  Steps(3);
  // The move takes 500 / 1000 = 0.5 s and runs evenly without an ease being set: 0.6 × 300 = 180
  // after 0.3 s.
  EXPECT_NEAR(node->LocalPosition().x, 180, 1e-2);
  Steps(2);
  EXPECT_NEAR(node->LocalPosition().y, 400, 1e-2);
  Node* parent = host.Root().AddChild("Parent");
  parent->SetLocalPosition({100, 0});
  Node* child = parent->AddChild("Child");
  Animate::MoveWorld(child, {2, 1}, 0.5f);
  Steps(5);
  EXPECT_NEAR(child->WorldPosition().x, 2, 1e-4);
  // World x = 2 is 200 layout units, less the parent's 100.
  EXPECT_NEAR(child->LocalPosition().x, 100, 1e-2);
}

}  // namespace
}  // namespace wg
