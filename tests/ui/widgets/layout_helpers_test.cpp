// Layout helpers: text fitting, cloning with references, screen scale, the switch, and the touch input module.
#include "ui/widgets/layout_helpers.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/backend/headless/headless_host.h"
#include "engine/platform/screen.h"
#include "engine/scene/animator.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

// Canvas pixel of a layout point on the 1080 × 1920 canvas.
Vector2 Pixel(Vector2 layout) { return {layout.x + 540, 960 - layout.y}; }

// Adds a child that pointer events can hit; position and size are in layout units, with the
// parent's centre as origin.
Node* Target(Node& parent, const char* name, Vector2 position, Vector2 size) {
  Node* n = parent.AddChild(name);
  n->SetLocalPosition(position);
  n->SetSize(size);
  n->SetTouchTarget(true);
  return n;
}

// The template is never put under the host's root; only its two copies are. Changing one copy's
// text must leave the other copy and the template as they were.
TEST(Nodes, ClonesAreIndependentAndKeepReferencesInsideTheCopy) {
  HeadlessHost host;
  Node templ("Bubble");
  templ.SetSize({10, 10});
  Node* text = templ.AddChild("Text");
  auto* label = text->AddComponent<Label>("hello", 40);
  auto* fit = templ.AddComponent<ImageFitText>();
  fit->targetText = label;
  fit->padding = {20, 10};
  auto* first = TransformExtension::InstantiateElement(&host.Root(), &templ);
  auto* second = TransformExtension::InstantiateElement(&host.Root(), &templ);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  Label* firstLabel = first->FindChild("Text")->GetComponent<Label>();
  EXPECT_NE(firstLabel, label);
  // The copied fit must point at the label in its own copy. Had it kept the template's pointer,
  // the bubble would follow a label that is not on screen.
  EXPECT_EQ(first->GetComponent<ImageFitText>()->targetText, firstLabel);
  host.Step();
  firstLabel->SetText("a much longer greeting");
  EXPECT_GT(first->Size().x, second->Size().x);
  EXPECT_NEAR(second->Size().x, second->FindChild("Text")->GetComponent<Label>()->PreferredWidth() + 20, 1e-3);
  EXPECT_EQ(label->Text(), "hello");
}

TEST(LayoutHelpers, ImageFitTextFollowsItsLabelWhileEnabled) {
  HeadlessHost host;
  Node* bubble = host.Root().AddChild("Bubble");
  bubble->SetSize({10, 10});
  Node* text = bubble->AddChild("Text");
  auto* label = text->AddComponent<Label>("abc", 50);
  auto* fit = bubble->AddComponent<ImageFitText>();
  fit->targetText = label;
  fit->padding = {40, 20};
  // With height fitting off, the height stays 10 and the 20 in the padding has no effect.
  fit->fitHeight = false;
  host.Step();
  EXPECT_NEAR(bubble->Size().x, label->PreferredWidth() + 40, 1e-3);
  EXPECT_EQ(bubble->Size().y, 10);
  label->SetText("abcdef");
  // No step since SetText: the size follows the text change at once. The 40 is the whole added
  // width, not an amount for each side.
  EXPECT_NEAR(bubble->Size().x, label->PreferredWidth() + 40, 1e-3);
  fit->SetEnabled(false);
  const float before = bubble->Size().x;
  label->SetText("a");
  EXPECT_EQ(bubble->Size().x, before);
}

TEST(LayoutHelpers, ResizeTransformScalesDownOnNarrowScreensOnly) {
  struct Case {
    int w, h;
    float scale;
  };
  // 1080 x 2340 gives a canvas 1920 * 1080 / 2340 = 886.154 wide, hence a scale of about 0.82. At
  // 1440 the ratio would be above 1, but the scale stops at 1.
  for (const Case c : {Case{1080, 2340, 886.154f / 1080}, Case{1440, 1920, 1}, Case{1080, 1920, 1}}) {
    HeadlessHost host;
    ScreenInfo::Current().Set(c.w, c.h);
    Node* panel = host.Root().AddChild("Panel");
    panel->AddComponent<ResizeTransformBaseOnScreen>();
    host.Step();
    EXPECT_NEAR(panel->LocalScale().x, c.scale, 1e-3) << c.w << "x" << c.h;
  }
  // The screen size is shared by the whole process, so it is put back for the tests that run after
  // this one.
  ScreenInfo::Current().Set(1080, 1920);
}

