// The level-end screen.
#include "shell/screens/level_end_view_model.h"

#include <algorithm>
#include <string>

#include "core/localization_manager.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "shell/screens/level_buttons.h"
#include "shell/screens/screen_manager.h"
#include "ui/assets/my_template_manager.h"
#include "ui/assets/picture_names.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "ui/reward/reward_ads_handshake.h"
#include "ui/reward/reward_choice.h"
#include "ui/widgets/layout_helpers.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

constexpr Vector2 kBarSize{660, 64};
constexpr float kBarX = -50;
constexpr float kDimAlpha = 0.67f;
// Ribbons dark enough for white words (4.5 : 1): a win's green, a loss's red.
constexpr Color kWinRibbon = Color::Hex(0x1B7F42);
constexpr Color kLossRibbon = Color::Hex(0xC62828);
// The ribbons are the same in both themes, and so are their white words.

std::string Text(GameContext& context, const char* key) {
  return context.services.localization->GetLocalizedValue(key);
}

// A ribbon with the result's picture and words: a trophy on green for a win, a clock on red when time ran out.
Node* AddBanner(Node* parent, const std::string& name, const std::string& text, Color color,
                std::shared_ptr<Sprite> picture, CanvasGroup** group) {
  Node* banner = parent->AddChild(name);
  banner->SetSize({900, 170});
  *group = banner->AddComponent<CanvasGroup>(0.0f);
  Node* ribbon = banner->AddChild("Ribbon");
  ribbon->SetSize({900, 160});
  ribbon->AddComponent<Image>(color)->SetShape(ImageShape::RoundedRectangle, 60);
  // Without its picture in the archive the words carry the result alone, centred, with no empty square.
  const bool withPicture = picture != nullptr;
  if (withPicture) Ui::AddIcon(banner, "Picture", std::move(picture), {-355, 0}, {130, 130});
  Label* label = Ui::AddLabel(banner, "Text", text, {withPicture ? 70.0f : 0.0f, 0}, {680, 140}, 84, Colors::White);
  Ui::FitFontToWidth(*label, 640, 56);
  return banner;
}

// A play button's place: the level-end variants all stand where the group says.
void PlaceAt(CanvasGroup* group, float y) { group->GetNode()->SetLocalPosition({0, y}); }

}  // namespace

void LevelEndViewModel::PlaySound(AudioDataReference::AudioID id) const {
  if (context) context->PlaySound(id);
}

