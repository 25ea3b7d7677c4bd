// The popup panel: opening and closing animations, their end reports, and input only while fully open.
#include "ui/popup/popup_panel.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"

namespace wg {
namespace {

// The first test takes a panel through a whole opening and closing, and the second closes it
// partway through the opening. Both count the OnOpened and OnClosed reports and move time only by
// stepping the headless host. Open sets the OPENING state and the 0.8 scale before any step, and
// the steps that follow raise alpha and scale to 1. Close refuses input at once, but the node
// stays active until the closing ends.
TEST(PopupPanel, OpensFromSmallClosesToInactiveAndReportsEachEndOnce) {
  HeadlessHost host;
  Node* node = host.Root().AddChild("Popup");
  auto* panel = node->AddComponent<PopupPanel>();
  // The test adds no CanvasGroup itself, so it must come with the panel.
  auto* group = node->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  int opened = 0, closed = 0;
  auto a = panel->OnOpened.Subscribe([&] { ++opened; });
  auto b = panel->OnClosed.Subscribe([&] { ++closed; });

  panel->Open();
  EXPECT_EQ(panel->GetState(), PopupPanel::State::OPENING);
  EXPECT_FLOAT_EQ(node->LocalScale().x, 0.8f);
  EXPECT_FALSE(panel->AcceptsInput());
  host.StepSeconds(0.1f);
  EXPECT_GT(group->Alpha(), 0.0f);
  EXPECT_LT(group->Alpha(), 1.0f);
  panel->Open();  // a second open while opening changes nothing
  host.StepSeconds(0.2f);
  EXPECT_EQ(panel->GetState(), PopupPanel::State::OPEN);
  EXPECT_TRUE(panel->AcceptsInput());
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_NEAR(node->LocalScale().x, 1.0f, 1e-4);
  EXPECT_EQ(opened, 1);

  panel->Close();
  EXPECT_FALSE(panel->AcceptsInput());
  host.StepSeconds(0.1f);
  EXPECT_TRUE(node->ActiveSelf());
  // 0.25 seconds after Close in total.
  host.StepSeconds(0.15f);
  EXPECT_EQ(panel->GetState(), PopupPanel::State::CLOSED);
  EXPECT_FALSE(node->ActiveSelf());
  EXPECT_EQ(closed, 1);
  panel->Close();  // closing a closed panel does nothing
  host.StepSeconds(0.3f);
  EXPECT_EQ(closed, 1);
}

TEST(PopupPanel, ClosingWhileOpeningEndsClosedWithoutAnOpenReport) {
  HeadlessHost host;
  Node* node = host.Root().AddChild("Popup");
  auto* panel = node->AddComponent<PopupPanel>();
  int opened = 0, closed = 0;
  auto a = panel->OnOpened.Subscribe([&] { ++opened; });
  auto b = panel->OnClosed.Subscribe([&] { ++closed; });
  panel->Open();
  host.StepSeconds(0.1f);
  panel->Close();
  // Long enough for either animation, so an opening that kept running would show in `opened`.
  host.StepSeconds(0.5f);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(panel->GetState(), PopupPanel::State::CLOSED);
}

}  // namespace
}  // namespace wg