TEST(LayoutHelpers, ResizeTransformFollowsTheScreenWhenTheCanvasChangesShape) {
  HeadlessHost host;
  Node* panel = host.Root().AddChild("Panel");
  panel->AddComponent<ResizeTransformBaseOnScreen>();
  host.Step();
  EXPECT_NEAR(panel->LocalScale().x, 1, 1e-3);
  // A narrow phone, then a landscape window, as the window's resize tells them.
  for (const auto& [w, h, scale] : {std::tuple{1080, 2340, 886.154f / 1080}, std::tuple{1280, 720, 1.0f}}) {
    // The screen is set before the canvas, so the new size is already in place when the canvas
    // change is told. The scale is then checked without a step in between.
    ScreenInfo::Current().Set(w, h);
    host.GetEngine().SetCanvasSize({1920.0f * static_cast<float>(w) / static_cast<float>(h), 1920});
    EXPECT_NEAR(panel->LocalScale().x, scale, 1e-3) << w << "x" << h;
  }
  ScreenInfo::Current().Set(1080, 1920);
}

TEST(LayoutHelpers, SwitchButtonInitialisedOnShowsOnAndOnePressReportsOff) {
  HeadlessHost host;
  Node* n = host.Root().AddChild("Switch");
  n->SetSize({100, 50});
  auto* animator = n->AddComponent<Animator>();
  Node* knob = n->AddChild("Knob");
  // Each state returns a short tween of the knob, so the knob's resting x shows which state was
  // played to its end.
  animator->AddState("Switch On", [knob](Node& owner) {
    return Animate::Sequence(&owner).Append(Animate::MoveLocal(knob, {25, 0}, 0.1f));
  });
  animator->AddState("Switch Off", [knob](Node& owner) {
    return Animate::Sequence(&owner).Append(Animate::MoveLocal(knob, {-25, 0}, 0.1f));
  });
  auto* button = n->AddComponent<Button>();
  auto* sw = n->AddComponent<SwitchButton>();
  sw->switchAnimator = animator;
  sw->switchButton = button;
  std::vector<bool> reported;
  sw->Init(true, [&](bool on) { reported.push_back(on); });
  EXPECT_EQ(animator->CurrentState(), "Switch On");
  host.StepFrames(10);
  EXPECT_NEAR(knob->LocalPosition().x, 25, 1e-3);
  // The canvas centre, where the switch sits.
  host.Tap({540, 960});
  // Exactly one report: Init played the on state without calling back.
  EXPECT_EQ(reported, std::vector<bool>{false});
  EXPECT_FALSE(sw->isOn);
  EXPECT_EQ(animator->CurrentState(), "Switch Off");
  host.StepFrames(10);
  EXPECT_NEAR(knob->LocalPosition().x, -25, 1e-3);
}

TEST(Input, ButtonClicksWhenPressedAndReleasedOverItAndObjectUnderPointerFollowsTheFinger) {
  HeadlessHost host;
  Node* n = Target(host.Root(), "Button", {0, 0}, {200, 100});
  auto* button = n->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  host.Tap(Pixel({10, 10}));
  EXPECT_EQ(clicks, 1);
  host.PointerDown(Pixel({10, 10}));
  host.Step();
  host.PointerUp(Pixel({400, 400}));  // released elsewhere: no click
  host.Step();
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  // A button that is not interactable ignores a full tap, and the count stays at 1.
  host.Tap(Pixel({10, 10}));
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  host.PointerDown(Pixel({0, 0}));
  host.PointerUp(Pixel({0, 0}));  // down and up between two frames still clicks once
  host.Step();
  EXPECT_EQ(clicks, 2);

  MyTouchInputModule touch;
  // Finger 3 rather than the default pointer, so the id read at the end can only come from this
  // touch.
  host.PointerDown(Pixel({0, 0}), 3);
  host.Step();
  EXPECT_EQ(touch.ObjectUnderPointer(), n);
  host.PointerMove(Pixel({500, 0}), 3);
  host.Step();
  EXPECT_EQ(touch.ObjectUnderPointer(), nullptr);
  // The last finger's data is still kept when nothing lies under it.
  EXPECT_EQ(touch.GetLastFingerPointerEventData().pointerId, 3);
}

}  // namespace
}  // namespace wg
