// The bonus-word popup.
#include "features/views/popup_bonus_word_view_model.h"

#include <string>

#include "core/localization_manager.h"
#include "core/word_search_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/tween.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/assets/my_template_manager.h"
#include "ui/assets/picture_names.h"
#include "ui/game_context.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/popup/popup_button.h"
#include "ui/popup/popup_card.h"
#include "ui/popup/popup_column.h"
#include "ui/popup/popup_panel.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "ui/reward/reward_ads_handshake.h"
#include "ui/reward/reward_choice.h"
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

// Shows bonus-word progress in one of two forms, chosen by Init from the popup data. The plain
// form shows the account's count and the level's words as chips, or a line of text when there are
// none. The payout form plays a timed sequence: the bar fills, the chest gives out the reward
// icon, then the buttons appear. Collecting, finishing the advertisement or pressing back all lead
// to one claim, guarded by _claimed, after which a closing routine shows the real count and
// closes. BuildTemplate must have set the widget pointers before Init uses them.
constexpr float kWidth = 960;
constexpr float kBarWidth = 760;
// Three cells and the two gaps between them take 3 * 240 + 2 * 14 = 748 across.
constexpr Vector2 kWordCell{240, 76};
constexpr Vector2 kWordSpacing{14, 14};

std::string Fraction(int a, int b) { return FormatText("{0} / {1}", {std::to_string(a), std::to_string(b)}); }

}  // namespace

// Lays out the rows of both forms in one column and keeps pointers to those that change later.
// Init then decides with column->Keep which rows take up room, so nothing is built twice for the
// two forms.
std::unique_ptr<Node> PopupBonusWordViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->Stretch();
  auto* popup = root->AddComponent<PopupBonusWordViewModel>();
  popup->context = &context;
  Node* holder = AddPopupCard(root.get(), popup, {kWidth, 1320});
  PopupColumn& column = PopupColumn::On(holder, kWidth);
  popup->column = &column;
  AddPopupTitle(holder, column, context.Text("Text_BonusWordsTitle"));
  // The text promises a chest: the chest it is, and the reward comes out of it and waits there.
  Node* chestRow = holder->AddChild("ChestRow");
  chestRow->SetSize({820, 280});
  popup->chest = RewardChoice::AddChest(context, chestRow, {0, 0});
  // OpenChest fades the chest through this group once the reward icon has come out.
  popup->chestGroup = popup->chest->AddComponent<CanvasGroup>();
  column.Add(chestRow, 280, 12);
  popup->questDescText = Ui::AddLabel(holder, "questDescText", "", {0, 0}, {820, 0}, 50, Look::Colors().textOnPanel);
  popup->questDescText->SetWordWrap(true);
  column.AddText(popup->questDescText, 24);
  Node* progress = holder->AddChild("questProgress");
  progress->SetSize({kBarWidth, 76});
  Node* track = Ui::AddPanel(progress, "questProgressTrack", {0, 0}, {kBarWidth, 76}, 38);
  track->GetComponent<Image>()->SetColor(Look::Colors().trackUnderText);
  popup->questProgressBar = Ui::AddBarFill(track, "questProgressBar");
  popup->questProgressText =
      Ui::AddLabel(track, "questProgressText", "", {0, 0}, {400, 76}, 48, Look::Colors().textOnTrack);
  column.Add(progress, 76, 32);
  // The words of this level, as chips; or a line saying where they will show.
  popup->wordsHeading = Ui::AddLabel(holder, "BonusWordsHeading", context.Text("Text_BonusWordsFound"), {0, 0},
                                     {820, 64}, 46, Look::Colors().textSecondary);
  column.Add(popup->wordsHeading->GetNode(), 64, 36);
  popup->wordGrid = holder->AddChild("wordGrid");
  // The height is unknown until the words are; FillWordGrid sets it on the node and in the column.
  popup->wordGrid->SetSize({kGridWidth, 0});
  column.Add(popup->wordGrid, 0, 16);
  popup->emptyText = Ui::AddLabel(holder, "BonusWordsEmpty", context.Text("Text_NoBonusWords"), {0, 0}, {820, 0}, 46,
                                  Look::Colors().textSecondary);
  popup->emptyText->SetWordWrap(true);
  column.AddText(popup->emptyText, 36);
  // Under the buttons and the flying icon, over everything else: it darkens the popup and eats stray taps.
  Node* blocker = holder->AddChild("blockInput");
  blocker->SetSize({3000, 4000});
  // Almost transparent at first; OpenChest darkens it to 0.7 as the reward appears.
  popup->blockInput = blocker->AddComponent<Image>(Color{0, 0, 0, 0.01f});
  blocker->SetTouchTarget(true);
  Node* collect = Ui::AddPopupButton(holder, "BonusWordCollectButton", context.Text("Text_Collect"), {0, 0}, {640, 150},
                                     Look::Colors().actionPrimary, nullptr, [popup] { popup->OnClickCollect(); });
  popup->collectButton = collect->AddComponent<CanvasGroup>();
  column.Add(collect, 158, 40);
  Node* watch =
      Ui::AddPopupButton(holder, "BonusWordWatchButton", context.Text("Text_WatchToDouble"), {0, 0}, {640, 150},
                         Look::Colors().actionSecondary, context.GeneralSprite(Pictures::kAdvertisement),
                         [popup] { popup->OnClickWatchAds(); });
  popup->watchButton = watch->AddComponent<CanvasGroup>();
  column.Add(watch, 158, 24);
  // A mouse player has no back key to reach: the way out is over the dark layer in every state.
  popup->closeButton = AddPopupCloseButton(holder, popup, "BonusWordCloseButton", {kWidth, 1320});
  column.Layout();
  return root;
}

