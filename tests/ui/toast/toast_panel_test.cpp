// The toast panel: slides in, stays five seconds, slides out; a second message restarts the stay.
#include "ui/toast/toast_panel.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

// Builds a hidden toast on the host's root with a text label and a resting height of 700, and
// counts its OnHidden reports. The tests then call Show or Dismiss and step the host, reading
// state and position between steps. Its subscription captures `this`, so a Toast has to stay where
// it was built and is not to be copied or moved.
struct Toast {
  explicit Toast(HeadlessHost& host) {
    node = host.Root().AddChild("Toast");
    label = node->AddChild("Text")->AddComponent<Label>("", 48);
    panel = node->AddComponent<ToastPanel>();
    panel->Init(label, 700);
    hidden = panel->OnHidden.Subscribe([this] { ++hides; });
  }
  Node* node;
  Label* label;
  ToastPanel* panel;
  int hides = 0;
  Subscription hidden;
};

TEST(ToastPanel, SlidesInStaysFiveSecondsAndSlidesOut) {
  HeadlessHost host;
  Toast toast(host);
  EXPECT_FALSE(toast.node->ActiveSelf());
  toast.panel->Show("Not enough coins");
  EXPECT_EQ(toast.label->Text(), "Not enough coins");
  host.StepSeconds(0.35f);
  EXPECT_EQ(toast.panel->GetState(), ToastPanel::State::SHOWING);
  EXPECT_NEAR(toast.node->LocalPosition().y, 700, 1e-3);
  // 4.85 seconds after Show, still within the stay.
  host.StepSeconds(4.5f);
  EXPECT_EQ(toast.panel->GetState(), ToastPanel::State::SHOWING);
  // Now 5.75 seconds after Show, enough for both slides and the stay.
  host.StepSeconds(0.9f);
  EXPECT_EQ(toast.panel->GetState(), ToastPanel::State::HIDDEN);
  EXPECT_FALSE(toast.node->ActiveSelf());
  EXPECT_NEAR(toast.node->LocalPosition().y, toast.panel->HiddenY(), 1e-3);
  EXPECT_EQ(toast.hides, 1);
}

TEST(ToastPanel, OneRestingLowComesUpFromBelowAndGoesBackDown) {
  HeadlessHost host;
  Toast toast(host);
  // A second Init replaces the heights given by the fixture: rest at -700, hide at -1100. It also
  // moves the node to the hidden height at once, before any Show.
  toast.panel->Init(toast.label, -700, -1100);
  EXPECT_NEAR(toast.node->LocalPosition().y, -1100, 1e-3);
  toast.panel->Show("Boost locked");
  host.StepSeconds(0.15f);
  EXPECT_GT(toast.node->LocalPosition().y, -1100);
  EXPECT_LT(toast.node->LocalPosition().y, -700);
  host.StepSeconds(0.2f);
  EXPECT_NEAR(toast.node->LocalPosition().y, -700, 1e-3);
  host.StepSeconds(5.5f);
  EXPECT_EQ(toast.panel->GetState(), ToastPanel::State::HIDDEN);
  EXPECT_NEAR(toast.node->LocalPosition().y, -1100, 1e-3);
}

TEST(ToastPanel, ASecondMessageWhileShowingReplacesTheTextAndRestartsTheStay) {
  HeadlessHost host;
  Toast toast(host);
  toast.panel->Show("first");
  host.StepSeconds(4.0f);
  toast.panel->Show("second");
  EXPECT_EQ(toast.label->Text(), "second");
  // Eight seconds after the first Show but only four after the second, so a stay counted from the
  // first would have ended.
  host.StepSeconds(4.0f);
  EXPECT_EQ(toast.panel->GetState(), ToastPanel::State::SHOWING) << "the stay started again";
  host.StepSeconds(1.5f);
  EXPECT_EQ(toast.panel->GetState(), ToastPanel::State::HIDDEN);
  // The replaced message makes no hide report of its own.
  EXPECT_EQ(toast.hides, 1);
}

TEST(ToastPanel, ATapDismissesItAtOnce) {
  HeadlessHost host;
  Toast toast(host);
  toast.panel->Dismiss();  // nothing shown: nothing to do
  EXPECT_EQ(toast.panel->GetState(), ToastPanel::State::HIDDEN);
  toast.panel->Show("hello");
  host.StepSeconds(1.0f);
  toast.panel->Dismiss();
  // Far less than the five-second stay, so only the dismissal can have hidden it.
  host.StepSeconds(0.35f);
  EXPECT_EQ(toast.panel->GetState(), ToastPanel::State::HIDDEN);
  EXPECT_EQ(toast.hides, 1);
}

}  // namespace
}  // namespace wg
