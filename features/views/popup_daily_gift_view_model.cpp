// The daily gift wheel popup.
#include "features/views/popup_daily_gift_view_model.h"

#include <cmath>
#include <string>

#include "account/prize_box_model.h"
#include "core/localization_manager.h"
#include "core/word_search_utils.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "features/views/wheel_wedge.h"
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

constexpr float kWidth = 960;
constexpr float kStageHeight = 760;
constexpr float kChoiceHeight = 324;  // collect over watch; only collect's room without an advertisement
constexpr Vector2 kWheelAt{0, -30};   // in the stage: the pointer's tip and the pins fit above
constexpr int kPins = 12;
constexpr int kConfettiPieces = 18;

}  // namespace

std::unique_ptr<Node> PopupDailyGiftViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->Stretch();
  auto* popup = root->AddComponent<PopupDailyGiftViewModel>();
  popup->context = &context;
  Node* holder = AddPopupCard(root.get(), popup, {kWidth, 1480});
  PopupColumn& column = PopupColumn::On(holder, kWidth);
  popup->column = &column;
  AddPopupTitle(holder, column, context.Text("Text_DailyGiftTitle"), 76);

  // The wheel's square: the wheel while it turns, what it gave once it has gone.
  Node* stage = holder->AddChild("WheelStage");
  stage->SetSize({kWidth - 80, kStageHeight});
  column.Add(stage, kStageHeight, 16);
  // Under the wheel, seen once it fades: a warm glow for the prize, and the words that it is the player's.
  Node* resultNode = stage->AddChild("Result");
  resultNode->SetSize({kWidth - 80, kStageHeight});
  popup->result = resultNode->AddComponent<CanvasGroup>(0.0f);
  Node* glow = resultNode->AddChild("ResultGlow");
  glow->SetSize({620, 620});
  glow->SetLocalPosition(kWheelAt);
  // Gold over the dark card turns muddy as it thickens: there the prize sits on the cards' own halo inside a
  // faint gold ring.
  const bool dark = Look::CurrentTheme() == Look::Theme::Dark;
  glow->AddComponent<Image>(Look::Colors().coin.WithAlpha(dark ? 0.08f : 0.18f))->SetShape(ImageShape::Ellipse);
  Node* core = glow->AddChild("Core");
  core->SetSize({420, 420});
  core->AddComponent<Image>(dark ? Look::Colors().panelInset : Look::Colors().coin.WithAlpha(0.3f))
      ->SetShape(ImageShape::Ellipse);
  popup->resultText = Ui::AddLabel(resultNode, "ResultText", context.Text("Text_YouWon"), {0, kStageHeight / 2 - 50},
                                   {760, 96}, 68, Look::Colors().textOnPanel);
  Ui::FitFontToWidth(*popup->resultText, 760, 44);

  // The rim holds the turning wheel and the pins, which stay put while the wheel turns under them.
  Node* rim = stage->AddChild("Rim");
  rim->SetLocalPosition(kWheelAt);
  rim->SetSize({640, 640});
  popup->wheelGroup = rim->AddComponent<CanvasGroup>(0.0f);
  Node* ring = rim->AddChild("Ring");
  ring->SetSize({640, 640});
  ring->AddComponent<Image>(Look::Colors().backdropBottom)->SetShape(ImageShape::Ellipse);
  popup->wheel = rim->AddChild("Wheel");
  popup->wheel->SetSize({2 * WheelWedge::kRadius, 2 * WheelWedge::kRadius});
  // The pins have a holder of their own: it lays out every child it has.
  Node* pinHolder = rim->AddChild("Pins");
  auto* pins = pinHolder->AddComponent<SetWheelPinPosition>();
  for (int k = 0; k < kPins; ++k) {
    Node* pin = pinHolder->AddChild("Pin" + std::to_string(k));
    pin->SetSize({22, 22});
    pin->AddComponent<Image>(Look::Colors().coin)->SetShape(ImageShape::Ellipse);
  }
  pins->radius = 300;
  Node* hub = rim->AddChild("Hub");
  hub->SetSize({110, 110});
  hub->AddComponent<Image>(Look::Colors().coin)->SetShape(ImageShape::Ellipse);
  // The pointer: a small slice, its tip down on the top of the wheel.
  Node* pointer = rim->AddChild("Pointer");
  pointer->SetSize({84, 84});
  pointer->SetLocalPosition({0, WheelWedge::kRadius + 30});
  auto* pointerImage = pointer->AddComponent<Image>(Look::Colors().actionNo);
  pointerImage->SetSprite(context.SlicesSprite("BIG_SLICE_60_RED"));

  popup->confetti = stage->AddChild("Confetti");
  popup->confetti->SetLocalPosition(kWheelAt);
  const Color colours[] = {Look::Colors().coin, Look::Colors().actionPrimary, Look::Colors().actionNo,
                           Look::Colors().actionNeutral};
  for (int i = 0; i < kConfettiPieces; ++i) {
    Node* piece = popup->confetti->AddChild("Piece" + std::to_string(i));
    piece->SetSize({18, 30});
    piece->AddComponent<Image>(colours[i % 4]);
  }
  popup->confetti->SetActive(false);

  // The choice, and before it the line that says a tap lands the wheel.
  popup->choice = holder->AddChild("ChoiceArea");
  popup->choice->SetSize({kWidth - 80, kChoiceHeight});
  column.Add(popup->choice, kChoiceHeight, 24);
  // While it turns: the gift it is choosing, and how to have it at once.
  popup->spinGift = AddPopupPicture(popup->choice, "SpinGift", context.GeneralSprite(Pictures::kGift), {0, 70}, 170)
                        ->GetNode()
                        ->Parent();
  popup->skipHint = Ui::AddLabel(popup->choice, "SpinHint", context.Text("Text_TapToStopWheel"), {0, -100}, {800, 70},
                                 48, Look::Colors().textSecondary);
  Ui::FitFontToWidth(*popup->skipHint, 800, 36);
  Node* collect = Ui::AddPopupButton(popup->choice, "CollectButton", context.Text("Text_Collect"), {0, 87}, {640, 150},
                                     Look::Colors().actionPrimary, nullptr, [popup] { popup->OnClickCollect(); });
  popup->collectButton = collect->AddComponent<CanvasGroup>(0.0f);
  Node* watch =
      Ui::AddPopupButton(popup->choice, "WatchButton", context.Text("Text_WatchToDouble"), {0, -87}, {640, 150},
                         Look::Colors().actionSecondary, context.GeneralSprite(Pictures::kAdvertisement),
                         [popup] { popup->OnClickWatchAds(); });
  popup->watchButton = watch->AddComponent<CanvasGroup>(0.0f);
  // The way out once the wheel has landed (while it turns, a tap anywhere lands it).
  popup->closeButton = AddPopupCloseButton(holder, popup, "DailyGiftCloseButton", {kWidth, 1480});
  popup->closeButton->SetActive(false);
  column.Layout();

  // Over everything while the wheel turns and its prize comes out: a tap anywhere lands it, then brings the
  // choice.
  popup->skipArea = root->AddChild("SpinSkipArea");
  popup->skipArea->Stretch();
  popup->skipArea->AddComponent<Button>()->AddListener([popup] { popup->SkipSpin(); });
  return root;
}

