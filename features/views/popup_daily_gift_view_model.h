// The daily gift wheel: the gift is claimed as the popup opens, then shown as a wheel that spins onto it, the
// icon flies out, and the player collects it or doubles it with a rewarded advertisement.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/game_types.h"
#include "core/reward_item_model.h"
#include "engine/platform/vector.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "ui/audio/audio_data_reference.h"
#include "ui/popup/base_popup_view_model.h"
#include "ui/reward/reward_hold.h"

namespace wg {

class CanvasGroup;
class CommodityRewardViewModel;
class Label;
class Node;
class PopupColumn;
class PrizeBoxModel;
class RewardedAdOffer;
class WheelWedge;

class PopupDailyGiftViewModel : public BasePopupViewModel {
 public:
  static constexpr const char* kTemplate = "PopupDailyGiftTemplate";
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  [[nodiscard]] PopupType GetPopupType() const override { return PopupType::POPUP_DAILY_GIFT; }
  // Claims the gift (credited and saved at once), builds the wheel and starts the spin by itself.
  void Init(const PopupData& data) override;
  // The gift is already the player's; the back key would only cut the show short.
  [[nodiscard]] bool CanUseBackButton() const override { return false; }
  // Its X, there once the wheel has landed, collects (the prize brought out at once if it was not yet); once
  // collected or doubled it closes at once, the icons flying on.
  void OnCloseButtonPressed() override;
  void OnClosing() override;
  // A tick each time a wedge border passes the pointer while the wheel turns.
  void Update(float deltaTime) override;
  static constexpr AudioDataReference::AudioID kTickSound = AudioDataReference::AudioID::TILE_CONNECT_1;

  void OnClickCollect();
  void OnClickWatchAds();
  // A tap while the wheel turns (or before it starts) lands it on its stop at once; a tap after that, while the
  // prize comes out, brings the choice at once. What was paid stays as it was.
  void SkipSpin();
  [[nodiscard]] bool IsChoiceUp() const { return _choiceUp; }

  // The first entry of the box of the claimed type and quantity; 0 when none matches or nothing was claimed.
  static int GetIndexOfRewardInPrizeBox(const PrizeBoxModel* box, const std::vector<RewardItemModel>& claimed);

  [[nodiscard]] bool IsSpinning() const { return _spin.IsActive(); }
  [[nodiscard]] bool HasLanded() const { return _landed; }
  [[nodiscard]] float TargetAngle() const { return _targetAngle; }
  [[nodiscard]] int WinningWedge() const { return _winning; }
  [[nodiscard]] LevelEndRewardAdsState RewardAdsState() const;

  float speed = 200;
  float circle = 1080;
  std::array<std::pair<float, float>, 6> wedgeAngles{
      {{5, 55}, {65, 115}, {125, 175}, {185, 235}, {245, 295}, {305, 355}}};
  std::vector<RewardItemModel> rewards;
  std::vector<WheelWedge*> wedges;
  const PrizeBoxModel* prizeBoxDataModel = nullptr;
  bool isRewardSelected = false;
  std::vector<CommodityRewardViewModel*> rewardViewModels;

  Node* wheel = nullptr;
  CanvasGroup* wheelGroup = nullptr;
  CanvasGroup* collectButton = nullptr;
  CanvasGroup* watchButton = nullptr;
  Node* confetti = nullptr;
  Node* skipArea = nullptr;
  Node* closeButton = nullptr;
  Node* choice = nullptr;         // the buttons, and before them the skip hint
  Label* skipHint = nullptr;      // "tap to stop the wheel"
  Node* spinGift = nullptr;       // the gift over the hint while it turns
  CanvasGroup* result = nullptr;  // the glow and the words under the wheel, seen once it fades
  Label* resultText = nullptr;
  PopupColumn* column = nullptr;

 private:
  Routine OpenSequence();
  Routine RewardSequence();
  Routine CloseAfter(float seconds);
  void RotateWheel();
  void OnSpinEnd();
  void SpawnIcons();
  void ShowResult(float seconds);
  void RevealChoice();
  void SkipToChoice();
  void FitChoice(bool withWatch);
  void DoAddRewardAdsCommodity();
  void Track(bool watch);
  int _ticked = 0;  // wedge borders passed so far

  RewardedAdOffer* _handshake = nullptr;  // on this node, gone with it
  std::vector<RewardHold> _holds;         // the gift kept off the bars until its icon exists
  RoutineHandle _open;
  RoutineHandle _sequence;
  TweenHandle _spin;
  Vector2 _iconsTo{0, 0};
  float _choiceHeight = 0;
  bool _iconsOut = false;
  bool _choiceUp = false;
  float _targetAngle = 0;
  int _winning = 0;
  bool _spinStarted = false;
  bool _landed = false;
  bool _claimed = false;  // collected or doubled: the popup is on its way out
};

}  // namespace wg