// Expects the configuration as the first element and the payout flag as the second. A missing
// element or one of another type is passed over, which leaves the configuration member as it was
// and the payout off.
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
  }
  // Both buttons start inactive even in a payout, where RevealChoice brings them in at the end of
  // the sequence. Keep below only reserves their room, so the card does not change size when they
  // appear.
  collectButton->GetNode()->SetActive(false);
  watchButton->GetNode()->SetActive(false);
  blockInput->GetNode()->SetActive(false);
  // A payout is about the reward: the buttons take the room of the word list.
  column->Keep(collectButton->GetNode(), payout);
  column->Keep(
      watchButton->GetNode(),
      payout && context && context->services.ads->IsRewardAdsAvailable(AdsPlacement::REWARD_DOUBLE_DAILY_QUEST, -1));
  if (payout) {
    bonusWordReward = RewardItemModel(bonusWordRewardConfig.RewardType, bonusWordRewardConfig.RewardQuantity);
    if (context)
      Ui::SetButtonIcon(collectButton->GetNode(),
                        context->GeneralSprite(WordSearch::Utils::GetCommoditySpriteName(bonusWordReward->type)));
    // Paid just before it opened: the bar shows it when the icon lands.
    if (context) _hold = HoldAt(RewardChoice::TargetOf(*context, bonusWordReward->type), bonusWordReward->quantity);
    blockInput->SetColor(Color{0, 0, 0, 0.01f});
    blockInput->GetNode()->SetActive(true);
    // The bar starts one word short so that the sequence can be seen completing it: with a
    // quantity of 5 it shows 4 / 5 and a fill of 0.8. A quantity of 1 starts at 0 / 1.
    questProgressBar->SetFillAmount(static_cast<float>(quantity - 1) / static_cast<float>(quantity));
    questProgressText->SetText(Fraction(quantity - 1, quantity));
    if (context) {
      // Prepared before the buttons can be tapped. Its callback is OnDoubleReward, and
      // OnClickWatchAds does nothing while there is no handshake.
      _handshake = &RewardAdsHandshake::Make(GetNode(), *context, AdsPlacement::REWARD_DOUBLE_DAILY_QUEST,
                                             RewardSource::BONUS_WORD_ADS, {[this] { OnDoubleReward(); }, {}});
      _handshake->SetRewards({*bonusWordReward});
    }
    // The routine is kept in _sequence so that a back press can stop it halfway.
    _sequence = GetNode()->StartRoutine(RewardSequence());
  } else {
    SetProgress(context ? context->services.account->BonusWordCount() : 0);
  }
  // A payout skips the words altogether, and the three Keep calls below then drop the heading, the
  // grid and the empty line. Otherwise either the heading and grid stay, or the empty line alone.
  const int words = payout ? 0 : FillWordGrid();
  column->Keep(wordsHeading->GetNode(), words > 0);
  column->Keep(wordGrid, words > 0);
  column->Keep(emptyText->GetNode(), !payout && words == 0);
  // Comes last, since the row choices and the grid height set above take effect in this pass.
  column->Layout();
}

// Divides by WordQuantity, which Init has raised to at least 1. A count of 3 with a quantity of 5
// gives a fill of 0.6 and the text 3 / 5.
void PopupBonusWordViewModel::SetProgress(int count) {
  const int quantity = bonusWordRewardConfig.WordQuantity;
  questProgressBar->SetFillAmount(static_cast<float>(count) / static_cast<float>(quantity));
  questProgressText->SetText(Fraction(count, quantity));
}