LevelEndViewModel* LevelEndViewModel::Build(Node* parent, GameContext& context) {
  Node* root = parent->AddChild("LevelEndScreen");
  root->Stretch();
  auto* view = root->AddComponent<LevelEndViewModel>();
  view->context = &context;

  // The dim takes every touch it covers: nothing reaches the board below.
  Node* dim = root->AddChild("Dim");
  dim->Stretch(-400, -400, -400, -400);
  dim->AddComponent<Image>(Color{0, 0, 0, 1});
  dim->SetTouchTarget(true);
  view->dimGroup = dim->AddComponent<CanvasGroup>(0.0f);
  // A tap anywhere but on a button skips the sequence to its end.
  dim->AddComponent<Button>()->AddListener([view] { view->SkipToEnd(); });

  Node* scaled = root->AddChild("Scaled");
  scaled->Stretch();
  scaled->AddComponent<ResizeTransformBaseOnScreen>();
  view->winBanner = AddBanner(scaled, "WinBanner", Text(context, "Text_LevelComplete"), kWinRibbon,
                              context.GeneralSprite(Pictures::kTrophy), &view->winBannerGroup);
  view->failBanner = AddBanner(scaled, "FailBanner", Text(context, "Text_TimesUp"), kLossRibbon,
                               context.GeneralSprite(Pictures::kTimer), &view->failBannerGroup);
  view->stars.Build(scaled, context, {0, 0});

  // The reward panel: what the bar counts, the chapter bar with its chest at the end, and the chest's rows.
  Node* panelHolder = scaled->AddChild("RewardPanel");
  panelHolder->SetSize({940, 560});
  view->rewardPanel = panelHolder->AddComponent<CanvasGroup>(0.0f);
  view->panelCard = Ui::AddPanel(panelHolder, "Card", {0, 0}, {940, 560}, Look::kPanelCornerRadius);
  view->panelCard->GetComponent<Image>()->SetColor(Look::Colors().panel);
  view->chapterTitle = Ui::AddLabel(panelHolder, "ChapterTitle", Text(context, "Text_ChapterComplete"), {0, 0},
                                    {860, 80}, 60, Look::Colors().textOnPanel);
  view->progressCaption = Ui::AddLabel(panelHolder, "ProgressCaption", Text(context, "Text_ChestProgress"), {0, 0},
                                       {860, 70}, 48, Look::Colors().textOnPanel);
  Ui::FitFontToWidth(*view->progressCaption, 860, 36);
  Node* barBack = panelHolder->AddChild("ProgressBar");
  barBack->SetSize(kBarSize);
  // In high contrast the count is dark on a light track, so that it reads on the green fill as well.
  const bool contrast = Look::HighContrast();
  barBack->AddComponent<Image>(contrast ? Look::Colors().trackUnderText : Look::Colors().track)
      ->SetShape(ImageShape::Pill);
  view->progressFill = Ui::AddBarFill(barBack, "Fill");
  view->progressText = Ui::AddLabel(barBack, "Value", "", {0, 0}, {400, 60}, 48,
                                    contrast ? Look::Colors().textOnTrack : Look::Colors().textOnPanel);
  // What the bar leads to, at its end.
  view->barChest = RewardChoice::AddChest(context, barBack, {kBarSize.x / 2 + 40, 4});
  view->barChest->SetName("BarChest");
  view->barChest->SetLocalScale(0.6f);
  view->chestImage = RewardChoice::AddChest(context, panelHolder, {0, 0});
  view->chestGroup = view->chestImage->AddComponent<CanvasGroup>(1.0f);

  // Collect and watch, side by side under the panel.
  Node* collect = Ui::AddButton(scaled, "CollectButton", Text(context, "Text_Collect"), {-235, -330}, {420, 150},
                                Look::Colors().actionPrimary, [view] { view->OnClickCollectReward(); });
  view->collectButton = collect->AddComponent<CanvasGroup>(0.0f);
  Node* watch = Ui::AddButton(scaled, "LevelEndWatchButton", Text(context, "Text_WatchToDouble"), {235, -330},
                              {420, 150}, Look::Colors().actionSecondary, [view] { view->OnClickWatchAds(); });
  view->watchButton = watch->AddComponent<CanvasGroup>(0.0f);
  // The play buttons in their level-end variants.
  Node* level =
      Ui::AddButton(scaled, "LevelEndLevelButton", "", {0, -560}, {720, 190}, Look::Colors().actionPrimary, nullptr);
  view->levelButtonGroup = level->AddComponent<CanvasGroup>(0.0f);
  view->levelButton = level->AddComponent<ButtonLevelViewModel>();
  view->levelButton->context = &context;
  view->levelButton->playText = Ui::AddLabel(level, "Text", "", {0, 0}, {660, 150}, 72, Look::Colors().textOnAction);
  level->GetComponent<Button>()->AddListener([button = view->levelButton] { button->OnClickPlay(); });
  Node* challenge = Ui::AddButton(scaled, "LevelEndChallengeButton", "", {0, -560}, {720, 190},
                                  Look::Colors().actionSecondary, nullptr);
  view->challengeButtonGroup = challenge->AddComponent<CanvasGroup>(0.0f);
  view->challengeButton = challenge->AddComponent<ButtonChallengeLevelViewModel>();
  view->challengeButton->context = &context;
  view->challengeButton->backgroundImage = challenge->FindChild("Face")->GetComponent<Image>();
  view->challengeButton->buttonText =
      Ui::AddLabel(challenge, "Text", "", {0, 0}, {560, 150}, 64, Look::Colors().textOnBackdrop);
  challenge->GetComponent<Button>()->AddListener([button = view->challengeButton] { button->OnClickPlay(); });
  // After a word-stack level the next one is a word-stack level, and its button says so.
  Node* stack = Ui::AddButton(scaled, "LevelEndWordStackButton", "", {0, -560}, {720, 190},
                              Look::Colors().actionNeutral, nullptr);
  view->wordStackButtonGroup = stack->AddComponent<CanvasGroup>(0.0f);
  view->wordStackButton = stack->AddComponent<ButtonWordStackLevelViewModel>();
  view->wordStackButton->context = &context;
  Ui::AddLabel(stack, "Kind", "WORD STACK", {0, 48}, {660, 60}, 40, Look::Colors().textOnBackdrop.WithAlpha(0.85f));
  view->wordStackButton->playText =
      Ui::AddLabel(stack, "Text", "", {0, -22}, {660, 110}, 64, Look::Colors().textOnBackdrop);
  stack->GetComponent<Button>()->AddListener([button = view->wordStackButton] { button->OnClickPlay(); });
  view->OnEnable();  // built after its Awake: the bindings start now
  return view;
}

