// The level-end screen in the whole shell: the chapter bar, the episode chest, collect or double through the
// simulated advertising network (fill, failure and reward timing per test), the play buttons, the energy offer
// after a challenge, the interstitial's pacing, the rate-us check, and each offer, watch and claim sent once.
#include "engine/platform/clock.h"
#include "shell/boot/loading_view_model.h"
#include "shell/screens/game_screen_view_model.h"
#include "shell/screens/level_buttons.h"
#include "shell/screens/level_end_view_model.h"
#include "tests/shell/land_sound.h"
#include "tests/shell/shell_fixture.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/word_stack_game_view_model.h"

namespace wg::test {
namespace {

constexpr int64_t kStart = 1'800'000'000'000;  // a fixed UTC instant, so that pacing and the rate-us wait are ours
constexpr int64_t kMinuteMillis = 60'000;

class LevelEndTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LaunchPastConsent();
    EnterLevel();
  }
  void EnterLevel(GameMode mode = GameMode::TOTAL) {
    ScreenData data{GameType::WORD_SEARCH};
    if (mode != GameMode::TOTAL) data.push_back(mode);
    Screens().MoveToScreen(ScreenType::SCREEN_GAME, data);
    host.StepSeconds(2);
    CloseAutoOpenedDailyQuest();
  }
  static LevelEndViewModel* LevelEnd() {
    Node* node = Node::Find("LevelEndScreen");
    return node ? node->GetComponent<LevelEndViewModel>() : nullptr;
  }
  // Ends the running level and steps until the level-end screen has opened (its first frame); an interstitial
  // that came with it is closed at once, as a player would.
  LevelEndViewModel* EndLevel(bool win = true) {
    WordSearchGameViewModel* level = GameScreenViewModel::Instance()->WordSearch();
    if (win) {
      level->CheatWinLevel();
    } else {
      level->CheatLooseLevel();
    }
    for (int frame = 0; frame < 600 && LevelEnd() == nullptr; ++frame) host.StepFrames(1);
    host.StepFrames(3);  // the network puts an interstitial up in its next steps
    if (Network().ShowingAd()) Network().CloseShowingAd();
    return LevelEnd();
  }
  // Wins the first three levels of chapter 1 through the play button, then the fourth.
  LevelEndViewModel* WinChapterOne() {
    for (int won = 1; won <= 3; ++won) {
      LevelEndViewModel* end = EndLevel();
      EXPECT_NE(end, nullptr);
      if (end == nullptr) return nullptr;
      host.StepSeconds(1.5f);
      EXPECT_EQ(end->progressText->Text(), std::to_string(won) + " / 4");
      EXPECT_FALSE(end->chestImage->ActiveSelf());
      TapNode("LevelEndLevelButton");
      host.StepSeconds(2);
      EXPECT_EQ(LevelEnd(), nullptr);
    }
    return EndLevel();
  }
  [[nodiscard]] size_t Sent(const std::string& name) const { return analytics->Named(name).size(); }
  // How often a clip was started since the `from`-th start.
  [[nodiscard]] size_t Played(const std::string& clip, size_t from = 0) {
    const std::vector<std::string>& started = host.Audio().Started();
    return static_cast<size_t>(
        std::count(started.begin() + static_cast<std::ptrdiff_t>(std::min(from, started.size())), started.end(), clip));
  }
  // The doubling advertisement on offer: past the chest's items and the buttons' fade.
  void WaitForTheChoice() { host.StepSeconds(3.6f); }
  void WatchTheAdvertisement() {
    TapNode("LevelEndWatchButton");
    host.StepSeconds(5.5f);  // the countdown of the simulated advertisement
    ASSERT_TRUE(Network().ShowingAd().has_value());
    Network().CloseShowingAd();
    host.StepFrames(2);
  }
  std::map<CommodityType, int> Holdings() {
    std::map<CommodityType, int> held;
    for (CommodityType type : {CommodityType::COIN, CommodityType::ENERGY, CommodityType::BOOST_HINT,
                               CommodityType::BOOST_CLEAR, CommodityType::BOOST_SHUFFLE})
      held[type] = services->inventory->GetQuantity(type);
    return held;
  }

  ScopedFixedClock clock{kStart};
};

