// The daily gift wheel popup.
#include "features/views/popup_daily_gift_view_model.h"

#include <cmath>
#include <string>

#include "account/prize_box_model.h"
#include "core/localization_manager.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/transform_extension.h"
#include "engine/scene/widgets.h"
#include "features/views/wheel_wedge.h"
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
#include "ui/widgets/text_fit.h"
#include "ui/widgets/ui_builders.h"

namespace wg {
namespace {

constexpr Vector2 kPanelSize{960, 1480};
constexpr Vector2 kWheelAt{0, 110};
constexpr float kButtonFade = 0.5f;
constexpr float kOutFade = 0.3f;
constexpr int kPins = 12;
constexpr int kConfettiPieces = 18;

void FadeIn(CanvasGroup* group, float seconds, float delay) {
  group->SetAlpha(0);
  group->SetInteractable(true);
  group->GetNode()->SetLocalScale(1.0f);
  group->GetNode()->SetActive(true);
  Animate::Fade(group, 1, seconds).SetDelay(delay);
}

}  // namespace

std::unique_ptr<Node> PopupDailyGiftViewModel::BuildTemplate(GameContext& context) {
  auto root = std::make_unique<Node>(kTemplate);
  root->Stretch();
  auto* popup = root->AddComponent<PopupDailyGiftViewModel>();
  popup->context = &context;
  Node* holder = AddPopupCard(root.get(), popup, kPanelSize);
  Label* title =
      Ui::AddLabel(holder, "Title", context.Text("Text_DailyGiftTitle"), {0, 620}, {860, 120}, 76, Look::kTextOnWhite);
  Ui::FitFontToWidth(*title, 860, 44);

  // The rim holds the turning wheel and the pins, which stay put while the wheel turns under them.
  Node* rim = holder->AddChild("Rim");
  rim->SetLocalPosition(kWheelAt);
  rim->SetSize({640, 640});
  popup->wheelGroup = rim->AddComponent<CanvasGroup>(0.0f);
  Node* ring = rim->AddChild("Ring");
  ring->SetSize({640, 640});
  ring->AddComponent<Image>(Look::kBackdropBottom)->SetShape(ImageShape::Ellipse);
  popup->wheel = rim->AddChild("Wheel");
  popup->wheel->SetSize({2 * WheelWedge::kRadius, 2 * WheelWedge::kRadius});
  // The pins have a holder of their own: it lays out every child it has.
  Node* pinHolder = rim->AddChild("Pins");
  auto* pins = pinHolder->AddComponent<SetWheelPinPosition>();
  for (int k = 0; k < kPins; ++k) {
    Node* pin = pinHolder->AddChild("Pin" + std::to_string(k));
    pin->SetSize({22, 22});
    pin->AddComponent<Image>(Look::kCoin)->SetShape(ImageShape::Ellipse);
  }
  pins->radius = 300;
  Node* hub = rim->AddChild("Hub");
  hub->SetSize({110, 110});
  hub->AddComponent<Image>(Look::kCoin)->SetShape(ImageShape::Ellipse);
  // The pointer: a small slice, its tip down on the top of the wheel.
  Node* pointer = rim->AddChild("Pointer");
  pointer->SetSize({84, 84});
  pointer->SetLocalPosition({0, WheelWedge::kRadius + 30});
  auto* pointerImage = pointer->AddComponent<Image>(Look::kActionNo);
  pointerImage->SetSprite(context.SlicesSprite("BIG_SLICE_60_RED"));

  popup->confetti = holder->AddChild("Confetti");
  popup->confetti->SetLocalPosition(kWheelAt);
  const Color colours[] = {Look::kCoin, Look::kActionPrimary, Look::kActionNo, Look::kActionNeutral};
  for (int i = 0; i < kConfettiPieces; ++i) {
    Node* piece = popup->confetti->AddChild("Piece" + std::to_string(i));
    piece->SetSize({18, 30});
    piece->AddComponent<Image>(colours[i % 4]);
  }
  popup->confetti->SetActive(false);

  Node* collect = Ui::AddButton(holder, "CollectButton", context.Text("Text_Collect"), {0, -420}, {600, 150},
                                Look::kActionPrimary, [popup] { popup->OnClickCollect(); });
  popup->collectButton = collect->AddComponent<CanvasGroup>(0.0f);
  Node* watch = Ui::AddButton(holder, "WatchButton", context.Text("Text_WatchToDouble"), {0, -600}, {600, 150},
                              Look::kActionSecondary, [popup] { popup->OnClickWatchAds(); });
  popup->watchButton = watch->AddComponent<CanvasGroup>(0.0f);

  // Over everything while the wheel turns: a tap anywhere lands it.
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

  collectButton->GetNode()->SetActive(false);
  watchButton->GetNode()->SetActive(false);
  wheelGroup->SetAlpha(0);
  Animate::Fade(wheelGroup, 1, 0.3f);
  _open = GetNode()->StartRoutine(OpenSequence());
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
  if (_landed || _claimed) return;
  _open.Stop();
  RotateWheel();
  _spin.Kill(true);
}

void PopupDailyGiftViewModel::OnSpinEnd() {
  if (_landed) return;
  _landed = true;
  wheel->SetLocalRotation(_targetAngle);
  skipArea->SetActive(false);
  GetNode()->StartRoutine(RewardSequence());
}

Routine PopupDailyGiftViewModel::RewardSequence() {
  collectButton->SetAlpha(0);
  watchButton->SetAlpha(0);
  WheelWedge* won = _winning < static_cast<int>(wedges.size()) ? wedges[static_cast<size_t>(_winning)] : nullptr;
  if (won) won->PlayLandOnWedgeAnim();
  context->PlaySound(AudioDataReference::AudioID::REWARD_BOX_OPEN);
  confetti->SetActive(true);
  for (size_t i = 0; i < confetti->ChildCount(); ++i) {
    Node* piece = confetti->Child(i);
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(confetti->ChildCount());
    piece->SetLocalPosition({0, 0});
    piece->SetLocalRotation(static_cast<float>(i) * 37.0f);
    Animate::MoveLocal(piece, {420 * std::sin(a), 420 * std::cos(a)}, 0.9f).SetEase(Ease::OutCubic);
    Animate::Fade(piece->GetComponent<Image>(), 0, 0.9f).SetDelay(0.4f);
  }
  co_await Wait(0.3f);
  const Vector2 from = won && won->commodityImage ? won->commodityImage->GetNode()->LayoutPosition() : Vector2{0, 0};
  for (const RewardItemModel& item : rewards) {
    Node* icon = TransformExtension::InstantiateElement(
        GetNode(), MyTemplateManager::LoadTemplate(CommodityRewardViewModel::kTemplate, *context));
    auto* reward = icon ? icon->GetComponent<CommodityRewardViewModel>() : nullptr;
    if (reward == nullptr) {
      Log::Error("PopupDailyGift: the reward icon's template is missing");
      continue;
    }
    icon->SetLayoutPosition(from);
    reward->Init(item, 1, true, 1, {0, 0});
    // White on the white card would hide the amount.
    if (reward->quantityText) reward->quantityText->SetColor(Look::kTextOnWhite);
    rewardViewModels.push_back(reward);
  }
  RewardChoice::GiveHolds(rewardViewModels, _holds);
  co_await Wait(1.0f);
  Animate::Fade(wheelGroup, 0, 0.3f);
  co_await Wait(0.5f);
  GameServices& services = context->services;
  if (services.ads->IsRewardAdsAvailable(AdsPlacement::REWARD_DOUBLE_DAILY_GIFT, -1)) {
    FadeIn(collectButton, kButtonFade, 3.0f);
    FadeIn(watchButton, kButtonFade, 0);
    Track(false);
  } else {
    FadeIn(collectButton, kButtonFade, 0);
    watchButton->GetNode()->SetActive(false);
  }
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

void PopupDailyGiftViewModel::FadeOutChoice() {
  for (auto [group, delay] : {std::pair{collectButton, 0.0f}, std::pair{watchButton, 0.1f}}) {
    group->SetInteractable(false);
    if (!group->GetNode()->ActiveSelf()) continue;
    Animate::Fade(group, 0, kOutFade).SetDelay(delay);
    Animate::ScaleTo(group->GetNode(), 0.0f, kOutFade).SetDelay(delay);
  }
}

void PopupDailyGiftViewModel::OnClickCollect() {
  if (_claimed || !_landed || IsClosing()) return;
  _claimed = true;
  context->PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  RewardChoice::FlyHome(*context, rewardViewModels);
  FadeOutChoice();
  GetNode()->StartRoutine(CloseAfter(1.3f));
}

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
  FadeOutChoice();
  GetNode()->StartRoutine(CloseAfter(2.8f));
}

Routine PopupDailyGiftViewModel::CloseAfter(float seconds) {
  co_await Wait(seconds);
  if (!IsClosing()) Close(false);
}

}  // namespace wg