void LevelEndViewModel::OnEnable() {
  _buttons.Clear();
  if (levelButton == nullptr || challengeButton == nullptr || wordStackButton == nullptr) return;
  _buttons.Add(levelButton->EventClickPlay.Subscribe([this] { OnClickPlay(); }));
  _buttons.Add(challengeButton->EventClickPlay.Subscribe([this] { OnClickPlay(); }));
  _buttons.Add(wordStackButton->EventClickPlay.Subscribe([this] { OnClickPlay(); }));
}

void LevelEndViewModel::OnDisable() { _buttons.Clear(); }

void LevelEndViewModel::OnDestroy() {
  _buttons.Clear();
  _handshake = nullptr;
}

LevelEndRewardAdsState LevelEndViewModel::RewardAdsState() const {
  return _handshake ? _handshake->State() : LevelEndRewardAdsState::NO_ADS;
}

CommodityType LevelEndViewModel::FirstType() const { return rewards.empty() ? CommodityType::TOTAL : rewards[0].type; }
int LevelEndViewModel::FirstQuantity() const { return rewards.empty() ? 0 : rewards[0].quantity; }

void LevelEndViewModel::Init(GameStatus status, const std::vector<RewardItemModel>& rewardItems, GameType type,
                             GameMode mode) {
  gameStatus = status;
  rewards = rewardItems;
  gameType = type;
  gameMode = mode;
  GameServices& services = context->services;
  challengeButton->SetLevelEndData(status == GameStatus::WIN);
  levelButton->OnEnable();
  challengeButton->OnEnable();
  wordStackButton->OnEnable();

  int progress = 0;
  if (!rewards.empty()) {
    maxLevelOfThisChapter = services.account->GetNumberOfLevelForClaimReward(true);
    progress = maxLevelOfThisChapter;
  } else {
    maxLevelOfThisChapter = services.account->GetNumberOfLevelForClaimReward(false);
    progress = services.account->LevelRewardProgress() % std::max(1, maxLevelOfThisChapter);
  }
  maxLevelOfThisChapter = std::max(1, maxLevelOfThisChapter);
  progressFill->SetFillAmount(static_cast<float>(std::max(0, progress - 1)) /
                              static_cast<float>(maxLevelOfThisChapter));
  SetProgressText(std::max(0, progress - 1));

  collectButton->GetNode()->SetActive(false);
  watchButton->GetNode()->SetActive(false);
  const bool won = status == GameStatus::WIN;
  if (won && _relaxedTimer) {
    if (auto* words = winBanner->FindChild("Text")->GetComponent<Label>()) {
      words->SetText(Text(*context, "Text_RelaxedTimerWin"));
      Ui::FitFontToWidth(*words, 640, 44);
    }
  }
  chestImage->SetActive(!rewards.empty() && won);
  // No chest opens after a loss: nothing flies, so the bars show the items now, and the rows say what they were.
  if (!won) _holds.clear();
  chapterTitle->GetNode()->SetActive(!rewards.empty());
  progressCaption->GetNode()->SetActive(rewards.empty());
  barChest->SetActive(rewards.empty());
  Arrange(!rewards.empty());

  RewardAdsHandshake::View view;
  view.granted = [this] { DoAddRewardAdsCommodity(); };
  view.afterError = [this] {
    // Whatever became of the advertisement, the player leaves with the base reward: watch goes, collect stays.
    if (_handshake->Granted()) return;
    isRewardSelected = false;
    watchButton->SetInteractable(false);
    Animate::Fade(watchButton, 0, BUTTON_FADE_IN_DURATION).OnComplete([this] {
      watchButton->GetNode()->SetActive(false);
    });
  };
  _handshake = &RewardAdsHandshake::Make(GetNode(), *context, AdsPlacement::REWARD_DOUBLE_LEVEL_END,
                                         RewardSource::EPISODE_ADS, std::move(view));
  _handshake->SetRewards(rewards);

  // An interstitial comes first, before anything of the sequence: the sequence waits until it has gone, so
  // the chest never opens under it.
  services.ads->ShowInterstitial();
  // Transition in.
  Animate::Fade(dimGroup, kDimAlpha, REWARD_FADE_IN_DURATION);
  levelButtonGroup->GetNode()->SetActive(false);
  challengeButtonGroup->GetNode()->SetActive(false);
  wordStackButtonGroup->GetNode()->SetActive(false);
  _progress = progress;
  _sequence = GetNode()->StartRoutine(status == GameStatus::WIN ? WinSequence(progress) : LoseSequence());
}