int PopupDailyGiftViewModel::GetIndexOfRewardInPrizeBox(const PrizeBoxModel* box,
                                                        const std::vector<RewardItemModel>& claimed) {
  if (box == nullptr || claimed.empty()) return 0;
  const auto& items = box->data.items;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].type == claimed[0].type && items[i].minQuantity == claimed[0].quantity) return static_cast<int>(i);
  }
  return 0;
}

void PopupDailyGiftViewModel::Init(const PopupData&) {
  GameServices& services = context->services;
  if (!services.account->CanClaimDailyGift()) {
    // Only the home screen's check should open it; anything else must not hand out a second gift today.
    Log::Warning("PopupDailyGift: the daily gift is not available now; closing");
    _claimed = true;
    _open = GetNode()->StartRoutine(CloseAfter(0));
    return;
  }
  rewards = services.flow->ClaimDailyGift();
  // Credited and saved now; the bars count it only when its icon lands, after the wheel has stopped on it.
  _holds = RewardChoice::HoldAtBars(*context, rewards);
  prizeBoxDataModel = services.prizeBoxes->GetBox(services.config->ConfigDataModel().DAILY_GIFT_PRIZEBOX_ID);
  if (prizeBoxDataModel != nullptr) {
    const auto& items = prizeBoxDataModel->data.items;
    for (size_t i = 0; i < items.size() && i < wedgeAngles.size(); ++i)
      wedges.push_back(WheelWedge::Create(*context, wheel, items[i], static_cast<int>(i)));
  }
  _winning = GetIndexOfRewardInPrizeBox(prizeBoxDataModel, rewards);
  if (_winning >= static_cast<int>(wedgeAngles.size())) _winning = 0;

  RewardAdsHandshake::View view;
  view.granted = [this] { DoAddRewardAdsCommodity(); };
  // No second chance at the advertisement; collect still takes the gift home.
  view.afterError = [this] { watchButton->SetInteractable(false); };
  _handshake = &RewardAdsHandshake::Make(GetNode(), *context, AdsPlacement::REWARD_DOUBLE_DAILY_GIFT,
                                         RewardSource::DAILY_GIFT_ADS, std::move(view));
  _handshake->SetRewards(rewards);
  if (!rewards.empty())
    Ui::SetButtonIcon(collectButton->GetNode(),
                      context->GeneralSprite(WordSearch::Utils::GetCommoditySpriteName(rewards.front().type)));

  collectButton->GetNode()->SetActive(false);
  watchButton->GetNode()->SetActive(false);
  // Room for watch only when there is an advertisement to double with (asked again when the choice comes).
  FitChoice(services.ads->IsRewardAdsAvailable(AdsPlacement::REWARD_DOUBLE_DAILY_GIFT, -1));
  wheelGroup->SetAlpha(0);
  Animate::Fade(wheelGroup, 1, 0.3f);
  _open = GetNode()->StartRoutine(OpenSequence());
}

