// The bonus-word popup: the meter's bar, the words found in this level, and when the meter just paid, the
// reward flying in with collect or watch-to-double.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/config_data_model.h"
#include "core/reward_item_model.h"
#include "engine/scene/routine.h"
#include "game/rewarded_ad_offer.h"
#include "ui/popup/base_popup_view_model.h"
#include "ui/reward/reward_hold.h"

namespace wg {

struct GameContext;

class CanvasGroup;
class CommodityRewardViewModel;
class Image;
class Label;
class Node;
class PopupColumn;

class PopupBonusWordViewModel : public BasePopupViewModel {
 public:
  static constexpr const char* kTemplate = "PopupBonusWordTemplate";
  static constexpr float kAdsClaimCloseDelay = 2.8f;
  static constexpr float kNormalClaimCloseDelay = 1.3f;
  static constexpr float kGridWidth = 750;
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);
  [[nodiscard]] PopupType GetPopupType() const override { return PopupType::POPUP_BONUS_WORD; }
  // Data: the BonusWordConfigModel, then true when the meter has just paid.
  void Init(const PopupData& data) override;
  [[nodiscard]] bool CanUseBackButton() const override { return true; }
  // Closing a payout collects it (the chest opened at once if it had not); otherwise it closes at once.
  void OnBackButtonPressed() override;
  void OnClosing() override;

  void OnClickCollect();
  void OnClickWatchAds();

  BonusWordConfigModel bonusWordRewardConfig;
  std::optional<RewardItemModel> bonusWordReward;
  std::vector<CommodityRewardViewModel*> rewardViewModels;
  bool isRewardSelected = false;

  Label* questDescText = nullptr;
  Label* questProgressText = nullptr;
  Image* questProgressBar = nullptr;
  Node* chest = nullptr;
  CanvasGroup* chestGroup = nullptr;
  Node* closeButton = nullptr;
  CanvasGroup* collectButton = nullptr;
  CanvasGroup* watchButton = nullptr;
  Image* blockInput = nullptr;
  Node* wordGrid = nullptr;
  Label* wordsHeading = nullptr;  // over the words of this level
  Label* emptyText = nullptr;     // where they will show, while there are none
  PopupColumn* column = nullptr;

  [[nodiscard]] LevelEndRewardAdsState RewardAdsState() const {
    return _handshake ? _handshake->State() : LevelEndRewardAdsState::NO_ADS;
  }

 private:
  void SetProgress(int count);
  // The chips of this level's words; how many.
  int FillWordGrid();
  void OpenChest();
  void RevealChoice();
  void HideButtons(float watchDelay);
  void OnDoubleReward();
  Routine RewardSequence();
  Routine ClosingRoutine(bool adsClaim);

  RewardedAdOffer* _handshake = nullptr;  // on this node, gone with it
  RewardHold _hold;                       // the payout kept off the coin bar until its icon exists
  RoutineHandle _sequence;
  bool _claimed = false;
  bool _chestOpen = false;
  bool _choiceUp = false;
};

}  // namespace wg
