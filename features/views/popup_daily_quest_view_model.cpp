// The daily-quest popup.
#include "features/views/popup_daily_quest_view_model.h"

#include <algorithm>

#include "core/localization_manager.h"
#include "core/word_search_utils.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/assets/picture_names.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/popup/popup_button.h"
#include "ui/popup/popup_card.h"
#include "ui/popup/popup_column.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "ui/reward/reward_ads_handshake.h"
#include "ui/reward/reward_choice.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

constexpr float kWidth = 960;
constexpr float kBarWidth = 620;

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
  Node* holder = AddPopupCard(root.get(), popup, {kWidth, 1400});
  PopupColumn& column = PopupColumn::On(holder, kWidth);
  popup->column = &column;
  AddPopupTitle(holder, column, context.Text("Text_DailyQuestTitle"));
  // What the quest asks at a glance: its kind's picture, then its words.
  popup->questPicture = AddPopupPicture(holder, "QuestPicture", nullptr, {0, 0}, 220);
  column.Add(popup->questPicture->GetNode()->Parent(), 220, 20);
  popup->questDescText = Ui::AddLabel(holder, "questDescText", "", {0, 0}, {820, 0}, 52, Look::Colors().textOnPanel);
  popup->questDescText->SetWordWrap(true);
  column.AddText(popup->questDescText, 24);
  // The bar leads to the chest it opens.
  Node* progress = holder->AddChild("questProgress");
  progress->SetSize({820, 120});
  Node* track = Ui::AddPanel(progress, "questProgressTrack", {-70, 0}, {kBarWidth, 76}, 38);
  track->GetComponent<Image>()->SetColor(Look::Colors().trackUnderText);
  popup->questProgressBar = Ui::AddBarFill(track, "questProgressBar");
  popup->questProgressText =
      Ui::AddLabel(track, "questProgressText", "", {0, 0}, {400, 76}, 48, Look::Colors().textOnTrack);
  popup->barChest = RewardChoice::AddChest(context, progress, {kBarWidth / 2 - 70 + 60, 4});
  popup->barChest->SetLocalScale(0.55f);
  column.Add(progress, 120, 32);
  // The time left, with the clock that says so.
  Node* time = holder->AddChild("questTime");
  time->SetSize({820, 70});
  popup->questTimeIcon = Ui::AddIcon(time, "TimeIcon", nullptr, {0, 0}, {64, 64});
  ShowPicture(popup->questTimeIcon, context.GeneralSprite(Pictures::kTimer));
  popup->questTimeText = Ui::AddLabel(time, "questTimeText", "", {0, 0}, {740, 70}, 46, Look::Colors().textSecondary);
  column.Add(time, 70, 24);
  // A claim: the chest opens here and what it held stays here while the player chooses.
  popup->rewardArea = holder->AddChild("RewardArea");
  popup->rewardArea->SetSize({820, 300});
  popup->chest = RewardChoice::AddChest(context, popup->rewardArea, {0, 0});
  popup->chestGroup = popup->chest->AddComponent<CanvasGroup>();
  column.Add(popup->rewardArea, 300, 24);
  // Under the buttons and the flying icons, over everything else: it darkens the popup and eats stray taps.
  Node* blocker = holder->AddChild("blockInput");
  // The card's own shape: the popup manager's dim already covers and holds the rest of the screen.
  popup->blockInput = blocker->AddComponent<Image>(Color{0, 0, 0, 0.01f});
  popup->blockInput->SetShape(ImageShape::RoundedRectangle, Look::kPopupCornerRadius);
  blocker->SetTouchTarget(true);
  column.Fill(blocker);
  Node* collect =
      Ui::AddPopupButton(holder, "DailyQuestCollectButton", context.Text("Text_Collect"), {0, 0}, {640, 150},
                         Look::Colors().actionPrimary, nullptr, [popup] { popup->OnClickCollect(); });
  popup->collectButton = collect->AddComponent<CanvasGroup>();
  column.Add(collect, 158, 36);
  Node* watch =
      Ui::AddPopupButton(holder, "DailyQuestWatchButton", context.Text("Text_WatchToDouble"), {0, 0}, {640, 150},
                         Look::Colors().actionSecondary, context.GeneralSprite(Pictures::kAdvertisement),
                         [popup] { popup->OnClickWatchAds(); });
  popup->watchButton = watch->AddComponent<CanvasGroup>();
  column.Add(watch, 158, 24);
  // Over the blocker: the way out is there in every state.
  popup->closeButton = AddPopupCloseButton(holder, popup, "DailyQuestCloseButton", {kWidth, 1400});
  column.Layout();
  return root;
}

void PopupDailyQuestViewModel::ShowTimeText(const std::string& text) {
  questTimeText->SetText(text);
  questTimeText->SetFontSize(46);
  Ui::FitFontToWidth(*questTimeText, 740, 36);
  // The clock stands just left of the words, the two centred together.
  const float words = std::min(questTimeText->PreferredWidth(), 740.0f);
  const float icon = questTimeIcon->GetNode()->ActiveSelf() ? 64 + 16 : 0;
  const float left = -(icon + words) / 2;
  questTimeIcon->GetNode()->SetLocalPosition({left + 32, 0});
  questTimeText->GetNode()->SetLocalPosition({left + icon + words / 2, 0});
}

void PopupDailyQuestViewModel::CentreBar() {
  barChest->SetActive(false);
  Node* progress = barChest->Parent();
  progress->FindChild("questProgressTrack")->SetLocalPosition({0, 0});
  progress->FindChild("questProgressTrackShadow")->SetLocalPosition({0, -Look::kShadowOffset});
}