TEST_F(LevelEndTest, TheFourthWinOfChapterOneOpensTheChestAndWatchingDoublesTheLabelsAndCreditsAgain) {
  LevelEndViewModel* end = WinChapterOne();
  ASSERT_NE(end, nullptr);
  ASSERT_FALSE(end->rewards.empty());
  EXPECT_EQ(end->progressText->Text(), "3 / 4");
  EXPECT_TRUE(end->chestImage->ActiveSelf());
  host.StepSeconds(1.4f);
  EXPECT_EQ(end->progressText->Text(), "4 / 4");
  EXPECT_FLOAT_EQ(end->progressFill->FillAmount(), 1.0f);

  host.StepSeconds(2.2f);  // the items have flown to the centre, the buttons faded in
  // The items stand in the middle of the screen, one beside the other.
  ASSERT_EQ(end->rewardViewModels.size(), end->rewards.size());
  for (size_t i = 0; i < end->rewards.size(); ++i) {
    const Vector2 at = end->rewardViewModels[i]->GetNode()->LayoutPosition();
    EXPECT_NEAR(at.y, 0, 1);
    EXPECT_LT(std::abs(at.x), 400);
    EXPECT_EQ(end->rewardViewModels[i]->quantityText->Text(), "x" + std::to_string(end->rewards[i].quantity));
  }
  EXPECT_TRUE(end->watchButton->GetNode()->ActiveSelf());
  EXPECT_TRUE(end->collectButton->GetNode()->ActiveSelf());
  EXPECT_FALSE(end->levelButtonGroup->GetNode()->ActiveSelf());  // the choice first
  EXPECT_EQ(Sent("ads_episode_offer"), 1u);

  const std::vector<CommodityRewardViewModel*> icons = end->rewardViewModels;
  const std::vector<RewardItemModel> rewards = end->rewards;
  std::map<CommodityType, int> expected = Holdings();
  for (const RewardItemModel& item : rewards) expected[item.type] += item.quantity;
  WatchTheAdvertisement();
  EXPECT_EQ(end->RewardAdsState(), LevelEndRewardAdsState::REWARD_ADDED);
  const size_t beforeDouble = host.Audio().Started().size();
  host.StepSeconds(0.7f);
  for (size_t i = 0; i < icons.size(); ++i)
    EXPECT_EQ(icons[i]->quantityText->Text(), "x" + std::to_string(rewards[i].quantity * 2));
  EXPECT_EQ(Played("soundL", beforeDouble), 1u);  // one note for the doubled amounts, however many icons
  EXPECT_EQ(Holdings(), expected);
  EXPECT_EQ(SentWithContext("episode_ads"), rewards.size());
  host.StepSeconds(1.0f);
  EXPECT_TRUE(end->levelButtonGroup->GetNode()->ActiveSelf());

  // Neither button does anything any more.
  TapNode("LevelEndWatchButton");
  end->OnClickCollectReward();
  host.StepSeconds(0.5f);
  EXPECT_EQ(Holdings(), expected);
  EXPECT_EQ(Sent("ads_episode_watch"), 1u);
  EXPECT_EQ(Sent("claim_episode_reward"), 0u);
  const AnalyticsEvent watch = analytics->Named("ads_episode_watch")[0];
  EXPECT_EQ(std::get<int32_t>(*watch.Find("level")), services->account->LevelRewardTotal());
  EXPECT_EQ(std::get<std::string>(*watch.Find("type")), std::string(EnumToName(rewards[0].type)));
  EXPECT_EQ(std::get<int32_t>(*watch.Find("quantity")), rewards[0].quantity);

  // Play goes through the chapter change and starts level 5.
  TapNode("LevelEndLevelButton");
  host.StepSeconds(2.5f);
  EXPECT_EQ(LevelEnd(), nullptr);
  EXPECT_EQ(services->account->Level(), 5);
  EXPECT_FALSE(GameScreenViewModel::Instance()->WordSearch()->LevelEnded());
}