void LevelEndViewModel::Arrange(bool withRewards) {
  // Heights in layout units from the screen's centre: the chest's rows keep their icons on the centre line,
  // and the whole stands clear of the top bar.
  const float bannerY = withRewards ? 635 : 420;
  const float starsY = withRewards ? 455 : 235;
  const float panelTop = withRewards ? 350 : 120;
  const float panelBottom = withRewards ? -120 : -150;
  const float panelY = (panelTop + panelBottom) / 2;
  winBanner->SetLocalPosition({0, bannerY});
  failBanner->SetLocalPosition({0, bannerY});
  stars.Row()->SetLocalPosition({0, starsY});
  Node* holder = rewardPanel->GetNode();
  const Vector2 cardSize{940, panelTop - panelBottom};
  holder->SetLocalPosition({0, panelY});
  holder->SetSize(cardSize);
  panelCard->SetSize(cardSize);
  if (Node* shadow = holder->FindChild("CardShadow")) shadow->SetSize(cardSize);
  // Within the card, from its top down.
  const float top = cardSize.y / 2;
  chapterTitle->GetNode()->SetLocalPosition({0, top - 70});
  progressCaption->GetNode()->SetLocalPosition({0, top - 65});
  Node* bar = progressFill->GetNode()->Parent();
  bar->SetLocalPosition({withRewards ? 0.0f : kBarX, top - (withRewards ? 150.0f : 160.0f)});
  // The chest and then its rows sit on the screen's centre line.
  chestImage->SetLocalPosition({0, -panelY + LevelEndRewardRows::kIconRaise});
  if (!rewards.empty()) rewardRows.Build(holder, *context, {0, -panelY}, rewards);
  const float choiceY = panelBottom - 210;
  collectButton->GetNode()->SetLocalPosition({-235, choiceY});
  watchButton->GetNode()->SetLocalPosition({235, choiceY});
  const float playY = withRewards ? choiceY - 230 : panelBottom - 190;
  for (CanvasGroup* group : {levelButtonGroup, challengeButtonGroup, wordStackButtonGroup}) PlaceAt(group, playY);
}

void LevelEndViewModel::TakeHolds(std::vector<RewardHold> holds) { _holds = std::move(holds); }

bool LevelEndViewModel::IsShowingInterstitial() const {
  return context != nullptr && context->services.ads->IsInterstitialShowing();
}

Routine LevelEndViewModel::WaitForInterstitial() {
  if (IsShowingInterstitial()) {
    _waitingForAd = true;
    co_await WaitUntil([this] { return !IsShowingInterstitial(); });
    _waitingForAd = false;
  }
}

void LevelEndViewModel::SkipToEnd() {
  if (_played) return;
  if (_waitingForAd) {
    _skipRequested = true;  // once the advertisement has gone
    return;
  }
  if (!_finished) {
    _sequence.Stop();
    FinishNow();
  }
  HurryButtons();
}

