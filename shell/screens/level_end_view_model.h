// The level-end screen: the win or lose banner, the level's stars, the chapter bar with its chest, the episode
// chest opening into reward rows with collect or double by a rewarded advertisement, and the play buttons for
// what comes next.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/game_types.h"
#include "core/reward_item_model.h"
#include "engine/platform/event.h"
#include "engine/platform/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "shell/screens/level_end_reward_rows.h"
#include "shell/screens/level_end_stars.h"
#include "ui/audio/audio_data_reference.h"
#include "ui/reward/reward_hold.h"

namespace wg {

class ButtonChallengeLevelViewModel;
class ButtonLevelViewModel;
class ButtonWordStackLevelViewModel;
class CanvasGroup;
class CommodityRewardViewModel;
class Image;
class Label;
class Node;
class RewardedAdOffer;
struct GameContext;
class ScreenManager;

class LevelEndViewModel : public Component {
 public:
  static constexpr float BUTTON_FADE_IN_DURATION = 0.3f;
  static constexpr float FADE_IN_DURATION = 0.5f;
  static constexpr float REWARD_FADE_IN_DURATION = 0.2f;

  // The screen's nodes under `parent`; the game screen calls Init right after.
  static LevelEndViewModel* Build(Node* parent, GameContext& context);

  // The bars' holds on the episode items (in their order), taken when the level credited them; the icons
  // carry them to the bars. Before Init.
  void TakeHolds(std::vector<RewardHold> holds);
  // The stars the level earned (0 to 3), shown only. Before Init.
  void SetStars(int earned) { _earnedStars = earned; }
  // Won with the relaxed timers on: the banner says so, as the stats mark it. Before Init.
  void SetRelaxedTimer(bool relaxed) { _relaxedTimer = relaxed; }
  void Init(GameStatus status, const std::vector<RewardItemModel>& rewardItems, GameType type, GameMode mode);
  // A tap anywhere: the sequence jumps to its end (the stars in, the chest's items in their rows with their
  // choice, or the play button), and a button still waiting to fade in is there at once; paying and saving
  // nothing differently. While an interstitial is up it waits for it.
  void SkipToEnd();
  // The sequence has shown its last step (the choice or the play button).
  [[nodiscard]] bool IsSequenceDone() const { return _finished; }
  void OnClickPlay();
  void OnClickCollectReward();
  void OnClickWatchAds();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Play was pressed and went ahead: the game screen starts what comes next (or the chapter change did).
  std::function<void()> onPlayAccepted;

  GameStatus gameStatus = GameStatus::WIN;
  std::vector<RewardItemModel> rewards;
  std::vector<CommodityRewardViewModel*> rewardViewModels;
  GameType gameType = GameType::WORD_SEARCH;
  GameMode gameMode = GameMode::TOTAL;
  bool isRewardSelected = false;
  int maxLevelOfThisChapter = 1;

  [[nodiscard]] LevelEndRewardAdsState RewardAdsState() const;

  // Widgets.
  CanvasGroup* dimGroup = nullptr;
  Node* winBanner = nullptr;
  Node* failBanner = nullptr;
  CanvasGroup* winBannerGroup = nullptr;
  CanvasGroup* failBannerGroup = nullptr;
  Image* progressFill = nullptr;
  Label* progressText = nullptr;
  Label* chapterTitle = nullptr;     // over the bar when the chapter was completed
  Label* progressCaption = nullptr;  // what the bar counts, otherwise
  Node* barChest = nullptr;          // the chest's picture at the bar's end
  Node* panelCard = nullptr;
  LevelEndStars stars;
  LevelEndRewardRows rewardRows;
  CanvasGroup* rewardPanel = nullptr;
  Node* chestImage = nullptr;
  CanvasGroup* chestGroup = nullptr;
  CanvasGroup* levelButtonGroup = nullptr;
  CanvasGroup* challengeButtonGroup = nullptr;
  CanvasGroup* wordStackButtonGroup = nullptr;
  CanvasGroup* collectButton = nullptr;
  CanvasGroup* watchButton = nullptr;
  ButtonLevelViewModel* levelButton = nullptr;
  ButtonChallengeLevelViewModel* challengeButton = nullptr;
  ButtonWordStackLevelViewModel* wordStackButton = nullptr;
  GameContext* context = nullptr;
  ScreenManager* screenManager = nullptr;  // the energy offer and the chapter change; set by the game screen

 private:
  void PlaySound(AudioDataReference::AudioID id) const;
  Routine WinSequence(int progress);
  Routine LoseSequence();
  Routine EpisodeChestSequence();
  Routine RateUsCheck(float delay);
  Routine WaitForInterstitial();
  [[nodiscard]] bool IsShowingInterstitial() const;
  void FinishNow();
  void SpawnRewardIcons();
  void ShowChoice(bool now);
  [[nodiscard]] Vector2 IconSpot(size_t index) const;
  void ShowPlayGroup(float delay);
  void FadeOutChoice();
  void DoAddRewardAdsCommodity();
  void FadeIn(CanvasGroup* group, float seconds, float delay = 0);
  void SetProgressText(int value);
  // Places the screen's parts for what it shows: taller with the chest and its rows, compact without.
  void Arrange(bool withRewards);
  void HurryButtons();
  [[nodiscard]] CanvasGroup* PlayGroup() const;
  [[nodiscard]] CommodityType FirstType() const;
  [[nodiscard]] int FirstQuantity() const;

  RewardedAdOffer* _handshake = nullptr;  // on this node, gone with it
  SubscriptionSet _buttons;
  bool _played = false;
  bool _collected = false;
  RoutineHandle _sequence;
  std::vector<RewardHold> _holds;
  int _progress = 0;
  bool _finished = false;
  bool _relaxedTimer = false;
  bool _waitingForAd = false;
  bool _skipRequested = false;
  bool _choiceShown = false;
  bool _playShown = false;
  bool _rateUsStarted = false;
  bool _playPending = false;
  int _earnedStars = 0;
  bool _starsStarted = false;
};

}  // namespace wg