TEST_F(LevelEndTest, TheChestOpeningTheItemsFlightsAndTheirLandingInTheBarEachPlayTheirSound) {
  LevelEndViewModel* end = WinChapterOne();
  ASSERT_NE(end, nullptr);
  const size_t atEnd = host.Audio().Started().size();
  EXPECT_EQ(Played("Reward_Box_Open", atEnd), 0u);
  host.StepSeconds(1.6f);  // the bar, then the chest's punch: it opens
  EXPECT_EQ(Played("Reward_Box_Open", atEnd), 1u);
  EXPECT_EQ(Played("tile_fadeout", atEnd), 0u);
  host.StepSeconds(1.6f);  // the items grow, wait and fly to the centre
  EXPECT_EQ(Played("tile_fadeout", atEnd), 1u);
  WaitForTheChoice();
  const size_t atCollect = host.Audio().Started().size();
  TapNode("CollectButton");
  host.StepFrames(2);
  EXPECT_EQ(Played("Button_Sound", atCollect), 1u);
  EXPECT_EQ(Played("tile_fadeout", atCollect), 1u);  // off to the bar
  EXPECT_EQ(LandSounds(host, atCollect), 0u);
  host.StepSeconds(1.6f);
  EXPECT_GE(LandSounds(host, atCollect), 1u);  // landed
  EXPECT_EQ(Played("Reward_Box_Open"), 1u);
}

TEST_F(LevelEndTest, AWinThatCompletesNoChapterShowsPlayAtOnceAndChecksRateUsOneSecondLater) {
  Clock::Global().Advance(48 * kMinuteMillis);  // the prompt's first wait is over
  LevelEndViewModel* end = EndLevel();
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->rewards.empty());
  EXPECT_FALSE(end->chestImage->ActiveSelf());
  EXPECT_EQ(end->progressText->Text(), "0 / 4");
  host.StepSeconds(0.85f);  // the bar has started to move
  EXPECT_TRUE(end->levelButtonGroup->GetNode()->ActiveSelf());
  EXPECT_FALSE(end->collectButton->GetNode()->ActiveSelf());
  EXPECT_FALSE(end->watchButton->GetNode()->ActiveSelf());
  host.StepSeconds(0.8f);
  EXPECT_EQ(Popups().GetOpeningPopup(PopupType::POPUP_RATE_US), nullptr);
  host.StepSeconds(0.3f);
  EXPECT_NE(Popups().GetOpeningPopup(PopupType::POPUP_RATE_US), nullptr);
  EXPECT_EQ(Sent("rateus_show"), 1u);
  EXPECT_EQ(end->progressText->Text(), "1 / 4");
  EXPECT_EQ(Sent("ads_episode_offer"), 0u);
}

TEST_F(LevelEndTest, TheCloseBeforeTheRewardGrantsOnceOnTheSecondEvent) {
  Network().Settings().rewardTiming = SimulatedRewardTiming::AFTER_CLOSE;
  LevelEndViewModel* end = WinChapterOne();
  ASSERT_NE(end, nullptr);
  WaitForTheChoice();
  std::map<CommodityType, int> expected = Holdings();
  for (const RewardItemModel& item : end->rewards) expected[item.type] += item.quantity;
  WatchTheAdvertisement();
  host.StepSeconds(4);  // past the wait after the close: nothing more comes of it
  EXPECT_EQ(end->RewardAdsState(), LevelEndRewardAdsState::REWARD_ADDED);
  EXPECT_EQ(Holdings(), expected);
  EXPECT_EQ(SentWithContext("episode_ads"), end->rewards.size());
  EXPECT_FALSE(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR));
  EXPECT_TRUE(end->levelButtonGroup->GetNode()->ActiveSelf());
  EXPECT_FALSE(LoadingViewModel::Instance()->GetNode()->ActiveSelf());
}

