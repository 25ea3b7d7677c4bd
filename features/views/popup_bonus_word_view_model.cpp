// The bonus-word popup.
#include "features/views/popup_bonus_word_view_model.h"

#include <string>

#include "core/localization_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/assets/my_template_manager.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/popup/popup_card.h"
#include "ui/popup/popup_panel.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "ui/reward/reward_ads_handshake.h"
#include "ui/reward/reward_choice.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

constexpr Vector2 kPanelSize{960, 1320};
constexpr Vector2 kWordCell{240, 70};

std::string Fraction(int a, int b) { return FormatText("{0} / {1}", {std::to_string(a), std::to_string(b)}); }

}  // namespace

std::unique_ptr<Node> PopupBonusWordViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->Stretch();
  auto* popup = root->AddComponent<PopupBonusWordViewModel>();
  popup->context = &context;
  Node* holder = AddPopupCard(root.get(), popup, kPanelSize);
  // A mouse player has no back key to reach: the popup opened from the button closes here.
  popup->closeButton =
      Ui::AddButton(holder, "BonusWordCloseButton", "X", {kPanelSize.x / 2 - 90, kPanelSize.y / 2 - 90}, {120, 120},
                    Look::kActionNo, [popup] { popup->Close(false); });
  // Under the close button, clear of it; the bar stays clear of the reward icon in the middle of the card.
  popup->questDescText = Ui::AddLabel(holder, "questDescText", "", {0, 440}, {820, 140}, 48, Look::kTextOnWhite);
  popup->questDescText->SetWordWrap(true);
  // The text promises a chest: the chest it is, and the reward comes out of it.
  popup->chest = RewardChoice::AddChest(context, holder, {0, 275});
  popup->chest->SetLocalScale(0.8f);
  popup->chestGroup = popup->chest->AddComponent<CanvasGroup>();
  Node* track = Ui::AddPanel(holder, "questProgressTrack", {0, 150}, {760, 70}, 35);
  track->GetComponent<Image>()->SetColor(Look::kTextGreyed);
  Node* fill = track->AddChild("questProgressBar");
  fill->SetSize({760, 70});
  popup->questProgressBar = fill->AddComponent<Image>(Look::kActionPrimary);
  popup->questProgressBar->SetShape(ImageShape::Pill);
  popup->questProgressBar->SetFillMethod(FillMethod::Horizontal);
  popup->questProgressText = Ui::AddLabel(track, "questProgressText", "", {0, 0}, {400, 70}, 44, Look::kTextOnBlue);
  popup->wordGrid = holder->AddChild("wordGrid");
  popup->wordGrid->SetLocalPosition({0, 20});
  popup->wordGrid->SetSize({kGridWidth, 0});
  // Under the buttons and the flying icon, over everything else: it darkens the popup and eats stray taps.
  Node* blocker = holder->AddChild("blockInput");
  blocker->SetSize({3000, 4000});
  popup->blockInput = blocker->AddComponent<Image>(Color{0, 0, 0, 0.01f});
  blocker->SetTouchTarget(true);
  Node* collect = Ui::AddButton(holder, "BonusWordCollectButton", "Collect", {0, -385}, {620, 150},
                                Look::kActionPrimary, [popup] { popup->OnClickCollect(); });
  popup->collectButton = collect->AddComponent<CanvasGroup>();
  Node* watch = Ui::AddButton(holder, "BonusWordWatchButton", "x2", {0, -560}, {620, 150}, Look::kActionSecondary,
                              [popup] { popup->OnClickWatchAds(); });
  popup->watchButton = watch->AddComponent<CanvasGroup>();
  return root;
}

void PopupBonusWordViewModel::Init(const PopupData& data) {
  bool payout = false;
  if (!data.empty()) {
    if (const auto* config = std::any_cast<BonusWordConfigModel>(data.data())) bonusWordRewardConfig = *config;
  }
  if (data.size() > 1) {
    if (const auto* flag = std::any_cast<bool>(&data[1])) payout = *flag;
  }
  // A broken configuration must not divide by zero.
  if (bonusWordRewardConfig.WordQuantity <= 0) bonusWordRewardConfig.WordQuantity = 1;
  const int quantity = bonusWordRewardConfig.WordQuantity;
  if (context) {
    const LocalizationManager& texts = *context->services.localization;
    questDescText->SetText(texts.GetLocalizedFormat("BonusWordDesc", {std::to_string(quantity)}));
    // The buttons say what they do, in the words the level end uses.
    for (auto [button, key] :
         {std::pair{collectButton, "Text_Collect"}, std::pair{watchButton, "Text_WatchToDouble"}}) {
      Node* text = button->GetNode()->FindChild("Text");
      if (Label* label = text ? text->GetComponent<Label>() : nullptr) label->SetText(texts.GetLocalizedValue(key));
    }
  }
  collectButton->GetNode()->SetActive(false);
  watchButton->GetNode()->SetActive(false);
  blockInput->GetNode()->SetActive(false);
  // A payout closes itself once the reward is collected or doubled.
  closeButton->SetActive(!payout);
  if (payout) {
    bonusWordReward = RewardItemModel(bonusWordRewardConfig.RewardType, bonusWordRewardConfig.RewardQuantity);
    // Paid just before it opened: the bar shows it when the icon lands.
    if (context) _hold = HoldAt(RewardChoice::TargetOf(*context, bonusWordReward->type), bonusWordReward->quantity);
    blockInput->SetColor(Color{0, 0, 0, 0.01f});
    blockInput->GetNode()->SetActive(true);
    questProgressBar->SetFillAmount(static_cast<float>(quantity - 1) / static_cast<float>(quantity));
    questProgressText->SetText(Fraction(quantity - 1, quantity));
    if (context) {
      _handshake = &RewardAdsHandshake::Make(GetNode(), *context, AdsPlacement::REWARD_DOUBLE_DAILY_QUEST,
                                             RewardSource::BONUS_WORD_ADS, {[this] { OnDoubleReward(); }, {}});
      _handshake->SetRewards({*bonusWordReward});
    }
    _sequence = GetNode()->StartRoutine(RewardSequence());
  } else {
    SetProgress(context ? context->services.account->BonusWordCount() : 0);
  }
  FillWordGrid();
}