void PopupDailyQuestViewModel::Init(const PopupData&) {
  collectButton->GetNode()->SetActive(false);
  watchButton->GetNode()->SetActive(false);
  blockInput->GetNode()->SetActive(false);
  barChest->SetActive(true);
  column->Keep(rewardArea, false);
  column->Keep(collectButton->GetNode(), false);
  column->Keep(watchButton->GetNode(), false);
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
  ShowPicture(questPicture, context->GeneralSprite(Pictures::OfQuest(record->type)));
  questDescText->SetText(
      texts.GetLocalizedFormat("Quest_" + EnumName(record->type), {std::to_string(definition->requireQuantity)}));
  questProgressText->SetText(ProgressText(record->currentQuantity, definition->requireQuantity));
  questProgressBar->SetFillAmount(DailyQuestPopupBarFill(record->currentQuantity, definition->requireQuantity));
  _endTime = record->endTime;
  _done = record->status == DailyQuestStatus::CLAIMED;
  // Claimed: its chest has been opened, and the line says so rather than how long is left.
  if (_done) {
    CentreBar();
    questTimeIcon->GetNode()->SetActive(false);
  }
  ShowTimeText(_done ? texts.GetLocalizedValue("Text_QuestClaimed")
                     : TimeLeftText(context->Texts(), _endTime, context->services.clock.LocalMillis()));
  if (quests.HasPendingRewardToClaim()) {
    rewards = context->services.flow->ClaimDailyQuest().value_or(std::vector<RewardItemModel>{});
    // Credited and saved now; the bars count it when the icons land.
    _holds = RewardChoice::HoldAtBars(*context, rewards);
    _claiming = true;
    // Done: the time left says nothing now; the chest at the bar's end is the one that opens below.
    column->Keep(questTimeText->GetNode()->Parent(), false);
    CentreBar();
    column->Keep(rewardArea, true);
    rewardArea->SetActive(true);
    column->Keep(collectButton->GetNode(), true);
    // Room for watch only when an advertisement is there to double with (asked again when the buttons come).
    column->Keep(watchButton->GetNode(),
                 context->services.ads->IsRewardAdsAvailable(AdsPlacement::REWARD_DOUBLE_DAILY_QUEST, -1));
    if (!rewards.empty())
      Ui::SetButtonIcon(collectButton->GetNode(),
                        context->GeneralSprite(WordSearch::Utils::GetCommoditySpriteName(rewards.front().type)));
    blockInput->SetColor(Color{0, 0, 0, 0.01f});
    blockInput->GetNode()->SetActive(true);
    _handshake = &RewardAdsHandshake::Make(GetNode(), *context, AdsPlacement::REWARD_DOUBLE_DAILY_QUEST,
                                           RewardSource::DAILY_QUEST_ADS, {[this] { OnDoubleReward(); }, {}});
    _handshake->SetRewards(rewards);
    _sequence = GetNode()->StartRoutine(RewardSequence());
  }
  column->Layout();
  quests.UpdateAutoSurfaceTime();
}

void PopupDailyQuestViewModel::Update(float) {
  if (_endTime == 0 || _claiming || _done) return;
  // The time left counts down while the popup is open.
  const std::string text = TimeLeftText(context->Texts(), _endTime, context->services.clock.LocalMillis());
  if (text != questTimeText->Text()) ShowTimeText(text);
}

Routine PopupDailyQuestViewModel::RewardSequence() {
  collectButton->SetAlpha(0);
  watchButton->SetAlpha(0);
  co_await Wait(1.0f);
  OpenChest();
  co_await Wait(0.5f);
  RevealChoice();
}

void PopupDailyQuestViewModel::OpenChest() {
  if (_chestOpen) return;
  _chestOpen = true;
  Animate::ColorTo(blockInput, Color{0, 0, 0, 0.7f}, 0.2f);
  context->PlaySound(AudioDataReference::AudioID::REWARD_BOX_OPEN);
  // Out of the chest and held where it stood, over no text.
  const Vector2 at = chest->LayoutPosition();
  rewardViewModels = RewardChoice::SpawnIcons(*context, GetNode(), rewards, at, at);
  RewardChoice::GiveHolds(rewardViewModels, _holds);
  Animate::Fade(chestGroup, 0, 0.3f);
}

void PopupDailyQuestViewModel::RevealChoice() {
  if (_choiceUp) return;
  _choiceUp = true;
  const bool offered =
      RewardChoice::RevealButtons(*context, AdsPlacement::REWARD_DOUBLE_DAILY_QUEST, collectButton, watchButton);
  // The room kept for watch follows what is offered now.
  if (column->Kept(watchButton->GetNode()) != offered) {
    column->Keep(watchButton->GetNode(), offered);
    column->Layout();
  }
  if (offered) Track(false);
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
  if (!_claiming || _claimed) {
    // Nothing to take, or taken and on its way home: the icons fly on without the popup.
    Close(false);
    return;
  }
  // Closing a claim collects it, so the items are seen flying home: the chest opens at once if it had not.
  _sequence.Stop();
  OpenChest();
  RevealChoice();
  RewardChoice::SettleAt(rewardViewModels, chest->LayoutPosition());
  OnClickCollect();
}

void PopupDailyQuestViewModel::OnClosing() { RewardChoice::KeepFlying(*context, GetNode()); }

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
