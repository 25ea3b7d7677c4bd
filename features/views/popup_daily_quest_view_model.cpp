// The daily-quest popup.
#include "features/views/popup_daily_quest_view_model.h"

#include "core/localization_manager.h"
#include "core/word_search_utils.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/popup/popup_card.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "ui/reward/reward_ads_handshake.h"
#include "ui/reward/reward_choice.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

constexpr Vector2 kPanelSize{960, 1400};
// The chest sits in the middle, where its items fly to, so that they cover none of the texts.
constexpr Vector2 kChestAt{0, -20};
constexpr float kBarWidth = 760;

}  // namespace

std::string PopupDailyQuestViewModel::ProgressText(int current, int required) {
  return std::to_string(current) + " / " + std::to_string(required);
}

std::string PopupDailyQuestViewModel::TimeLeftText(const LocalizationManager& texts, int64_t endTime, int64_t now) {
  if (endTime - now <= 0) return texts.GetLocalizedValue("TextEnded");
  const std::string left = WordSearch::Utils::ToReadableString(endTime - now);
  return texts.GetLocalizedFormat("TextEndIn", {left});
}

std::unique_ptr<Node> PopupDailyQuestViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>("PopupDailyQuest");
  auto* popup = root->AddComponent<PopupDailyQuestViewModel>();
  popup->context = &context;
  Node* holder = AddPopupCard(root.get(), popup, kPanelSize);
  // Clear of the close button on both sides.
  const float titleWidth = kPanelSize.x - 2 * 170;
  Label* title = Ui::AddLabel(holder, "Title", context.Text("Text_DailyQuestTitle"), {0, kPanelSize.y / 2 - 100},
                              {titleWidth, 110}, 72, Look::kTextOnWhite);
  Ui::FitFontToWidth(*title, titleWidth, 44);
  popup->closeButton =
      Ui::AddButton(holder, "DailyQuestCloseButton", "X", {kPanelSize.x / 2 - 90, kPanelSize.y / 2 - 90}, {120, 120},
                    Look::kActionNo, [popup] { popup->Close(false); });
  popup->questDescText = Ui::AddLabel(holder, "questDescText", "", {0, 450}, {820, 150}, 50, Look::kTextOnWhite);
  popup->questDescText->SetWordWrap(true);
  popup->chest = RewardChoice::AddChest(context, holder, kChestAt);
  popup->chestGroup = popup->chest->AddComponent<CanvasGroup>();
  Node* track = Ui::AddPanel(holder, "questProgressTrack", {0, 290}, {kBarWidth, 70}, 35);
  track->GetComponent<Image>()->SetColor(Look::kTextGreyed);
  Node* fill = track->AddChild("questProgressBar");
  fill->SetSize({kBarWidth, 70});
  popup->questProgressBar = fill->AddComponent<Image>(Look::kActionPrimary);
  popup->questProgressBar->SetShape(ImageShape::Pill);
  popup->questProgressBar->SetFillMethod(FillMethod::Horizontal);
  popup->questProgressText = Ui::AddLabel(track, "questProgressText", "", {0, 0}, {400, 70}, 44, Look::kTextOnBlue);
  popup->questTimeText = Ui::AddLabel(holder, "questTimeText", "", {0, 195}, {820, 80}, 44, Look::kTextGreyed);
  // Under the buttons and the flying icons, over everything else: it darkens the popup and eats stray taps.
  Node* blocker = holder->AddChild("blockInput");
  // The card's own shape: the popup manager's dim already covers and holds the rest of the screen.
  blocker->SetSize(kPanelSize);
  popup->blockInput = blocker->AddComponent<Image>(Color{0, 0, 0, 0.01f});
  popup->blockInput->SetShape(ImageShape::RoundedRectangle, Look::kPopupCornerRadius);
  blocker->SetTouchTarget(true);
  Node* collect = Ui::AddButton(holder, "DailyQuestCollectButton", context.Text("Text_Collect"), {0, -420}, {600, 150},
                                Look::kActionPrimary, [popup] { popup->OnClickCollect(); });
  popup->collectButton = collect->AddComponent<CanvasGroup>();
  Node* watch = Ui::AddButton(holder, "DailyQuestWatchButton", context.Text("Text_WatchToDouble"), {0, -590},
                              {600, 150}, Look::kActionSecondary, [popup] { popup->OnClickWatchAds(); });
  popup->watchButton = watch->AddComponent<CanvasGroup>();
  return root;
}

