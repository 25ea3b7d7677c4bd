// The rewarded-advertisement handshake every reward offer shares: it follows the advertising events of its
// placement and grants exactly once, whatever order the reward and the close come in.
#pragma once

#include <functional>
#include <string>

#include "core/game_types.h"
#include "engine/platform/event.h"
#include "engine/scene/tween.h"

namespace wg {

class MyAdsManager;
class Node;

class RewardAdsHandshake {
 public:
  static constexpr float kWaitAfterCloseSeconds = 3.0f;

  struct Handlers {
    std::function<void()> grant;                                  // once, on the first grant
    std::function<void(const std::string& description)> adError;  // a SHOW_ADS_ERROR toast
    std::function<void()> hideLoading;                            // the loading overlay goes
  };
  // `ads` raises the events followed (it must outlive this); `owner` runs the wait after a close (game time);
  // `cancelText` is the description of a close without reward.
  RewardAdsHandshake(MyAdsManager& ads, Node* owner, AdsPlacement placement, std::string cancelText, Handlers handlers);
  ~RewardAdsHandshake();
  RewardAdsHandshake(const RewardAdsHandshake&) = delete;
  RewardAdsHandshake& operator=(const RewardAdsHandshake&) = delete;

  // Follows the advertising events while on (the offer is enabled).
  void Listen(bool on);
  [[nodiscard]] LevelEndRewardAdsState State() const { return _state; }
  [[nodiscard]] bool Granted() const { return _state == LevelEndRewardAdsState::REWARD_ADDED; }

  void OnShowing(AdsPlacement placement);
  void OnUserEarnedReward(AdsPlacement placement);
  void OnClosed(AdsPlacement placement);
  void OnFailedToShow(AdsPlacement placement, const std::string& message);

 private:
  void Grant();

  MyAdsManager& _ads;
  Node* _owner;
  AdsPlacement _placement;
  std::string _cancelText;
  Handlers _handlers;
  LevelEndRewardAdsState _state = LevelEndRewardAdsState::NO_ADS;
  TweenHandle _wait;
  SubscriptionSet _subscriptions;
};

}  // namespace wg
