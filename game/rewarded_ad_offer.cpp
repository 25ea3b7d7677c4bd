// The rewarded-advertisement rule.
#include "game/rewarded_ad_offer.h"

#include "game/game_flow.h"
#include "game/game_services.h"
#include "services/ads/my_ads_manager.h"

namespace wg {

// Pays a reward for a watched advertisement, whichever of the "earned" and "closed" events comes
// first. Listen subscribes to the ads manager, Watch asks for the advertisement, and the events
// then move _state until Grant credits the reward. When the close comes first, a wait run by the
// owner's handlers leaves time for a late reward, and WaitOver reports a cancellation if none
// came.
RewardedAdOffer::RewardedAdOffer(MyAdsManager& ads, GameFlow& flow, AdsPlacement placement, RewardSource source,
                                 std::string cancelText, Handlers handlers)
    : _ads(ads),
      _flow(flow),
      _placement(placement),
      _source(source),
      _cancelText(std::move(cancelText)),
      _handlers(std::move(handlers)) {}

RewardedAdOffer::RewardedAdOffer(GameServices& services, AdsPlacement placement, RewardSource source, Handlers handlers)
    : RewardedAdOffer(*services.ads, *services.flow, placement, source,
                      services.localization->GetLocalizedValue("TexAdsCancel"), std::move(handlers)) {}

// The subscriptions capture this, so they must not outlive it. StopWait may still call the
// stopWait handler, which therefore has to be usable at this point.
RewardedAdOffer::~RewardedAdOffer() {
  _subscriptions.Clear();
  StopWait();
}

void RewardedAdOffer::Listen(bool on) {
  // Clearing first keeps a repeated Listen(true) from subscribing twice and handling each event
  // double.
  _subscriptions.Clear();
  if (!on) return;
  _subscriptions.Add(_ads.OnRewardAdsShowingEvent.Subscribe([this](AdsPlacement p) { OnShowing(p); }));
  _subscriptions.Add(_ads.OnUserEarnedRewardEvent.Subscribe([this](AdsPlacement p) { OnUserEarnedReward(p); }));
  _subscriptions.Add(_ads.OnRewardAdsClosedEvent.Subscribe([this](AdsPlacement p) { OnClosed(p); }));
  _subscriptions.Add(_ads.OnRewardAdsFailedToShowEvent.Subscribe(
      [this](AdsPlacement p, const std::string& message) { OnFailedToShow(p, message); }));
}

void RewardedAdOffer::Watch() { _ads.ShowRewardAds(_placement); }

// Forgetting the earlier outcome lets the same offer pay again.
void RewardedAdOffer::Restart() {
  StopWait();
  _state = LevelEndRewardAdsState::NO_ADS;
}

void RewardedAdOffer::OnShowing(AdsPlacement placement) {
  if (placement != _placement || Granted()) return;
  // Another advertisement after a cancelled one: the old wait must not call this one cancelled.
  StopWait();
  _state = LevelEndRewardAdsState::SHOWING_ADS;
}

void RewardedAdOffer::OnUserEarnedReward(AdsPlacement placement) {
  if (placement != _placement || Granted()) return;
  // A reward after the close (even after the wait gave up and said so) is still paid: the player watched it.
  if (_state == LevelEndRewardAdsState::CLOSED_ADS) {
    Grant();
    return;
  }
  // Not paid yet: the credit waits for the close, so the granted handler does not run while the
  // advertisement is still up.
  _state = LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS;
}

void RewardedAdOffer::OnClosed(AdsPlacement placement) {
  if (placement != _placement || Granted()) return;
  if (_state == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS) {
    Grant();
    return;
  }
  _state = LevelEndRewardAdsState::CLOSED_ADS;
  StopWait();
  // Set before the handler is called, so WaitOver is accepted even if the handler calls it at
  // once. The owner must call WaitOver when the time is up.
  _waiting = true;
  if (_handlers.startWait) _handlers.startWait(kWaitAfterCloseSeconds);
}

void RewardedAdOffer::WaitOver() {
  // A timer that fires after StopWait finds no wait and does nothing.
  if (!_waiting) return;
  _waiting = false;
  if (_state == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS) {
    Grant();
    return;
  }
  // The state stays CLOSED_ADS, which is what lets a later reward still be paid.
  if (_handlers.adError) _handlers.adError(_cancelText);
  if (_handlers.hideLoading) _handlers.hideLoading();
}

void RewardedAdOffer::OnFailedToShow(AdsPlacement placement, const std::string& message) {
  // Whatever asked for it, a failure to show takes the overlay away.
  if (_handlers.hideLoading) _handlers.hideLoading();
  if (placement != _placement || Granted()) return;
  // Only the advertisement that failed is forgotten: a closed one may still report its reward.
  if (_state == LevelEndRewardAdsState::SHOWING_ADS) _state = LevelEndRewardAdsState::NO_ADS;
  if (_handlers.adError) _handlers.adError(message);
}

void RewardedAdOffer::Grant() {
  StopWait();
  if (Granted()) return;
  // Set before the credit and the handlers run, so an event raised from inside them cannot pay a
  // second time.
  _state = LevelEndRewardAdsState::REWARD_ADDED;
  (void)_flow.CreditReward(_source, _rewards);
  if (_handlers.hideLoading) _handlers.hideLoading();
  if (_handlers.granted) _handlers.granted();
}

void RewardedAdOffer::StopWait() {
  // The stopWait handler is called only for a wait that is running, so callers may use this
  // freely.
  if (!_waiting) return;
  _waiting = false;
  if (_handlers.stopWait) _handlers.stopWait();
}

}  // namespace wg