void PopupBonusWordViewModel::SetProgress(int count) {
  const int quantity = bonusWordRewardConfig.WordQuantity;
  questProgressBar->SetFillAmount(static_cast<float>(count) / static_cast<float>(quantity));
  questProgressText->SetText(Fraction(count, quantity));
}

void PopupBonusWordViewModel::FillWordGrid() {
  const std::vector<std::string>* words =
      context && context->navigator ? context->navigator->CurrentBonusWords() : nullptr;
  if (words == nullptr || words->empty()) return;
  auto* grid = wordGrid->AddComponent<GridLayout>(3, kWordCell, Vector2{10, 10});
  int index = 0;
  for (const std::string& word : *words) {
    std::string upper = word;
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    Ui::AddLabel(wordGrid, "BonusWordItem" + std::to_string(index++), upper, {0, 0}, kWordCell, 44, Look::kTextOnWhite);
  }
  grid->Rebuild();
  const int rows = (index + 2) / 3;
  wordGrid->SetSize({kGridWidth, static_cast<float>(rows) * (kWordCell.y + 10)});
}

Routine PopupBonusWordViewModel::RewardSequence() {
  collectButton->SetAlpha(0);
  watchButton->SetAlpha(0);
  co_await Wait(0.5f);
  Animate::FillTo(questProgressBar, 1, 0.2f);
  co_await Wait(0.5f);
  Animate::ColorTo(blockInput, Color{0, 0, 0, 0.7f}, 0.2f);
  questProgressText->SetText(Fraction(bonusWordRewardConfig.WordQuantity, bonusWordRewardConfig.WordQuantity));
  Node* icon = TransformExtension::InstantiateElement(
      GetNode(), context ? MyTemplateManager::LoadTemplate(CommodityRewardViewModel::kTemplate, *context) : nullptr);
  if (auto* reward = icon ? icon->GetComponent<CommodityRewardViewModel>() : nullptr) {
    icon->SetLayoutPosition(chest->LayoutPosition());
    reward->Init(*bonusWordReward, 1, true, 1, {0, 0});
    reward->AddHold(std::move(_hold));
    rewardViewModels.push_back(reward);
  }
  Animate::Fade(chestGroup, 0, 0.3f);
  if (context) context->PlaySound(AudioDataReference::AudioID::REWARD_BOX_OPEN);
  co_await Wait(0.5f);
  if (context == nullptr) co_return;
  if (RewardChoice::RevealButtons(*context, AdsPlacement::REWARD_DOUBLE_DAILY_QUEST, collectButton, watchButton)) {
    GameServices& services = context->services;
    services.analytics->TrackShowRewardAdsOfferForDailyQuest(services.account->Level() - 1, bonusWordReward->type,
                                                             bonusWordReward->quantity);
  }
}

void PopupBonusWordViewModel::HideButtons(float watchDelay) {
  collectButton->SetInteractable(false);
  watchButton->SetInteractable(false);
  Animate::Fade(collectButton, 0, 0.3f);
  Animate::ScaleTo(collectButton->GetNode(), 0, 0.3f);
  Animate::Fade(watchButton, 0, 0.3f).SetDelay(watchDelay);
  Animate::ScaleTo(watchButton->GetNode(), 0, 0.3f).SetDelay(watchDelay);
}

void PopupBonusWordViewModel::OnClickCollect() {
  // One claim: the second tap, or a tap after the advertisement paid, changes nothing.
  if (_claimed || !bonusWordReward || IsClosing()) return;
  _claimed = true;
  if (context) context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  INavigator* navigator = context ? context->navigator : nullptr;
  for (CommodityRewardViewModel* reward : rewardViewModels)
    reward->FlyToTarget(navigator ? navigator->GetCurrencyTarget(CommodityType::COIN) : nullptr, 0);
  HideButtons(0.1f);
  GetNode()->StartRoutine(ClosingRoutine(false));
}

void PopupBonusWordViewModel::OnClickWatchAds() {
  if (isRewardSelected || _claimed || !bonusWordReward || _handshake == nullptr || context == nullptr) return;
  isRewardSelected = true;
  RewardAdsHandshake::StartWatch(*context, *_handshake, watchButton);
  GameServices& services = context->services;
  services.analytics->TrackShowRewardAdsWatchedForDailyQuest(services.account->Level() - 1, bonusWordReward->type,
                                                             bonusWordReward->quantity);
}

void PopupBonusWordViewModel::OnDoubleReward() {
  if (_claimed || context == nullptr || !bonusWordReward) return;
  _claimed = true;
  HideButtons(0.1f);
  // Credited by the offer.
  RewardChoice::FlyDouble(*context, rewardViewModels);
  GetNode()->StartRoutine(ClosingRoutine(true));
}

Routine PopupBonusWordViewModel::ClosingRoutine(bool adsClaim) {
  co_await Wait(adsClaim ? kAdsClaimCloseDelay : kNormalClaimCloseDelay);
  SetProgress(context ? context->services.account->BonusWordCount() : 0);
  blockInput->GetNode()->SetActive(false);
  Close(false);
}

}  // namespace wg