void PopupDailyGiftViewModel::FitChoice(bool withWatch) {
  const float height = withWatch ? kChoiceHeight : 158;
  if (_choiceHeight == height) return;
  _choiceHeight = height;
  choice->SetSize({choice->Size().x, height});
  collectButton->GetNode()->SetLocalPosition({0, withWatch ? 87.0f : 0.0f});
  // Without watch's room only the hint fits while the wheel turns.
  if (!_landed) spinGift->SetActive(withWatch);
  skipHint->GetNode()->SetLocalPosition({0, withWatch ? -100.0f : 0.0f});
  column->SetHeight(choice, height);
  column->Layout();
}

void PopupDailyGiftViewModel::Update(float) {
  if (!_spinStarted || _landed || wheel == nullptr) return;
  const int passed = static_cast<int>(std::floor(wheel->LocalRotation() / 60.0f));
  if (passed <= _ticked) return;
  _ticked = passed;
  context->PlaySound(kTickSound);
}

LevelEndRewardAdsState PopupDailyGiftViewModel::RewardAdsState() const {
  return _handshake ? _handshake->State() : LevelEndRewardAdsState::NO_ADS;
}

Routine PopupDailyGiftViewModel::OpenSequence() {
  co_await Wait(1.0f);
  RotateWheel();
}

void PopupDailyGiftViewModel::RotateWheel() {
  if (_spinStarted) return;
  _spinStarted = true;
  const auto& range = wedgeAngles[static_cast<size_t>(_winning)];
  _targetAngle = context->services.random.RangeFloat(range.first, range.second) + circle;
  // Every turn is shown: the rotation runs the long way round, slowing to a stop.
  _spin = Animate::RotateTo(wheel, _targetAngle, _targetAngle / speed, RotateMode::Absolute)
              .SetEase(Ease::OutCubic)
              .OnComplete([this] { OnSpinEnd(); });
}

void PopupDailyGiftViewModel::SkipSpin() {
  if (_claimed || IsClosing()) return;
  if (!_landed) {
    _open.Stop();
    RotateWheel();
    _spin.Kill(true);
    return;
  }
  // Landed: a second tap brings the prize out and the choice up at once.
  SkipToChoice();
}

void PopupDailyGiftViewModel::SkipToChoice() {
  if (_choiceUp) return;
  _sequence.Stop();
  SpawnIcons();
  RewardChoice::SettleAt(rewardViewModels, _iconsTo);
  wheelGroup->GetNode()->KillTweens();
  wheelGroup->SetAlpha(0);
  ShowResult(0);
  RevealChoice();
}

void PopupDailyGiftViewModel::OnSpinEnd() {
  if (_landed) return;
  _landed = true;
  wheel->SetLocalRotation(_targetAngle);
  skipHint->GetNode()->SetActive(false);
  spinGift->SetActive(false);
  closeButton->SetActive(true);
  // The X takes its own taps now; a tap anywhere else (on the card or the dim) still brings the choice.
  skipArea->SetAsFirstSibling();
  if (Node* card = closeButton->Parent()->FindChild("Card"); card && !card->GetComponent<Button>())
    card->AddComponent<Button>()->AddListener([this] { SkipSpin(); });
  _sequence = GetNode()->StartRoutine(RewardSequence());
}

