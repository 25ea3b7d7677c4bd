// Pointer phases from mouse and touch, keys and hit testing.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

// Feeds pointer, key and back-key events to a headless host and checks what the input object
// reports after a step, then asks the engine which node lies under a point. Events wait until the
// next Step begins a frame, so the checks of a phase or key come after one. Target builds the
// touchable rectangles for the hit tests, where a change to the tree counts at the very next
// query, with no step between.
Node* Target(Node& parent, const char* name, Vector2 position, Vector2 size) {
  Node* n = parent.AddChild(name);
  n->SetLocalPosition(position);
  n->SetSize(size);
  n->SetTouchTarget(true);
  return n;
}

TEST(Input, PointerPhasesForMouseAndTwoTouches) {
  HeadlessHost host;
  Input& in = host.GetEngine().GetInput();
  host.PointerDown({100, 200});
  host.Step();
  EXPECT_TRUE(in.PointerDownThisFrame());
  EXPECT_TRUE(in.PointerHeld());
  // Canvas pixels run down from the top left, layout units up from the centre: 100 - 540 = -440
  // and 960 - 200 = 760.
  EXPECT_EQ(in.PointerLayoutPosition(), Vector2(-440, 760));
  EXPECT_EQ(in.PrimaryPointerId(), kMousePointerId);
  host.PointerMove({110, 200});
  host.Step();
  EXPECT_FALSE(in.PointerDownThisFrame());
  EXPECT_TRUE(in.PointerHeld());
  // 110 - 540 = -430 layout units, at 100 to a world unit.
  EXPECT_NEAR(in.PointerWorldPosition().x, -4.3f, 1e-4);
  host.PointerUp({110, 200});
  host.Step();
  EXPECT_TRUE(in.PointerUpThisFrame());
  EXPECT_FALSE(in.PointerHeld());

  host.PointerDown({540, 960}, 7);
  host.PointerDown({600, 960}, 8);
  host.PointerDown({0, 0});  // the mouse is ignored while fingers are down
  host.Step();
  EXPECT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.PrimaryPointerId(), 7);
  EXPECT_TRUE(in.PointerDownThisFrame());
  EXPECT_EQ(in.PointerLayoutPosition(), Vector2(0, 0));
  host.PointerMove({620, 900}, 8);  // the second finger does not move the primary pointer
  // Finger 7 went down first and is the primary pointer, so lifting it reports the up phase
  // although finger 8 is still down.
  host.PointerUp({540, 960}, 7);
  host.Step();
  EXPECT_TRUE(in.PointerUpThisFrame());
  EXPECT_EQ(in.TouchCount(), 1);
  host.PointerUp({620, 900}, 8);
  host.Step();
  EXPECT_EQ(in.TouchCount(), 0);
  EXPECT_FALSE(in.PointerUpThisFrame());
}

TEST(Input, KeysAndTheBackKeyCountForExactlyTheNextFrame) {
  HeadlessHost host;
  Input& in = host.GetEngine().GetInput();
  in.PressKey('h');
  in.PressKey('W');  // only lower-case letters are keys
  in.PressBack();
  EXPECT_FALSE(in.KeyPressed('h'));  // not before the frame begins
  host.Step();
  EXPECT_TRUE(in.KeyPressed('h'));
  EXPECT_FALSE(in.KeyPressed('w'));
  EXPECT_FALSE(in.KeyPressed('W'));
  EXPECT_TRUE(in.BackPressed());
  host.Step();
  EXPECT_FALSE(in.KeyPressed('h'));
  EXPECT_FALSE(in.BackPressed());
}

TEST(Input, HitTestPicksTheTopmostTargetAndSkipsInactiveAndTouchTransparentNodes) {
  HeadlessHost host;
  Engine& e = host.GetEngine();
  Node* bottom = Target(host.Root(), "Bottom", {0, 0}, {400, 400});
  Node* top = Target(host.Root(), "Top", {0, 0}, {200, 200});
  EXPECT_EQ(e.ObjectUnderPoint({0, 0}), top);
  // Top reaches only to x = 100, so 150 falls through to Bottom, which ends at 200.
  EXPECT_EQ(e.ObjectUnderPoint({150, 0}), bottom);
  EXPECT_EQ(e.ObjectUnderPoint({300, 0}), nullptr);

  top->SetActive(false);
  EXPECT_EQ(e.ObjectUnderPoint({0, 0}), bottom);
  top->SetActive(true);
  top->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(e.ObjectUnderPoint({0, 0}), bottom);
  // With raycasts blocked again on the next line, the cleared touch flag alone keeps Top out of
  // the result.
  top->SetTouchTarget(false);
  top->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
  EXPECT_EQ(e.ObjectUnderPoint({0, 0}), bottom);

  // A drawing-order override lifts a node above later siblings.
  Node* later = Target(host.Root(), "Later", {0, 0}, {100, 100});
  EXPECT_EQ(e.ObjectUnderPoint({0, 0}), later);
  bottom->SetSortingOverride(0, 180);
  EXPECT_EQ(e.ObjectUnderPoint({0, 0}), bottom);

  // Rotated and scaled targets are tested in their own space.
  Node* bar = Target(host.Root(), "Bar", {300, 300}, {200, 20});
  bar->SetLocalRotation(90);
  // The quarter turn leaves the bar 20 wide and 200 high: 80 above its centre is inside, 80 to its
  // right is not.
  EXPECT_EQ(e.ObjectUnderPoint({300, 380}), bar);
  EXPECT_NE(e.ObjectUnderPoint({380, 300}), bar);
}

TEST(Input, BackKeyIsSeenForOneFrame) {
  HeadlessHost host;
  host.GetEngine().GetInput().PressBack();
  host.Step();
  EXPECT_TRUE(host.GetEngine().GetInput().BackPressed());
  host.Step();
  EXPECT_FALSE(host.GetEngine().GetInput().BackPressed());
}

}  // namespace
}  // namespace wg
