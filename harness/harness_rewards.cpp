// Harness commands of the rewards offered for a rewarded advertisement: watching one with a chosen outcome,
// the energy offer, and collecting the level end's chest. The advertisement is the simulated network's, shown
// and closed as a player would, and the game's own rule (RewardedAdOffer) decides what it pays.
#include <string>

#include "engine/platform/json_limits.h"
#include "harness/command_fields.h"
#include "harness/harness_replies.h"
#include "harness/harness_session.h"
#include "services/ads/simulated_ad_network.h"

namespace wg::harness {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Longer than the slowest reload after failed loads (60 s) and any countdown the settings are likely to hold.
constexpr double kMaxWaitSeconds = 120.0;

enum class WatchOutcome { COMPLETED, CANCELLED, FAILED, LATE };

WatchOutcome ParseOutcome(const Json& command) {
  const std::string name = RequireText(command, "outcome");
  if (name == "completed") return WatchOutcome::COMPLETED;
  if (name == "cancelled") return WatchOutcome::CANCELLED;
  if (name == "failed") return WatchOutcome::FAILED;
  if (name == "late") return WatchOutcome::LATE;
  throw CommandError(R"("outcome": unknown outcome )" + QuotedPrefix(name) + " (completed, cancelled, failed or late)");
}

const char* NothingOffered(AdsPlacement placement) {
  switch (placement) {
    case AdsPlacement::REWARD_DOUBLE_LEVEL_END:
      return "no level-end chest to double: win the level that completes a chapter first";
    case AdsPlacement::REWARD_ENERGY:
      return "no energy offer is open: send energy.offer first";
    case AdsPlacement::REWARD_DOUBLE_DAILY_GIFT:
      return "no daily gift to double: send gift first";
    case AdsPlacement::REWARD_DOUBLE_DAILY_QUEST:
      return "no quest chest or bonus payout to double: send quest.claim, or fill the bonus meter, first";
    case AdsPlacement::REWARD_COIN:
      break;
  }
  return "nothing is offered for this advertisement";
}

// The simulated network's settings for one watch, put back as they were when it is over.
class OutcomeSettings {
 public:
  OutcomeSettings(SimulatedAdNetwork& network, WatchOutcome outcome) : _network(network), _saved(network.Settings()) {
    SimulatedAdSettings& settings = network.Settings();
    settings.showFailureRate = outcome == WatchOutcome::FAILED ? 1.0 : 0.0;
    settings.rewardTiming =
        outcome == WatchOutcome::LATE ? SimulatedRewardTiming::AFTER_CLOSE : SimulatedRewardTiming::BEFORE_CLOSE;
    settings.autoCloseSeconds = -1;  // the harness presses Close itself
    settings.rewardOnBackgroundThread = false;
  }
  ~OutcomeSettings() { _network.Settings() = _saved; }
  OutcomeSettings(const OutcomeSettings&) = delete;
  OutcomeSettings& operator=(const OutcomeSettings&) = delete;

 private:
  SimulatedAdNetwork& _network;
  SimulatedAdSettings _saved;
};

}  // namespace

void HarnessSession::OfferReward(AdsPlacement placement, RewardSource source, std::vector<RewardItemModel> items) {
  _offers[placement] = OfferedReward{source, std::move(items)};
}

bool HarnessSession::StepAds(double maxSeconds, const std::function<bool()>& done) {
  for (double elapsed = 0; elapsed <= maxSeconds; elapsed += kFrameSeconds) {
    if (done()) return true;
    _services->Update(kFrameSeconds);
    if (_adWaitLeft) {
      *_adWaitLeft -= kFrameSeconds;
      if (*_adWaitLeft <= 0) {
        _adWaitLeft.reset();
        if (_watching) _watching->WaitOver();
      }
    }
  }
  return done();
}

void HarnessSession::ReadyRewardedAd() {
  MyAdsManager& ads = *_services->ads;
  // The harness answers no consent panel: the service starts as on a later launch.
  if (ads.FirstInit()) ads.InitAd();
  (void)StepAds(kMaxWaitSeconds, [&ads] { return ads.IsRewardAdsLoaded(); });
}

