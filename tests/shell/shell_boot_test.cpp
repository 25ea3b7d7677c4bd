// The first launch's consent panel with time frozen, the answer and the advertising start-up, the second
// launch without a panel, and the home screen never before both the archive and the player record are ready.
#include "services/ads/my_ads_manager.h"
#include "shell/screens/home_screen_view_model.h"
#include "shell/top_bar/top_bar_view_model.h"
#include "tests/shell/shell_fixture.h"

namespace wg::test {
namespace {

TEST_F(ShellTest, FirstLaunchAsksWithTimeFrozenAndEachAnswerIsStoredAndStartsTheAdvertising) {
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accept" : "decline");
    ClearSaved();
    Launch();
    EXPECT_TRUE(services->ads->IsConsentPanelShown());
    EXPECT_EQ(host.GetEngine().TimeScale(), 0.0f);
    // The boot goes on under the panel: the home screen and the top bar are built, time-driven work waits.
    ASSERT_TRUE(Screens().Booted());
    EXPECT_NE(HomeScreenViewModel::Instance(), nullptr);
    const double frozen = host.GetEngine().Time();
    host.StepSeconds(1);
    EXPECT_EQ(host.GetEngine().Time(), frozen);
    EXPECT_FALSE(services->ads->IsBannerShowing());

    AnswerConsent(accept);
    EXPECT_EQ(services->store->GetIntegerOr(MyAdsManager::kConsentKey, -1), accept ? 0 : 1);
    EXPECT_EQ(host.GetEngine().TimeScale(), 1.0f);
    EXPECT_EQ(Node::Find("ConsentPanel"), nullptr);
    host.StepSeconds(3);  // the network starts, then the banner
    EXPECT_TRUE(services->ads->IsBannerShowing());
    EXPECT_TRUE(Network().IsBannerShown());
    ASSERT_NE(Network().LastRequest(AdFormat::REWARDED), nullptr);
    EXPECT_EQ(*Network().LastRequest(AdFormat::REWARDED)->Extra("npa"), accept ? "0" : "1");
    Quit();

    Launch();  // the question is asked once per installation
    EXPECT_FALSE(services->ads->IsConsentPanelShown());
    EXPECT_EQ(host.GetEngine().TimeScale(), 1.0f);
    host.StepSeconds(3);
    EXPECT_TRUE(services->ads->IsBannerShowing());
  }
}

TEST_F(ShellTest, ThePrivacyButtonOpensThePolicyAndLeavesThePanelUp) {
  std::vector<std::string> opened;
  host.GetEngine().SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  Launch();
  TapNode("ShowPP");
  EXPECT_EQ(opened, std::vector<std::string>{services->ads->privacyPolicyUrl});
  EXPECT_TRUE(services->ads->IsConsentPanelShown());
  EXPECT_NE(Node::Find("ConsentPanel"), nullptr);
}

TEST_F(ShellTest, TheHomeScreenWaitsForTheArchiveAndThePlayerRecordWhicheverComesLast) {
  for (const bool holdArchive : {true, false}) {
    SCOPED_TRACE(holdArchive ? "the archive late" : "the record late");
    Launch(!holdArchive, holdArchive);
    host.StepFrames(30);
    EXPECT_FALSE(Screens().Booted());
    EXPECT_EQ(HomeScreenViewModel::Instance(), nullptr);
    EXPECT_EQ(TopBarViewModel::Instance(), nullptr);
    if (holdArchive) {
      context->assets =
          delayedArchive->AddComponent<AssetBundleService>(AssetBundleService::ArchivePath(ShippedDataDir()));
    } else {
      EXPECT_FALSE(services->account->IsReady());
      services->account->Load();
    }
    host.StepFrames(2);
    EXPECT_TRUE(Screens().Booted());
    EXPECT_NE(HomeScreenViewModel::Instance(), nullptr);
    EXPECT_NE(TopBarViewModel::Instance(), nullptr);
  }
}

TEST_F(ShellTest, AQuitBeforeThePlayerRecordHasLoadedKeepsTheSavedRecord) {
  Launch();
  AnswerConsent(true);
  services->account->MoveToLevel(7);
  Quit();
  Launch(true, false);
  Quit();  // the record never loaded: nothing of it may be written
  Launch();
  EXPECT_EQ(services->account->Level(), 7);
}

}  // namespace
}  // namespace wg::test