void LevelEndViewModel::HurryButtons() {
  // Only what is on its way in: a button fading out (the choice made) keeps going.
  for (CanvasGroup* group : {collectButton, watchButton}) {
    if (!group->GetNode()->ActiveSelf() || !group->Interactable() || group->Alpha() >= 1) continue;
    group->GetNode()->KillTweens();
    group->GetNode()->SetLocalScale(1.0f);
    group->SetAlpha(1);
  }
  if (_playPending) {
    ShowPlayGroup(-1);
  } else if (_playShown && PlayGroup()->Alpha() < 1) {
    PlayGroup()->GetNode()->KillTweens();
    PlayGroup()->GetNode()->SetLocalScale(1.0f);
    PlayGroup()->SetAlpha(1);
  }
}

CanvasGroup* LevelEndViewModel::PlayGroup() const {
  return gameMode == GameMode::TIME_CHALLENGE ? challengeButtonGroup
         : gameType == GameType::WORD_STACK   ? wordStackButtonGroup
                                              : levelButtonGroup;
}

void LevelEndViewModel::FinishNow() {
  if (_finished) return;
  _finished = true;
  dimGroup->GetNode()->KillTweens();
  dimGroup->SetAlpha(kDimAlpha);
  const bool won = gameStatus == GameStatus::WIN;
  Node* banner = won ? winBanner : failBanner;
  (won ? failBanner : winBanner)->SetActive(false);
  banner->KillTweens();
  banner->SetActive(true);
  banner->SetLocalScale(1.0f);
  (won ? winBannerGroup : failBannerGroup)->SetAlpha(1);
  rewardPanel->GetNode()->KillTweens();
  rewardPanel->SetAlpha(1);
  if (!_starsStarted) stars.PopIn(won ? _earnedStars : 0);
  _starsStarted = true;
  stars.Settle();
  if (!won) {
    rewardRows.Show(true);
    rewardRows.Settle();
    ShowPlayGroup(-1);
    return;
  }
  progressFill->GetNode()->KillTweens();
  progressFill->SetFillAmount(static_cast<float>(_progress) / static_cast<float>(maxLevelOfThisChapter));
  progressText->GetNode()->KillTweens();
  progressText->GetNode()->SetLocalScale(1.0f);
  SetProgressText(_progress);
  if (rewards.empty()) {
    ShowPlayGroup(-1);
    if (!_rateUsStarted) GetNode()->StartRoutine(RateUsCheck(1.0f));
    _rateUsStarted = true;
    return;
  }
  chestImage->KillTweens();
  chestGroup->GetNode()->KillTweens();
  chestGroup->SetAlpha(0);
  if (rewardViewModels.empty()) SpawnRewardIcons();
  for (size_t i = 0; i < rewardViewModels.size(); ++i) rewardViewModels[i]->SettleAt(IconSpot(i));
  rewardRows.Show(false);
  rewardRows.Settle();
  ShowChoice(true);
}

Vector2 LevelEndViewModel::IconSpot(size_t index) const { return rewardRows.IconSpot(index); }

void LevelEndViewModel::SpawnRewardIcons() {
  const Vector2 chestAt = chestImage->LayoutPosition();
  for (size_t i = 0; i < rewards.size(); ++i) {
    Node* icon = TransformExtension::InstantiateElement(
        rewardPanel->GetNode(), MyTemplateManager::LoadTemplate(CommodityRewardViewModel::kTemplate, *context));
    auto* reward = icon ? icon->GetComponent<CommodityRewardViewModel>() : nullptr;
    if (reward == nullptr) {
      Log::Error("LevelEndViewModel: the reward icon's template is missing");
      continue;
    }
    icon->SetLayoutPosition(chestAt);
    reward->Init(rewards[i], 1, true, 1, IconSpot(i));
    // Its row says the amount.
    if (reward->quantityText) reward->quantityText->GetNode()->SetActive(false);
    if (i < _holds.size()) reward->AddHold(std::move(_holds[i]));
    rewardViewModels.push_back(reward);
  }
  _holds.clear();
}