Json HarnessSession::EnergyOffer() {
  ReadyRewardedAd();
  const ConfigDataModel& config = _services->config->ConfigDataModel();
  // As the window: the offer only when an advertisement can be shown within today's cap.
  if (!_services->ads->IsRewardAdsAvailable(AdsPlacement::REWARD_ENERGY, config.REWARD_ADS_ENERGY_CAP_PER_DAY)) {
    _offers.erase(AdsPlacement::REWARD_ENERGY);
    return {{"offered", false}, {"reward", nullptr}};
  }
  const RewardItemModel reward(CommodityType::ENERGY, config.REWARD_ADS_ENERGY);
  OfferReward(AdsPlacement::REWARD_ENERGY, RewardSource::ENERGY_ADS, {reward});
  return {{"offered", true}, {"reward", RewardsJson({reward})[0]}};
}

Json HarnessSession::LevelEndCollect() {
  auto it = _offers.find(AdsPlacement::REWARD_DOUBLE_LEVEL_END);
  if (it == _offers.end()) throw CommandError(NothingOffered(AdsPlacement::REWARD_DOUBLE_LEVEL_END));
  // The chest was credited when the chapter completed; collecting only takes it home.
  Json reply = {{"rewards", RewardsJson(it->second.items)}};
  _offers.erase(it);
  return reply;
}

Json HarnessSession::AdsWatch(const Json& command) {
  const auto placement = RequireEnum<AdsPlacement>(command, "placement", "placement");
  const WatchOutcome outcome = ParseOutcome(command);
  OfferedReward offered{RewardSource::COIN_ADS, {}};
  if (placement == AdsPlacement::REWARD_COIN) {
    // The boost panel's button offers it at any time, with no availability test.
    const int32_t coins = _services->config->ConfigDataModel().REWARD_ADS_COIN;
    if (coins > 0) offered.items.emplace_back(CommodityType::COIN, coins);
  } else {
    auto it = _offers.find(placement);
    if (it == _offers.end()) throw CommandError(NothingOffered(placement));
    offered = it->second;
  }
  auto* network = dynamic_cast<SimulatedAdNetwork*>(_services->adNetwork.get());
  if (network == nullptr) throw CommandError("the advertising service is not the simulated one");

  ReadyRewardedAd();
  bool paid = false;
  std::string toast;
  RewardedAdOffer::Handlers handlers;
  handlers.granted = [&paid] { paid = true; };
  handlers.adError = [&toast](const std::string& description) { toast = description; };
  handlers.startWait = [this](float seconds) { _adWaitLeft = seconds; };
  handlers.stopWait = [this] { _adWaitLeft.reset(); };
  RewardedAdOffer offer(*_services, placement, offered.source, handlers);
  offer.SetRewards(offered.items);
  offer.Listen(true);
  _watching = &offer;
  _adWaitLeft.reset();
  {
    const OutcomeSettings settings(*network, outcome);
    offer.Watch();
    // Until the advertisement is up (or has failed, which the offer has heard once the network said so).
    const bool shown = StepAds(kMaxWaitSeconds, [&] { return network->ShowingAd().has_value() || !toast.empty(); });
    if (shown && network->ShowingAd()) {
      if (outcome == WatchOutcome::COMPLETED) {
        (void)StepAds(kMaxWaitSeconds,
                      [&] { return offer.State() == LevelEndRewardAdsState::REWARD_CALLBACK_SUCCESS; });
      } else if (outcome == WatchOutcome::LATE) {
        (void)StepAds(kMaxWaitSeconds, [&] { return network->ShowingAd() && network->ShowingAd()->closable; });
      }
      // Cancelled: closed at once, before the countdown ends, and the reward with it.
      network->CloseShowingAd();
    }
    // The wait after a close runs out (or the late reward ends it); a failure has nothing more to come.
    (void)StepAds(RewardedAdOffer::kWaitAfterCloseSeconds + 1, [&] { return paid || !_adWaitLeft; });
  }
  _watching = nullptr;
  _adWaitLeft.reset();
  offer.Listen(false);

  // The window's offers do not come back once watched (the choice is gone), except the energy offer, which
  // stays open until it pays.
  if (placement != AdsPlacement::REWARD_COIN && (paid || placement != AdsPlacement::REWARD_ENERGY))
    _offers.erase(placement);
  Json reply = {{"placement", EnumName(placement)},
                {"outcome", RequireText(command, "outcome")},
                {"paid", paid},
                {"state", EnumName(offer.State())},
                {"context", CreditRuleOf(offered.source).context},
                {"rewards", RewardsJson(paid ? offered.items : std::vector<RewardItemModel>{})},
                {"toast", toast.empty() ? Json(nullptr) : Json(toast)},
                {"inventory", InventoryJson()}};
  return reply;
}

}  // namespace wg::harness