// A cancelled or failed advertisement: the toast, watch goes, collect stays and the base reward is collected.
TEST_F(LevelEndTest, ACancelledOrFailedWatchLeavesCollectAndTheBaseReward) {
  struct Case {
    const char* name;
    SimulatedRewardTiming timing;
    double showFailureRate;
    float secondsToToast;  // from the tap on watch
  };
  const Case cases[] = {{"closed without a reward", SimulatedRewardTiming::NEVER, 0.0, 9.0f},
                        {"failed to show", SimulatedRewardTiming::BEFORE_CLOSE, 1.0, 0.5f}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) {  // a fresh install again
      ClearSaved();
      LaunchPastConsent();
      EnterLevel();
    }
    first = false;
    Network().Settings().rewardTiming = c.timing;
    Network().Settings().showFailureRate = c.showFailureRate;
    LevelEndViewModel* end = WinChapterOne();
    ASSERT_NE(end, nullptr);
    WaitForTheChoice();
    const std::map<CommodityType, int> before = Holdings();
    TapNode("LevelEndWatchButton");
    if (c.timing == SimulatedRewardTiming::NEVER) {
      host.StepSeconds(5.5f);
      ASSERT_TRUE(Network().ShowingAd().has_value());
      Network().CloseShowingAd();
      host.StepSeconds(2.9f);
      EXPECT_FALSE(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR));  // still waiting for it
      EXPECT_TRUE(end->watchButton->GetNode()->ActiveSelf());
    }
    host.StepSeconds(c.secondsToToast - (c.timing == SimulatedRewardTiming::NEVER ? 8.4f : 0.0f));
    EXPECT_TRUE(Toasts().IsThisTypeShowing(NotificationToastType::SHOW_ADS_ERROR));
    EXPECT_FALSE(LoadingViewModel::Instance()->GetNode()->ActiveSelf());
    EXPECT_FALSE(end->watchButton->GetNode()->ActiveSelf());
    ASSERT_TRUE(end->collectButton->GetNode()->ActiveSelf());
    EXPECT_EQ(Holdings(), before);  // nothing doubled

    TapNode("CollectButton");
    TapNode("CollectButton");  // a second tap does nothing
    host.StepSeconds(1.5f);
    EXPECT_EQ(Sent("claim_episode_reward"), 1u);
    EXPECT_EQ(Sent("ads_episode_watch"), 1u);
    EXPECT_EQ(SentWithContext("episode_ads"), 0u);
    EXPECT_TRUE(end->levelButtonGroup->GetNode()->ActiveSelf());
  }
}

TEST_F(LevelEndTest, CollectAnimatesTheItemsOnceAndASecondTapOrAWatchDoesNothing) {
  LevelEndViewModel* end = WinChapterOne();
  ASSERT_NE(end, nullptr);
  WaitForTheChoice();
  const std::map<CommodityType, int> before = Holdings();
  TapNode("CollectButton");
  end->OnClickCollectReward();
  end->OnClickWatchAds();
  host.StepSeconds(0.5f);
  EXPECT_FALSE(Network().ShowingAd().has_value());
  EXPECT_FALSE(end->levelButtonGroup->GetNode()->ActiveSelf());  // after a second
  host.StepSeconds(0.8f);
  EXPECT_TRUE(end->levelButtonGroup->GetNode()->ActiveSelf());
  host.StepSeconds(1.0f);
  EXPECT_EQ(Node::Find(CommodityRewardViewModel::kTemplate), nullptr);  // landed on the energy bar and gone
  EXPECT_EQ(Holdings(), before);  // collecting only shows what the chapter already credited
  EXPECT_EQ(Sent("claim_episode_reward"), 1u);
  EXPECT_EQ(Sent("ads_episode_offer"), 1u);
  EXPECT_EQ(Sent("ads_episode_watch"), 0u);
}

TEST_F(LevelEndTest, AChallengeEndWithoutEnergyKeepsTheScreenAndShowsTheEnergyOffer) {
  Screens().MoveToScreen(ScreenType::SCREEN_HOME, {});
  host.StepSeconds(1);
  services->account->MoveToLevel(30);  // past the challenge's unlock level
  services->inventory->AdjustCommodity(CommodityType::ENERGY,
                                       1 - services->inventory->GetQuantity(CommodityType::ENERGY), "test", false);
  EnterLevel(GameMode::TIME_CHALLENGE);
  ASSERT_EQ(services->inventory->GetQuantity(CommodityType::ENERGY), 0);
  LevelEndViewModel* end = EndLevel(false);
  ASSERT_NE(end, nullptr);
  host.StepSeconds(1.5f);
  EXPECT_TRUE(end->challengeButtonGroup->GetNode()->ActiveSelf());
  EXPECT_FALSE(end->levelButtonGroup->GetNode()->ActiveSelf());
  TapNode("LevelEndChallengeButton");
  host.StepFrames(2);
  EXPECT_NE(Popups().GetOpeningPopup(PopupType::POPUP_REWARD_ADS), nullptr);
  EXPECT_EQ(LevelEnd(), end);
  EXPECT_EQ(Sent("ads_noenergy_offer"), 1u);
}