void LevelEndViewModel::ShowChoice(bool now) {
  if (_choiceShown) return;
  _choiceShown = true;
  GameServices& services = context->services;
  const int cap = services.config->ConfigDataModel().REWARD_ADS_DOUBLE_DOUBLELEVELEND_CAP_PER_DAY;
  if (services.ads->IsRewardAdsAvailable(AdsPlacement::REWARD_DOUBLE_LEVEL_END, cap)) {
    // Watch first and collect after 3 s, so the offer is read, unless the player tapped past the wait.
    FadeIn(collectButton, BUTTON_FADE_IN_DURATION, now ? 0.0f : 3.0f);
    FadeIn(watchButton, BUTTON_FADE_IN_DURATION, now ? 0.0f : 0.1f);
    services.analytics->TrackShowRewardAdsOfferForEpisode(services.account->LevelRewardTotal(), FirstType(),
                                                          FirstQuantity());
  } else {
    FadeIn(collectButton, BUTTON_FADE_IN_DURATION);
  }
  if (now) {
    collectButton->GetNode()->KillTweens();
    collectButton->SetAlpha(1);
    if (watchButton->GetNode()->ActiveSelf()) {
      watchButton->GetNode()->KillTweens();
      watchButton->SetAlpha(1);
    }
  }
}

void LevelEndViewModel::SetProgressText(int value) {
  progressText->SetText(std::to_string(value) + " / " + std::to_string(maxLevelOfThisChapter));
}

void LevelEndViewModel::FadeIn(CanvasGroup* group, float seconds, float delay) {
  group->SetAlpha(0);
  group->SetInteractable(true);
  group->GetNode()->SetLocalScale(1.0f);
  group->GetNode()->SetActive(true);
  Animate::Fade(group, 1, seconds).SetDelay(delay);
}

Routine LevelEndViewModel::WinSequence(int progress) {
  co_await WaitForInterstitial();
  if (_skipRequested) {
    FinishNow();
    co_return;
  }
  PlaySound(AudioDataReference::AudioID::LEVEL_WIN);
  failBanner->SetActive(false);
  winBanner->SetActive(true);
  winBanner->SetLocalScale(0.2f);
  Animate::Sequence(winBanner)
      .Append(Animate::ScaleTo(winBanner, 1.3f, 0.25f))
      .Append(Animate::ScaleTo(winBanner, 1.0f, 0.25f));
  Animate::Fade(winBannerGroup, 1, FADE_IN_DURATION);
  co_await Wait(0.5f);
  // The stars pop in over what follows; they hold nothing up.
  stars.PopIn(_earnedStars);
  _starsStarted = true;
  Animate::Fade(rewardPanel, 1, REWARD_FADE_IN_DURATION);
  co_await Wait(0.3f);
  Animate::FillTo(progressFill, static_cast<float>(progress) / static_cast<float>(maxLevelOfThisChapter), 0.5f)
      .SetEase(Ease::OutCubic);
  Node* label = progressText->GetNode();
  Animate::ScaleTo(label, 1.1f, 0.3f).SetEase(Ease::InQuart).OnComplete([this, label, progress] {
    SetProgressText(progress);
    Animate::ScaleTo(label, 1.0f, 0.3f);
  });
  if (!rewards.empty()) {
    co_await EpisodeChestSequence();
  } else {
    ShowPlayGroup(0);
    _rateUsStarted = true;
    GetNode()->StartRoutine(RateUsCheck(1.0f));
  }
  _finished = true;
}

Routine LevelEndViewModel::EpisodeChestSequence() {
  co_await Wait(0.4f);
  Animate::PunchScale(chestImage, {0.4f, 0.4f}, 0.5f, 5, 1);
  co_await Wait(0.3f);
  Animate::Fade(chestGroup, 0, 0.2f);
  PlaySound(AudioDataReference::AudioID::REWARD_BOX_OPEN);
  SpawnRewardIcons();
  rewardRows.Show(false);
  co_await Wait(1.5f);
  // The items have landed in their rows.
  rewardRows.RollTo(1);
  ShowChoice(false);
}

Routine LevelEndViewModel::LoseSequence() {
  co_await WaitForInterstitial();
  if (_skipRequested) {
    FinishNow();
    co_return;
  }
  winBanner->SetActive(false);
  failBanner->SetActive(true);
  failBanner->SetLocalScale(0.2f);
  Animate::ScaleTo(failBanner, 1.0f, 0.5f);
  Animate::Fade(failBannerGroup, 1, FADE_IN_DURATION);
  PlaySound(AudioDataReference::AudioID::LEVEL_LOSE);
  co_await Wait(0.5f);
  stars.PopIn(0);
  _starsStarted = true;
  Animate::Fade(rewardPanel, 1, REWARD_FADE_IN_DURATION);
  // A chapter completed by a lost level was credited all the same: its rows say what came.
  rewardRows.Show(true);
  rewardRows.RollTo(1);
  co_await Wait(0.5f);
  ShowPlayGroup(0);
  _finished = true;
}

