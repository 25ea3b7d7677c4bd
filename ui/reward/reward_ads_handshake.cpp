// The rewarded-advertisement handshake.
#include "ui/reward/reward_ads_handshake.h"

#include "engine/scene/node.h"
#include "services/ads/my_ads_manager.h"

namespace wg {

RewardAdsHandshake::RewardAdsHandshake(MyAdsManager& ads, Node* owner, AdsPlacement placement, std::string cancelText,
                                       Handlers handlers)
    : _ads(ads),
      _owner(owner),
      _placement(placement),
      _cancelText(std::move(cancelText)),
      _handlers(std::move(handlers)) {}

RewardAdsHandshake::~RewardAdsHandshake() {
  _subscriptions.Clear();
  _wait.Kill();
}

void RewardAdsHandshake::Listen(bool on) {
  _subscriptions.Clear();
  if (!on) return;
  _subscriptions.Add(_ads.OnRewardAdsShowingEvent.Subscribe([this](AdsPlacement p) { OnShowing(p); }));
  _subscriptions.Add(_ads.OnUserEarnedRewardEvent.Subscribe([this](AdsPlacement p) { OnUserEarnedReward(p); }));
  _subscriptions.Add(_ads.OnRewardAdsClosedEvent.Subscribe([this](AdsPlacement p) { OnClosed(p); }));
  _subscriptions.Add(_ads.OnRewardAdsFailedToShowEvent.Subscribe(
      [this](AdsPlacement p, const std::string& message) { OnFailedToShow(p, message); }));
}

void RewardAdsHandshake::OnShowing(AdsPlacement placement) {
  if (placement != _placement || Granted()) return;
  // Another advertisement after a cancelled one: the old wait must not call this one cancelled.
  _wait.Kill();
  _state = LevelEndRewardAdsState::SHOWING_ADS;
}

void RewardAdsHandshake::OnUserEarnedReward(AdsPlacement placement) {
  if (placement != _placement || Granted()) return;
  // A reward after the close (even after the wait gave up and said so) is still paid: the player watched it.
  if (_state == LevelEndRewardAdsState::CLOSED_ADS) {
    Grant();
    return;
  }
  _state = LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS;
}

void RewardAdsHandshake::OnClosed(AdsPlacement placement) {
  if (placement != _placement || Granted()) return;
  if (_state == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS) {
    Grant();
    return;
  }
  _state = LevelEndRewardAdsState::CLOSED_ADS;
  _wait.Kill();
  _wait = Animate::Delay(_owner, kWaitAfterCloseSeconds, [this] {
    if (_state == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS) {
      Grant();
      return;
    }
    if (_handlers.adError) _handlers.adError(_cancelText);
    if (_handlers.hideLoading) _handlers.hideLoading();
  });
}

void RewardAdsHandshake::OnFailedToShow(AdsPlacement placement, const std::string& message) {
  // Whatever asked for it, a failure to show takes the overlay away.
  if (_handlers.hideLoading) _handlers.hideLoading();
  if (placement != _placement || Granted()) return;
  // Only the advertisement that failed is forgotten: a closed one may still report its reward.
  if (_state == LevelEndRewardAdsState::SHOWING_ADS) _state = LevelEndRewardAdsState::NO_ADS;
  if (_handlers.adError) _handlers.adError(message);
}

void RewardAdsHandshake::Grant() {
  _wait.Kill();
  if (Granted()) return;
  _state = LevelEndRewardAdsState::REWARD_ADDED;
  if (_handlers.hideLoading) _handlers.hideLoading();
  if (_handlers.grant) _handlers.grant();
}

}  // namespace wg