TEST_F(LevelEndTest, ThePlayButtonFollowsTheGameTypeAndAWordStackWinOffersTheNextWordStackLevel) {
  const auto play = [this](const char* key, int level) {
    std::string text = services->localization->GetLocalizedValue(key);
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(level));
    return text;
  };
  // A word-search win first: its own level's button, and the word-stack one stays out of sight.
  LevelEndViewModel* end = EndLevel();
  ASSERT_NE(end, nullptr);
  host.StepSeconds(1.5f);
  EXPECT_TRUE(end->levelButtonGroup->GetNode()->ActiveSelf());
  EXPECT_FALSE(end->wordStackButtonGroup->GetNode()->ActiveSelf());
  EXPECT_EQ(end->levelButton->playText->Text(), play("TextPlay", services->account->Level()));

  Screens().MoveToScreen(ScreenType::SCREEN_HOME, {});
  host.StepSeconds(1);
  const int stackLevel = services->account->WordStackLevel();
  Screens().MoveToScreen(ScreenType::SCREEN_GAME, ScreenData{GameType::WORD_STACK});
  host.StepSeconds(3);
  ASSERT_NE(GameScreenViewModel::Instance()->WordStack(), nullptr);
  GameScreenViewModel::Instance()->WordStack()->CheatWinLevel();
  for (int frame = 0; frame < 900 && LevelEnd() == nullptr; ++frame) host.StepFrames(1);
  end = LevelEnd();
  ASSERT_NE(end, nullptr);
  if (Network().ShowingAd()) Network().CloseShowingAd();
  host.StepSeconds(1.5f);
  ASSERT_EQ(services->account->WordStackLevel(), stackLevel + 1);
  EXPECT_TRUE(end->wordStackButtonGroup->GetNode()->ActiveSelf());
  EXPECT_FALSE(end->levelButtonGroup->GetNode()->ActiveSelf());
  EXPECT_FALSE(end->challengeButtonGroup->GetNode()->ActiveSelf());
  EXPECT_EQ(end->wordStackButton->playText->Text(), play("TextPlay", stackLevel + 1));
  TapNode("LevelEndWordStackButton");
  host.StepSeconds(3);
  EXPECT_EQ(LevelEnd(), nullptr);
  ASSERT_NE(GameScreenViewModel::Instance(), nullptr);
  ASSERT_NE(GameScreenViewModel::Instance()->WordStack(), nullptr);
  EXPECT_FALSE(GameScreenViewModel::Instance()->WordStack()->LevelEnded());
}

TEST_F(LevelEndTest, NoInterstitialAtAFreshInstallsFirstLevelEndAndOneAtALevelEndOnlyWhenThePacingAllows) {
  const auto shown = [this] {
    size_t count = 0;
    for (const SimulatedAdRecord& record : Network().History())
      count += record.format == AdFormat::INTERSTITIAL && record.what == "show";
    return count;
  };
  const auto playOn = [this] {
    host.StepSeconds(1.5f);
    TapNode("LevelEndLevelButton");
    host.StepSeconds(2);
  };
  ASSERT_NE(EndLevel(), nullptr);
  EXPECT_EQ(shown(), 0u);  // level 1 of a fresh install: within five minutes of the consent answer
  playOn();
  Clock::Global().Advance(5 * kMinuteMillis + 1000);
  ASSERT_NE(EndLevel(), nullptr);
  EXPECT_EQ(shown(), 1u);
  playOn();
  Clock::Global().Advance(4 * kMinuteMillis);
  ASSERT_NE(EndLevel(), nullptr);
  EXPECT_EQ(shown(), 1u);  // within five minutes of the last
  playOn();
  Clock::Global().Advance(kMinuteMillis + 1000);
  ASSERT_NE(EndLevel(), nullptr);
  EXPECT_EQ(shown(), 2u);
}

}  // namespace
}  // namespace wg::test