// Returns the number of chips made, which Init uses to choose between the grid and the empty line.
// It adds a layout component and new children on each call with words, so it is meant to run once
// per popup.
int PopupBonusWordViewModel::FillWordGrid() {
  const std::vector<std::string>* words =
      context && context->navigator ? context->navigator->CurrentBonusWords() : nullptr;
  if (words == nullptr || words->empty()) return 0;
  auto* grid = wordGrid->AddComponent<GridLayout>(3, kWordCell, kWordSpacing);
  int index = 0;
  for (const std::string& word : *words) {
    std::string upper = word;
    // Changes only a to z; other bytes, such as those of accented letters in UTF-8, pass through
    // unchanged.
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // A chip per word: the pale pill under it, then its letters.
    Node* item = wordGrid->AddChild("BonusWordItem" + std::to_string(index++));
    item->SetSize(kWordCell);
    item->AddComponent<Image>(Look::Colors().panelInset)->SetShape(ImageShape::Pill);
    Label* label = item->AddComponent<Label>(upper, 44, Look::Colors().textOnPanel);
    // Fits the word into 216 of the chip's 240 units, which leaves 12 free at each rounded end.
    Ui::FitFontToWidth(*label, kWordCell.x - 24, 32);
  }
  grid->Rebuild();
  // Rounds up to whole rows: 7 words give (7 + 2) / 3 = 3 rows, and a height of 3 * 76 + 2 * 14 =
  // 256.
  const int rows = (index + 2) / 3;
  const float height = static_cast<float>(rows) * kWordCell.y + static_cast<float>(rows - 1) * kWordSpacing.y;
  wordGrid->SetSize({kGridWidth, height});
  // The column still has this row at height 0 from BuildTemplate; without the new height the rows
  // below would be placed over the chips.
  column->SetHeight(wordGrid, height);
  return index;
}

// With the waits added up, the bar starts to fill at 0.5 seconds, the chest opens at 1.0 and the
// buttons come at 1.5. OnBackButtonPressed can cut in at any wait and run the remaining steps
// itself.
Routine PopupBonusWordViewModel::RewardSequence() {
  collectButton->SetAlpha(0);
  watchButton->SetAlpha(0);
  co_await Wait(0.5f);
  Animate::FillTo(questProgressBar, 1, 0.2f);
  co_await Wait(0.5f);
  OpenChest();
  co_await Wait(0.5f);
  RevealChoice();
}

void PopupBonusWordViewModel::OpenChest() {
  // Both the sequence and a back press call this; the flag prevents a second icon when the chest
  // was already open.
  if (_chestOpen) return;
  _chestOpen = true;
  Animate::ColorTo(blockInput, Color{0, 0, 0, 0.7f}, 0.2f);
  questProgressText->SetText(Fraction(bonusWordRewardConfig.WordQuantity, bonusWordRewardConfig.WordQuantity));
  Node* icon = TransformExtension::InstantiateElement(
      GetNode(), context ? MyTemplateManager::LoadTemplate(CommodityRewardViewModel::kTemplate, *context) : nullptr);
  if (auto* reward = icon ? icon->GetComponent<CommodityRewardViewModel>() : nullptr) {
    // Out of the chest and held where it stood, over no text.
    icon->SetLayoutPosition(chest->LayoutPosition());
    reward->Init(*bonusWordReward, 1, true, 1, chest->LayoutPosition());
    // Passes the held amount from the popup to the icon, so the currency display catches up with
    // the icon's flight and not before. This happens only when an icon was made.
    reward->AddHold(std::move(_hold));
    rewardViewModels.push_back(reward);
  }
  Animate::Fade(chestGroup, 0, 0.3f);
  if (context) context->PlaySound(AudioDataReference::AudioID::REWARD_BOX_OPEN);
}

// Needs bonusWordReward to be set, which holds because both callers run only in a payout. Like
// OpenChest, it takes effect once.
void PopupBonusWordViewModel::RevealChoice() {
  if (_choiceUp || context == nullptr) return;
  _choiceUp = true;
  const bool offered =
      RewardChoice::RevealButtons(*context, AdsPlacement::REWARD_DOUBLE_DAILY_QUEST, collectButton, watchButton);
  // Init reserved the watch button's room by what was available then. The offer may have come or
  // gone during the sequence, so the column is laid out again if the answer changed.
  if (column->Kept(watchButton->GetNode()) != offered) {
    column->Keep(watchButton->GetNode(), offered);
    column->Layout();
  }
  if (offered) {
    GameServices& services = context->services;
    services.analytics->TrackShowRewardAdsOfferForDailyQuest(services.account->Level() - 1, bonusWordReward->type,
                                                             bonusWordReward->quantity);
  }
}

