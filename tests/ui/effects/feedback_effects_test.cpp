// The shared feedback effects: each goes when its time is up or with its parent, in full it moves and in its
// reduced form nothing moves (it only fades), the pop comes back to size, and a count rolls to its value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "ui/effects/confetti.h"
#include "ui/effects/count_roll.h"
#include "ui/effects/effects_look.h"
#include "ui/effects/floating_text.h"
#include "ui/effects/letter_pop.h"
#include "ui/effects/particle_burst.h"

namespace wg {
namespace {

using Effects::Motion;

// The life is the time after which the effect must be gone, and start adds it under the given
// parent. The name only labels failures.
struct EffectCase {
  const char* name;
  float life;
  std::function<void(Node*, Motion)> start;
};

// An effect added to this list is taken through the three tests that loop over it. Each must put
// exactly one node under the parent, because those tests reach the effect as child 0 or count it.
// The list is built once, on the first call.
const std::vector<EffectCase>& Cases() {
  static const std::vector<EffectCase> cases = {
      {"burst", EffectsLook::kBurstSeconds,
       [](Node* parent, Motion m) {
         Effects::Burst(parent, {100, -50}, Color::Hex(0x008FFF), m);
       }},
      {"confetti", EffectsLook::kConfettiSeconds,
       [](Node* parent, Motion m) {
         Effects::Confetti(parent, {0, -600}, 980, m);
       }},
      {"floating text", EffectsLook::kFloatTextSeconds,
       [](Node* parent, Motion m) {
         Effects::FloatText(parent, {300, 400}, "+8 s", m);
       }},
  };
  return cases;
}

// Where every node of a subtree stands, in the order of a walk.
struct Pose {
  // These are local values, so moving something above the effect would not count. The comparison
  // is exact: the smallest change in place, size or turn makes two poses differ.
  Vector2 position, scale;
  float rotation;
  bool operator==(const Pose&) const = default;
};
// A node is written before its children, so the same index means the same node in two walks of an
// unchanged tree. A node added or removed changes the length, which counts as a difference too.
void Collect(const Node& node, std::vector<Pose>& out) {
  out.push_back({node.LocalPosition(), node.LocalScale(), node.LocalRotation()});
  for (const auto& child : node.Children()) Collect(*child, out);
}
std::vector<Pose> Poses(const Node& node) {
  std::vector<Pose> out;
  Collect(node, out);
  return out;
}
// The most opaque image or label of a subtree, as drawn (its canvas groups taken in).
float MostOpaque(const Node& node, float inherited = 1) {
  // Opacity multiplies on the way down: an opaque image in a group at 0.5 inside one at 0.8 counts
  // as 0.4. Groups above the starting node are left out unless passed in as inherited, and a
  // subtree with nothing drawn gives 0.
  float alpha = inherited;
  if (const auto* group = node.GetComponent<CanvasGroup>()) alpha *= group->Alpha();
  float most = 0;
  if (const auto* image = node.GetComponent<Image>()) most = std::max(most, image->GetColor().a * alpha);
  if (const auto* label = node.GetComponent<Label>()) most = std::max(most, label->GetColor().a * alpha);
  for (const auto& child : node.Children()) most = std::max(most, MostOpaque(*child, alpha));
  return most;
}

class FeedbackEffects : public ::testing::Test {
 protected:
  // This counts the whole engine's tweens, not one effect's, so a zero proves something only if no
  // earlier case left any running.
  size_t Tweens() { return host.GetEngine().TweenSystem().ActiveCount(); }
  HeadlessHost host;
};

TEST_F(FeedbackEffects, EachGoesWithEveryTweenOfItWhenItsTimeIsUpInBothForms) {
  for (const EffectCase& c : Cases()) {
    for (const Motion motion : {Motion::Full, Motion::Reduced}) {
      SCOPED_TRACE(std::string(c.name) + (motion == Motion::Full ? " full" : " reduced"));
      Node* parent = host.Root().AddChild("Parent");
      c.start(parent, motion);
      ASSERT_EQ(parent->ChildCount(), 1u);
      EXPECT_GT(Tweens(), 0u);
      // The two steps straddle the end: at 0.05 s before it the node must still be there, and at
      // 0.05 s after it the node and its tweens must be gone.
      host.StepSeconds(c.life - 0.05f);
      EXPECT_EQ(parent->ChildCount(), 1u) << "it lasts its time";
      host.StepSeconds(0.1f);
      EXPECT_EQ(parent->ChildCount(), 0u);
      EXPECT_EQ(Tweens(), 0u);
      EXPECT_LE(c.life, 1.5f) << "nothing a player waits on lasts longer";
      // Destroying the parent and stepping once clears the root for the next case.
      parent->Destroy();
      host.Step();
    }
  }
}

TEST_F(FeedbackEffects, LeavingMidEffectTakesEveryNodeAndTweenWithTheParent) {
  for (const EffectCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Node* screen = host.Root().AddChild("Level");
    c.start(screen->AddChild("Board"), Motion::Full);
    // A third of the way in, the tweens are still running, which is the state that matters here.
    // The destroyed node is two levels above the effect, as when a whole screen closes.
    host.StepSeconds(c.life / 3);
    screen->Destroy();
    host.Step();
    EXPECT_EQ(host.Root().ChildCount(), 0u);
    EXPECT_EQ(Tweens(), 0u);
    // Waiting a full life more gives any delayed part of the effect time to start, had it outlived
    // its node.
    host.StepSeconds(c.life);  // nothing of it comes back to life
    EXPECT_EQ(Tweens(), 0u);
  }
}

TEST_F(FeedbackEffects, InFullThePiecesMoveAndReducedNothingMovesButItFadesInAndOut) {
  for (const EffectCase& c : Cases()) {
    for (const Motion motion : {Motion::Full, Motion::Reduced}) {
      SCOPED_TRACE(std::string(c.name) + (motion == Motion::Full ? " full" : " reduced"));
      Node* parent = host.Root().AddChild("Parent");
      c.start(parent, motion);
      // The reference holds only while the effect lives, so everything read through it has to come
      // before the last step of 0.2 s.
      const Node& effect = *parent->Child(0);
      const std::vector<Pose> before = Poses(effect);
      float most = 0;
      bool moved = false;
      // The last round starts before life - 0.05, so it ends before the life is over. With a life
      // of 1.02 s the last round starts at 0.95 and ends at 1.00, and the effect can still be
      // read.
      for (float t = 0; t < c.life - 0.05f; t += 0.05f) {
        host.StepSeconds(0.05f);
        moved = moved || Poses(effect) != before;
        most = std::max(most, MostOpaque(effect));
      }
      EXPECT_EQ(moved, motion == Motion::Full);
      EXPECT_GT(most, 0.4f) << "it is seen";
      if (motion == Motion::Reduced) {
        // The loop's last reading is close to the end, so being below the peak shows that the
        // effect was already fading and did not vanish at full strength.
        EXPECT_LT(MostOpaque(effect), most) << "and fades out before it goes";
      }
      host.StepSeconds(0.2f);
      parent->Destroy();
      host.Step();
    }
  }
}

TEST_F(FeedbackEffects, ABurstIsAFewDozenShapesInItsColourThatSpreadFromItsPoint) {
  Node* parent = host.Root().AddChild("Parent");
  const Color blue = Color::Hex(0x008FFF);
  Effects::Burst(parent, {100, -50}, blue, Motion::Full);
  Node* burst = parent->FindChild(Effects::kBurstName);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->LayoutPosition(), (Vector2{100, -50}));
  EXPECT_GE(burst->ChildCount(), 24u);
  // Alpha is left out of the comparison because only the hue matters here. More than half must
  // match, so some pieces may differ: with 24 pieces, at least 13 have to be in the colour.
  int inColour = 0;
  for (const auto& piece : burst->Children()) {
    const Color c = piece->GetComponent<Image>()->GetColor();
    if (c.r == blue.r && c.g == blue.g && c.b == blue.b) ++inColour;
  }
  EXPECT_GT(inColour, static_cast<int>(burst->ChildCount()) / 2);
  host.StepSeconds(0.4f);
  float farthest = 0;
  // Each piece's position is relative to the burst's node, which stands at the burst's point, so
  // its length is the distance flown.
  for (const auto& piece : burst->Children()) farthest = std::max(farthest, piece->LocalPosition().Length());
  EXPECT_GT(farthest, EffectsLook::kBurstSpread * 0.6f);
  // The burst must not take touches, or it would block what lies under it while it plays.
  EXPECT_FALSE(burst->TouchTarget());
}

TEST_F(FeedbackEffects, APopGrowsAndComesBackToSizeWithItsCallAtTheTop) {
  for (const Motion motion : {Motion::Full, Motion::Reduced}) {
    SCOPED_TRACE(motion == Motion::Full ? "full" : "reduced");
    Node* letter = host.Root().AddChild("Letter");
    // The group is added at full opacity beforehand so that the test can read the fade of the
    // reduced form from it.
    auto* group = letter->AddComponent<CanvasGroup>(1.0f);
    int calls = 0;
    float largest = 1, faintest = 1;
    Effects::Pop(letter, motion, {0.1f, 0.3f}, [&] { ++calls; });
    // Every frame is sampled, because the peak lasts only a moment. It may fall between two
    // frames, hence the small tolerance on the largest scale below.
    for (int i = 0; i < 40; ++i) {
      host.Step();
      largest = std::max(largest, letter->LocalScale().x);
      faintest = std::min(faintest, group->Alpha());
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(letter->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // The two forms exclude each other: the full one changes the size and leaves the opacity
    // alone, and the reduced one dims and never changes the size.
    if (motion == Motion::Full) {
      EXPECT_NEAR(largest, EffectsLook::kPopScale, 0.01f);
      EXPECT_FLOAT_EQ(faintest, 1.0f);
    } else {
      EXPECT_FLOAT_EQ(largest, 1.0f);
      EXPECT_LT(faintest, 0.6f);
    }
    letter->Destroy();
    host.Step();
  }
}

TEST_F(FeedbackEffects, ACountRollsThroughItsValuesToTheNewOneAndALaterRollTakesOver) {
  Node* node = host.Root().AddChild("Count");
  auto* label = node->AddComponent<Label>("3");
  Effects::RollCount(label, 3, 13, [](int v) { return std::to_string(v) + " s"; });
  // The starting value is written within the call, through the given format, before any frame
  // runs.
  EXPECT_EQ(label->Text(), "3 s");
  std::vector<int> seen;
  for (int i = 0; i < 30; ++i) {
    host.Step();
    // The number is read up to the space, so "7 s" gives 7. Repeats are skipped, which leaves one
    // entry for each value shown.
    const int v = std::stoi(label->Text());
    if (seen.empty() || seen.back() != v) seen.push_back(v);
  }
  EXPECT_EQ(seen.back(), 13);
  EXPECT_GT(seen.size(), 3u) << "it passes through the numbers between";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // A second change mid-roll starts from where the first one stood, and only the second one runs on.
  Effects::RollCount(label, 13, 20);
  // Five frames leave the first roll unfinished, so the next call has something to take over.
  host.StepFrames(5);
  Effects::RollCount(label, 2, 1);
  host.StepSeconds(EffectsLook::kCountRollSeconds + 0.1f);
  // Had the first roll kept running it would still be writing values on its way to 20. Without a
  // format the label shows the bare number.
  EXPECT_EQ(label->Text(), "1");
  EXPECT_EQ(host.GetEngine().TweenSystem().ActiveCount(), 0u);
}

}  // namespace
}  // namespace wg
