// The rewarded-advertisement handshake on screen.
#include "ui/reward/reward_ads_handshake.h"

#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "game/game_services.h"
#include "ui/game_context.h"
#include "ui/navigator.h"

namespace wg {

// Connects a rewarded-ad offer to the screen. The constructor packs the view's callbacks, the
// error toast, the loading overlay and a delay on this node into handlers, then hands them to the
// offer it owns. The offer drives the screen through those handlers, and a finished delay reports
// back to it. StartWatch raises the overlay that hideLoading later takes down.
RewardAdsHandshake::RewardAdsHandshake(GameContext& context, AdsPlacement placement, RewardSource source, View view) {
  INavigator* navigator = context.navigator;
  const std::string title = context.Text("TexAdsFail");
  RewardedAdOffer::Handlers handlers;
  handlers.granted = std::move(view.granted);
  handlers.adError = [navigator, title, afterError = std::move(view.afterError)](const std::string& description) {
    if (navigator) navigator->ShowToastNotification(NotificationToastType::SHOW_ADS_ERROR, title, description);
    if (afterError) afterError();
  };
  // The context outlives every view it is handed.
  handlers.hideLoading = [&context] { context.ShowLoading(false); };
  // The wait runs in game time on this node, and goes with it.
  handlers.startWait = [this](float seconds) {
    // A new wait replaces a pending one, so two delays never both report to the offer.
    _wait.Kill();
    _wait = Animate::Delay(GetNode(), seconds, [this] { _offer->WaitOver(); });
  };
  handlers.stopWait = [this] { _wait.Kill(); };
  _offer = std::make_unique<RewardedAdOffer>(context.services, placement, source, std::move(handlers));
}

void RewardAdsHandshake::OnDestroy() {
  // Listening ends before the wait is killed, and both happen while the offer still exists.
  _offer->Listen(false);
  _wait.Kill();
}

RewardedAdOffer& RewardAdsHandshake::Make(Node* owner, GameContext& context, AdsPlacement placement,
                                          RewardSource source, View view) {
  return owner->AddComponent<RewardAdsHandshake>(context, placement, source, std::move(view))->Offer();
}

void RewardAdsHandshake::StartWatch(const GameContext& context, RewardedAdOffer& offer, CanvasGroup* watch) {
  context.PlaySound(AudioDataReference::AudioID::BUTTON_CLICK);
  if (watch) watch->SetInteractable(false);
  context.ShowLoading(true);
  offer.Watch();
}

}  // namespace wg