Routine PopupDailyGiftViewModel::RewardSequence() {
  collectButton->SetAlpha(0);
  watchButton->SetAlpha(0);
  WheelWedge* won = _winning < static_cast<int>(wedges.size()) ? wedges[static_cast<size_t>(_winning)] : nullptr;
  context->PlaySound(AudioDataReference::AudioID::REWARD_BOX_OPEN);
  // With reduced motion the landing is told by the sound and the prize fading in on its glow alone.
  if (!context->ReduceMotion()) {
    if (won) won->PlayLandOnWedgeAnim();
    confetti->SetActive(true);
    for (size_t i = 0; i < confetti->ChildCount(); ++i) {
      Node* piece = confetti->Child(i);
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(confetti->ChildCount());
      piece->SetLocalPosition({0, 0});
      piece->SetLocalRotation(static_cast<float>(i) * 37.0f);
      Animate::MoveLocal(piece, {420 * std::sin(a), 420 * std::cos(a)}, 0.9f).SetEase(Ease::OutCubic);
      Animate::Fade(piece->GetComponent<Image>(), 0, 0.9f).SetDelay(0.4f);
    }
  }
  co_await Wait(0.3f);
  SpawnIcons();
  co_await Wait(1.0f);
  Animate::Fade(wheelGroup, 0, 0.3f);
  ShowResult(0.3f);
  co_await Wait(0.5f);
  RevealChoice();
}

void PopupDailyGiftViewModel::SpawnIcons() {
  if (_iconsOut) return;
  _iconsOut = true;
  WheelWedge* won = _winning < static_cast<int>(wedges.size()) ? wedges[static_cast<size_t>(_winning)] : nullptr;
  const Vector2 from = won && won->commodityImage ? won->commodityImage->GetNode()->LayoutPosition() : Vector2{0, 0};
  // The prize settles in the middle of where the wheel was, on its glow.
  _iconsTo = wheelGroup->GetNode()->LayoutPosition();
  rewardViewModels = RewardChoice::SpawnIcons(*context, GetNode(), rewards, from, _iconsTo);
  // The amount in the card's own text colour, where the icons' default is for the backdrop.
  for (CommodityRewardViewModel* reward : rewardViewModels) {
    if (reward->quantityText) reward->quantityText->SetColor(Look::Colors().textOnPanel);
  }
  RewardChoice::GiveHolds(rewardViewModels, _holds);
}

void PopupDailyGiftViewModel::ShowResult(float seconds) {
  resultText->GetNode()->SetActive(true);
  if (seconds <= 0) {
    result->SetAlpha(1);
    return;
  }
  Animate::Fade(result, 1, seconds);
}

void PopupDailyGiftViewModel::RevealChoice() {
  if (_choiceUp) return;
  _choiceUp = true;
  skipArea->SetActive(false);
  const bool offered =
      RewardChoice::RevealButtons(*context, AdsPlacement::REWARD_DOUBLE_DAILY_GIFT, collectButton, watchButton);
  FitChoice(offered);
  if (offered) Track(false);
}

void PopupDailyGiftViewModel::Track(bool watch) {
  GameServices& services = context->services;
  const RewardSummary first = FirstReward(rewards);
  const int level = services.account->Level() - 1;
  if (watch) {
    services.analytics->TrackShowRewardAdsWatchedForDailyGift(level, first.type, first.quantity);
  } else {
    services.analytics->TrackShowRewardAdsOfferForDailyGift(level, first.type, first.quantity);
  }
}

void PopupDailyGiftViewModel::OnClickCollect() {
  if (_claimed || !_landed || IsClosing()) return;
  _claimed = true;
  context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  RewardChoice::FlyHome(*context, rewardViewModels);
  RewardChoice::FadeOutButtons(collectButton, watchButton);
  GetNode()->StartRoutine(CloseAfter(1.3f));
}

void PopupDailyGiftViewModel::OnCloseButtonPressed() {
  if (_claimed) {
    // Collected or doubled: the icons fly on without the popup.
    Close(false);
    return;
  }
  // The gift is the player's already: closing collects it, the prize brought out first if it was not yet.
  SkipToChoice();
  OnClickCollect();
}

void PopupDailyGiftViewModel::OnClosing() { RewardChoice::KeepFlying(*context, GetNode()); }

void PopupDailyGiftViewModel::OnClickWatchAds() {
  if (isRewardSelected || _claimed || !_landed || IsClosing()) return;
  isRewardSelected = true;
  RewardAdsHandshake::StartWatch(*context, *_handshake, watchButton);
  Track(true);
}

void PopupDailyGiftViewModel::DoAddRewardAdsCommodity() {
  // Credited by the offer. Collected meanwhile: the second helping is still paid, the popup is already closing.
  RewardChoice::FlyDouble(*context, rewardViewModels);
  if (_claimed) return;
  _claimed = true;
  RewardChoice::FadeOutButtons(collectButton, watchButton);
  GetNode()->StartRoutine(CloseAfter(2.8f));
}

Routine PopupDailyGiftViewModel::CloseAfter(float seconds) {
  co_await Wait(seconds);
  if (!IsClosing()) Close(false);
}

}  // namespace wg
