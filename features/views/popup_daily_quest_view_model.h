// The daily-quest popup: what the quest asks, how far the player is and how long is left; a completed quest
// is claimed as it opens, its chest opens and the player collects the items or doubles them with a rewarded
// advertisement.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "core/reward_item_model.h"
#include "engine/scene/routine.h"
#include "ui/popup/base_popup_view_model.h"
#include "ui/reward/reward_ads_handshake.h"
#include "ui/reward/reward_hold.h"

namespace wg {

class CanvasGroup;
class CommodityRewardViewModel;
class Image;
class Label;
class LocalizationManager;
class Node;
class PopupColumn;

class PopupDailyQuestViewModel : public BasePopupViewModel {
 public:
  static constexpr const char* kTemplate = "PopupDailyQuestTemplate";
  static constexpr const char* kClaimAdsContext = CreditRuleOf(RewardSource::DAILY_QUEST_ADS).context;
  static constexpr float kAdsClaimCloseDelay = 2.8f;
  static constexpr float kNormalClaimCloseDelay = 1.3f;
  static std::unique_ptr<Node> BuildTemplate(GameContext& context);

  // "n / m".
  [[nodiscard]] static std::string ProgressText(int current, int required);
  // "Quest ended", or "Ends in …" with the time left until `endTime` (local wall-clock milliseconds).
  [[nodiscard]] static std::string TimeLeftText(const LocalizationManager& texts, int64_t endTime, int64_t now);

  [[nodiscard]] PopupType GetPopupType() const override { return PopupType::POPUP_DAILY_QUEST; }
  void Init(const PopupData& data) override;
  [[nodiscard]] bool CanUseBackButton() const override { return true; }
  // Closing a claim collects it (at once, the chest opened if it had not), so the items are seen flying
  // home; once collected or doubled, or with nothing to claim, it closes at once.
  void OnBackButtonPressed() override;
  void OnClosing() override;
  void Update(float deltaTime) override;

  void OnClickCollect();
  void OnClickWatchAds();

  [[nodiscard]] LevelEndRewardAdsState RewardAdsState() const {
    return _handshake ? _handshake->State() : LevelEndRewardAdsState::NO_ADS;
  }
  // Claimed on this opening; the reward sequence runs.
  [[nodiscard]] bool IsClaiming() const { return _claiming; }

  std::vector<RewardItemModel> rewards;
  std::vector<CommodityRewardViewModel*> rewardViewModels;
  bool isRewardSelected = false;

  Label* questDescText = nullptr;
  Label* questProgressText = nullptr;
  Image* questProgressBar = nullptr;
  Label* questTimeText = nullptr;
  Node* chest = nullptr;
  CanvasGroup* chestGroup = nullptr;
  CanvasGroup* collectButton = nullptr;
  CanvasGroup* watchButton = nullptr;
  Node* closeButton = nullptr;
  Image* blockInput = nullptr;
  Image* questPicture = nullptr;
  Image* questTimeIcon = nullptr;
  Node* barChest = nullptr;    // at the bar's end: what the quest opens
  Node* rewardArea = nullptr;  // a claim's chest and the items out of it
  PopupColumn* column = nullptr;

 private:
  Routine RewardSequence();
  Routine ClosingRoutine(float seconds);
  void OpenChest();
  void RevealChoice();
  void ShowTimeText(const std::string& text);
  // The bar alone, centred: the chest at its end is opened.
  void CentreBar();
  void OnDoubleReward();
  void Track(bool watch);

  RewardedAdOffer* _handshake = nullptr;  // on this node, gone with it
  std::vector<RewardHold> _holds;         // the claimed items kept off the bars until their icons exist
  int64_t _endTime = 0;
  bool _claiming = false;
  bool _claimed = false;  // collected or doubled: the popup is on its way out
  bool _done = false;     // claimed on an earlier opening
  bool _chestOpen = false;
  bool _choiceUp = false;
  RoutineHandle _sequence;
};

}  // namespace wg