// Without a reward, or once it is claimed, the popup simply closes. Otherwise the rest of the
// sequence is done at once, in its own order, and ends in a normal collect; the flags in OpenChest
// and RevealChoice skip whatever had already happened.
void PopupBonusWordViewModel::OnBackButtonPressed() {
  if (!bonusWordReward || _claimed) {
    Close(false);
    return;
  }
  // Closing a payout collects it at once, so the coins are seen flying home.
  _sequence.Stop();
  questProgressBar->SetFillAmount(1);
  OpenChest();
  RevealChoice();
  // The icon may have been created a moment ago or still be moving, so it is put at the chest's
  // place before the collect sends it off.
  RewardChoice::SettleAt(rewardViewModels, chest->LayoutPosition());
  OnClickCollect();
}

void PopupBonusWordViewModel::OnClosing() {
  // A back press after the claim closes the popup while icons may still be in the air, so they are
  // handed over here before its node goes.
  if (context) RewardChoice::KeepFlying(*context, GetNode());
}

// Both buttons stop taking taps immediately, though they need 0.3 seconds to fade and shrink.
// watchDelay makes the watch button follow the collect button; both callers pass 0.1.
void PopupBonusWordViewModel::HideButtons(float watchDelay) {
  collectButton->SetInteractable(false);
  watchButton->SetInteractable(false);
  Animate::Fade(collectButton, 0, 0.3f);
  Animate::ScaleTo(collectButton->GetNode(), 0, 0.3f);
  Animate::Fade(watchButton, 0, 0.3f).SetDelay(watchDelay);
  Animate::ScaleTo(watchButton->GetNode(), 0, 0.3f).SetDelay(watchDelay);
}

// Credits nothing itself: the amount was paid before the popup opened, so this only flies the
// icons, hides the buttons and starts the close.
void PopupBonusWordViewModel::OnClickCollect() {
  // One claim: the second tap, or a tap after the advertisement paid, changes nothing.
  if (_claimed || !bonusWordReward || IsClosing()) return;
  // Set before any animation starts, so that a later tap, a back press or the advertisement's
  // callback finds the claim taken.
  _claimed = true;
  if (context) context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  INavigator* navigator = context ? context->navigator : nullptr;
  for (CommodityRewardViewModel* reward : rewardViewModels)
    reward->FlyToTarget(navigator ? navigator->GetCurrencyTarget(CommodityType::COIN) : nullptr, 0);
  HideButtons(0.1f);
  GetNode()->StartRoutine(ClosingRoutine(false));
}

void PopupBonusWordViewModel::OnClickWatchAds() {
  // isRewardSelected lets one watch start; further taps on the button are ignored while the
  // advertisement runs. The claim itself is left to OnDoubleReward.
  if (isRewardSelected || _claimed || !bonusWordReward || _handshake == nullptr || context == nullptr) return;
  isRewardSelected = true;
  RewardAdsHandshake::StartWatch(*context, *_handshake, watchButton);
  GameServices& services = context->services;
  services.analytics->TrackShowRewardAdsWatchedForDailyQuest(services.account->Level() - 1, bonusWordReward->type,
                                                             bonusWordReward->quantity);
}

// Called by the handshake made in Init. If the player collected in the meantime, _claimed is
// already set and no second flight or closing routine starts.
void PopupBonusWordViewModel::OnDoubleReward() {
  if (_claimed || context == nullptr || !bonusWordReward) return;
  _claimed = true;
  HideButtons(0.1f);
  // Credited by the offer.
  RewardChoice::FlyDouble(*context, rewardViewModels);
  GetNode()->StartRoutine(ClosingRoutine(true));
}

// Waits so that the flight can be seen, with a separate delay for the doubled reward. Then the bar
// changes from full to the account's present count, the start of the next round, before the popup
// closes.
Routine PopupBonusWordViewModel::ClosingRoutine(bool adsClaim) {
  co_await Wait(adsClaim ? kAdsClaimCloseDelay : kNormalClaimCloseDelay);
  SetProgress(context ? context->services.account->BonusWordCount() : 0);
  blockInput->GetNode()->SetActive(false);
  Close(false);
}

}  // namespace wg