void PopupDailyQuestViewModel::Init(const PopupData&) {
  collectButton->GetNode()->SetActive(false);
  watchButton->GetNode()->SetActive(false);
  blockInput->GetNode()->SetActive(false);
  DailyQuestManager& quests = *context->services.dailyQuests;
  const auto& record = quests.CurrentDailyQuest();
  const auto definition = quests.GetCurrentActiveDailyQuestModel();
  if (!record || !definition) {
    // Only the button opens it, and it hides without a quest: nothing to show.
    Log::Warning("PopupDailyQuest: there is no daily quest; closing");
    _claimed = true;
    GetNode()->StartRoutine(ClosingRoutine(0));
    return;
  }
  const LocalizationManager& texts = *context->services.localization;
  questDescText->SetText(
      texts.GetLocalizedFormat("Quest_" + EnumName(record->type), {std::to_string(definition->requireQuantity)}));
  questProgressText->SetText(ProgressText(record->currentQuantity, definition->requireQuantity));
  questProgressBar->SetFillAmount(DailyQuestPopupBarFill(record->currentQuantity, definition->requireQuantity));
  _endTime = record->endTime;
  questTimeText->SetText(TimeLeftText(context->Texts(), _endTime, context->services.clock.LocalMillis()));
  if (quests.HasPendingRewardToClaim()) {
    rewards = context->services.flow->ClaimDailyQuest().value_or(std::vector<RewardItemModel>{});
    // Credited and saved now; the bars count it when the icons land.
    _holds = RewardChoice::HoldAtBars(*context, rewards);
    _claiming = true;
    closeButton->SetActive(false);
    blockInput->SetColor(Color{0, 0, 0, 0.01f});
    blockInput->GetNode()->SetActive(true);
    _handshake = &RewardAdsHandshake::Make(GetNode(), *context, AdsPlacement::REWARD_DOUBLE_DAILY_QUEST,
                                           RewardSource::DAILY_QUEST_ADS, {[this] { OnDoubleReward(); }, {}});
    _handshake->SetRewards(rewards);
    GetNode()->StartRoutine(RewardSequence());
  }
  quests.UpdateAutoSurfaceTime();
}

void PopupDailyQuestViewModel::Update(float) {
  if (_endTime == 0 || _claiming) return;
  // The time left counts down while the popup is open.
  const std::string text = TimeLeftText(context->Texts(), _endTime, context->services.clock.LocalMillis());
  if (text != questTimeText->Text()) questTimeText->SetText(text);
}

Routine PopupDailyQuestViewModel::RewardSequence() {
  collectButton->SetAlpha(0);
  watchButton->SetAlpha(0);
  co_await Wait(1.0f);
  Animate::ColorTo(blockInput, Color{0, 0, 0, 0.7f}, 0.2f);
  context->PlaySound(AudioDataReference::AudioID::REWARD_BOX_OPEN);
  rewardViewModels = RewardChoice::SpawnIcons(*context, GetNode(), rewards, chest->LayoutPosition());
  RewardChoice::GiveHolds(rewardViewModels, _holds);
  Animate::Fade(chestGroup, 0, 0.3f);
  co_await Wait(0.5f);
  if (RewardChoice::RevealButtons(*context, AdsPlacement::REWARD_DOUBLE_DAILY_QUEST, collectButton, watchButton))
    Track(false);
}

void PopupDailyQuestViewModel::Track(bool watch) {
  GameServices& services = context->services;
  const RewardSummary first = FirstReward(rewards);
  const int level = services.account->Level() - 1;
  if (watch) {
    services.analytics->TrackShowRewardAdsWatchedForDailyQuest(level, first.type, first.quantity);
  } else {
    services.analytics->TrackShowRewardAdsOfferForDailyQuest(level, first.type, first.quantity);
  }
}

void PopupDailyQuestViewModel::OnClickCollect() {
  // One claim: the second tap, or a tap after the advertisement paid, changes nothing.
  if (_claimed || !_claiming || IsClosing()) return;
  _claimed = true;
  context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  RewardChoice::FlyHome(*context, rewardViewModels);
  RewardChoice::FadeOutButtons(collectButton, watchButton);
  GetNode()->StartRoutine(ClosingRoutine(kNormalClaimCloseDelay));
}

void PopupDailyQuestViewModel::OnBackButtonPressed() {
  if (!_claiming) {
    Close(false);
    return;
  }
  // Before the choice is up, or once it is made, the popup closes by itself.
  if (!_claimed && collectButton->GetNode()->ActiveSelf()) OnClickCollect();
}

void PopupDailyQuestViewModel::OnClickWatchAds() {
  if (isRewardSelected || _claimed || !_claiming || IsClosing()) return;
  isRewardSelected = true;
  RewardAdsHandshake::StartWatch(*context, *_handshake, watchButton);
  Track(true);
}

void PopupDailyQuestViewModel::OnDoubleReward() {
  // Credited by the offer. Collected meanwhile: the player watched it, so the second helping is still paid.
  RewardChoice::FlyDouble(*context, rewardViewModels);
  context->PlaySound(AudioDataReference::AudioID::REWARD_BOX_OPEN);
  if (_claimed) return;
  _claimed = true;
  RewardChoice::FadeOutButtons(collectButton, watchButton);
  GetNode()->StartRoutine(ClosingRoutine(kAdsClaimCloseDelay));
}

Routine PopupDailyQuestViewModel::ClosingRoutine(float seconds) {
  // Never at once: the popup manager has not stacked the popup yet while Init runs.
  co_await Wait(seconds);
  blockInput->GetNode()->SetActive(false);
  if (!IsClosing()) Close(false);
}

}  // namespace wg
