// The rule of a rewarded advertisement offered for a reward: which reports pay, and the pay itself. A
// completed advertisement pays once, whatever order its reward and its close come in; a reward that comes
// after the close, within the wait for it, pays once too; a cancelled or failed one pays nothing. The window's
// offers and the harness both follow their advertisements through this class.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "account/reward_credit.h"
#include "core/game_types.h"
#include "core/reward_item_model.h"
#include "engine/platform/event.h"

namespace wg {

class GameFlow;
class GameServices;
class MyAdsManager;

class RewardedAdOffer {
 public:
  // How long a close without a reward waits for a late one before it is called a cancel.
  static constexpr float kWaitAfterCloseSeconds = 3.0f;

  struct Handlers {
    std::function<void()> granted;                                // once, after the credit
    std::function<void(const std::string& description)> adError;  // a failure to show, or a cancel
    std::function<void()> hideLoading;                            // the loading overlay goes
    // The front end's clock for the wait after a close: `start` calls WaitOver after the seconds unless
    // `stop` comes first. The window waits in game time on the offer's node; the harness steps its own.
    std::function<void(float seconds)> startWait;
    std::function<void()> stopWait;
  };

  // `ads` raises the events followed and `flow` pays; both must outlive the offer. `cancelText` describes a
  // close without reward.
  RewardedAdOffer(MyAdsManager& ads, GameFlow& flow, AdsPlacement placement, RewardSource source,
                  std::string cancelText, Handlers handlers);
  // The same over the game's services, with the game's own cancel text.
  RewardedAdOffer(GameServices& services, AdsPlacement placement, RewardSource source, Handlers handlers);
  ~RewardedAdOffer();
  RewardedAdOffer(const RewardedAdOffer&) = delete;
  RewardedAdOffer& operator=(const RewardedAdOffer&) = delete;

  // What a grant credits (a doubling credits the same items a second time).
  void SetRewards(std::vector<RewardItemModel> items) { _rewards = std::move(items); }
  [[nodiscard]] const std::vector<RewardItemModel>& Rewards() const { return _rewards; }
  // Follows the advertising events while on.
  void Listen(bool on);
  // Asks for the advertisement of this placement.
  void Watch();
  // Forgets the last advertisement, paid or not, for a new one (an offer that may pay more than once).
  void Restart();

  [[nodiscard]] AdsPlacement Placement() const { return _placement; }
  [[nodiscard]] RewardSource Source() const { return _source; }
  [[nodiscard]] LevelEndRewardAdsState State() const { return _state; }
  [[nodiscard]] bool Granted() const { return _state == LevelEndRewardAdsState::REWARD_ADDED; }

  void OnShowing(AdsPlacement placement);
  void OnUserEarnedReward(AdsPlacement placement);
  void OnClosed(AdsPlacement placement);
  void OnFailedToShow(AdsPlacement placement, const std::string& message);
  // The wait after a close has run out.
  void WaitOver();

 private:
  void Grant();
  void StopWait();

  MyAdsManager& _ads;
  GameFlow& _flow;
  AdsPlacement _placement;
  RewardSource _source;
  std::string _cancelText;
  Handlers _handlers;
  std::vector<RewardItemModel> _rewards;
  LevelEndRewardAdsState _state = LevelEndRewardAdsState::NO_ADS;
  bool _waiting = false;
  SubscriptionSet _subscriptions;
};

}  // namespace wg
