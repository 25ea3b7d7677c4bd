// The rewarded-advertisement handshake of every offer on screen: the game's rule (game/rewarded_ad_offer.h)
// kept on the offer's node, listening while the node is active and gone with it, its wait after a close in
// game time, its failures and cancels told as SHOW_ADS_ERROR toasts, and the loading overlay taken away.
#pragma once

#include <functional>
#include <memory>

#include "account/reward_credit.h"
#include "core/game_types.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "game/rewarded_ad_offer.h"

namespace wg {

class CanvasGroup;
class Node;
struct GameContext;

class RewardAdsHandshake : public Component {
 public:
  // What the offer's view does; only `granted` is needed. The context's loading overlay covers the wait.
  struct View {
    std::function<void()> granted;     // the reward is credited and saved: show it
    std::function<void()> afterError;  // after the toast of a failure to show or a cancel
  };

  // The handshake of `placement`, paying `source` (its items set on the offer), on `owner`.
  static RewardedAdOffer& Make(Node* owner, GameContext& context, AdsPlacement placement, RewardSource source,
                               View view);
  // The watch button's press: the click, the button off (when given), the loading overlay up and the
  // advertisement asked for.
  static void StartWatch(const GameContext& context, RewardedAdOffer& offer, CanvasGroup* watch);

  RewardAdsHandshake(GameContext& context, AdsPlacement placement, RewardSource source, View view);
  void OnEnable() override { _offer->Listen(true); }
  void OnDisable() override { _offer->Listen(false); }
  void OnDestroy() override;
  [[nodiscard]] RewardedAdOffer& Offer() const { return *_offer; }

 private:
  TweenHandle _wait;  // before the offer: the offer's end stops it
  std::unique_ptr<RewardedAdOffer> _offer;
};

}  // namespace wg
