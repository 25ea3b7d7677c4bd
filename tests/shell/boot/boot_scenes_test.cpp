// The splash scene's timing and the loading overlay's dots.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_host.h"
#include "engine/scene/widgets.h"
#include "shell/boot/loading_view_model.h"
#include "shell/boot/splash_manager.h"

namespace wg {
namespace {

// Frames are stepped by hand at 0.1 s each, so every expectation below falls at a known moment:
// half faded at 0.5 s, full at 1.0 s, main scene at 2.0 s.
TEST(SplashScene, FadesInAtSpeedWaitsDelayTimeThenLoadsTheMainScene) {
  HeadlessHost host;
  Engine& e = host.GetEngine();
  std::vector<std::string> loaded;
  auto sub = e.Scenes().OnSceneLoaded.Subscribe([&](const std::string& name) { loaded.push_back(name); });
  e.Scenes().Register(0, "SplashScene", [](Node& root) { BuildSplashScene(root); });
  e.Scenes().Register(1, "MainScene", [](Node& root) { root.AddChild("Main"); });
  // The subscription must come before this load, or "SplashScene" would be missing from the
  // recorded names.
  e.Scenes().LoadSceneNow(0);
  auto* group = Node::Find("Logo")->GetComponent<CanvasGroup>();
  host.StepFrames(5, 0.1f);
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4);
  host.StepFrames(5, 0.1f);  // alpha reaches 1 at one second: the hand-over starts
  EXPECT_EQ(group->Alpha(), 1.0f);
  // Nine frames bring the time to 1.9 s, just short of the one-second wait after full alpha; the
  // tenth completes it.
  host.StepFrames(9, 0.1f);
  EXPECT_EQ(e.Scenes().ActiveSceneName(), "SplashScene");
  host.StepFrames(1, 0.1f);
  EXPECT_EQ(e.Scenes().ActiveSceneName(), "MainScene");
  EXPECT_EQ(Node::Find("Logo"), nullptr);
  EXPECT_NE(Node::Find("Main"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"SplashScene", "MainScene"}));
}

TEST(LoadingOverlay, CyclesItsDotsEveryHalfSecondAndStartsOverAfterHide) {
  HeadlessHost host;
  LoadingViewModel* loading = BuildLoadingOverlay(host.Root(), nullptr);
  ASSERT_EQ(LoadingViewModel::Instance(), loading);
  EXPECT_FALSE(loading->GetNode()->ActiveSelf());  // hidden at creation
  loading->Show();
  std::vector<std::string> seen{loading->loadingText->Text()};
  // Each pass steps 5 × 0.1 s, one dot change, so four passes go through 1, 2 and 3 dots and wrap
  // to none.
  for (int i = 0; i < 4; ++i) {
    host.StepFrames(5, 0.1f);
    seen.push_back(loading->loadingText->Text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING"}));
  EXPECT_EQ(host.GetEngine().ObjectUnderPoint({0, 0}), loading->GetNode());  // it takes the touches it covers
  loading->Hide();
  EXPECT_FALSE(loading->GetNode()->ActiveSelf());
  // The loop ended on no dots, so if hiding had not restarted the count, this Show would already
  // add a dot, as the next one does with no frame stepped between them.
  loading->Show("");
  EXPECT_EQ(loading->loadingText->Text(), "LOADING");
  loading->Show("WAIT");  // a second Show keeps counting
  EXPECT_EQ(loading->loadingText->Text(), "WAIT.");
}

}  // namespace
}  // namespace wg