void LevelEndViewModel::ShowPlayGroup(float delay) {
  CanvasGroup* group = PlayGroup();
  if (_playShown) return;
  // Active only once it starts to show: no press on a button nobody can see yet.
  if (delay <= 0) {
    _playShown = true;
    _playPending = false;
    FadeIn(group, BUTTON_FADE_IN_DURATION);
    // A negative delay: the player tapped past the wait, so it is there at full strength now.
    if (delay < 0) {
      group->GetNode()->KillTweens();
      group->SetAlpha(1);
    }
    return;
  }
  _playPending = true;
  Animate::Delay(GetNode(), delay, [this] { ShowPlayGroup(0); });
}

Routine LevelEndViewModel::RateUsCheck(float delay) {
  co_await Wait(delay);
  context->services.flow->OfferRateUsAfterWin();
}

void LevelEndViewModel::FadeOutChoice() {
  for (auto [group, delay] : {std::pair{collectButton, 0.0f}, std::pair{watchButton, 0.1f}}) {
    if (!group->GetNode()->ActiveSelf()) continue;
    group->SetInteractable(false);
    Animate::Fade(group, 0, BUTTON_FADE_IN_DURATION).SetDelay(delay);
    Animate::ScaleTo(group->GetNode(), 0.0f, BUTTON_FADE_IN_DURATION).SetDelay(delay);
  }
}

void LevelEndViewModel::OnClickCollectReward() {
  // A watch asked for does not hold collect back: whatever became of it (an overlay given up on a service that
  // never answers says nothing to the handshake), the base reward leads on, and a late reward is still paid.
  if (_collected || _played || (_handshake && _handshake->Granted())) return;
  PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  isRewardSelected = true;
  _collected = true;
  FadeOutChoice();
  rewardRows.Settle();
  rewardRows.ShowPictures();  // the rows keep saying what came as the icons leave for the bars
  RewardChoice::FlyHome(*context, rewardViewModels);
  ShowPlayGroup(1.0f);
  GetNode()->StartRoutine(RateUsCheck(3.0f));
  GameServices& services = context->services;
  services.analytics->TrackClaimEpisodeReward(services.account->LevelRewardTotal(), FirstType(), FirstQuantity());
}

void LevelEndViewModel::OnClickWatchAds() {
  if (isRewardSelected || _played || _handshake == nullptr) return;
  isRewardSelected = true;
  RewardAdsHandshake::StartWatch(*context, *_handshake, nullptr);
  GameServices& services = context->services;
  services.analytics->TrackWatchRewardAdsOfferForEpisode(services.account->LevelRewardTotal(), FirstType(),
                                                         FirstQuantity());
}

void LevelEndViewModel::DoAddRewardAdsCommodity() {
  // The handshake grants once; the items were credited when the chapter completed, the offer credited them a
  // second time just now.
  FadeOutChoice();
  rewardRows.ShowPictures();
  rewardRows.RollTo(2);
  RewardChoice::FlyDouble(*context, rewardViewModels);
  // A reward reported after the player gave up on it and collected: paid, but the way on is already there.
  if (_collected) return;
  isRewardSelected = true;
  ShowPlayGroup(1.5f);
  GetNode()->StartRoutine(RateUsCheck(3.0f));
}

void LevelEndViewModel::OnClickPlay() {
  if (_played) return;
  Log::Info("OnClickPlay");
  PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  GameServices& services = context->services;
  ScreenManager* screens = screenManager;
  if (gameMode == GameMode::TIME_CHALLENGE && !services.account->HasEnergyToPlay()) {
    if (screens) screens->ShowEnergyOffer();
    return;
  }
  _played = true;
  if (!rewards.empty() && screens) {
    screens->OnChapterChange();
  } else {
    if (onPlayAccepted) onPlayAccepted();
  }
  GetNode()->Destroy();
}

}  // namespace wg
