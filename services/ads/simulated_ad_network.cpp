// The simulated advertising network: each advertisement is a small state machine stepped by game time.
#include "services/ads/simulated_ad_network.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/platform/log.h"

namespace wg {

enum class AdPhase { IDLE, LOADING, LOADED, SHOW_FAILING, OPENING, SHOWING };

struct SimulatedAdNetwork::AdState {
  AdFormat format = AdFormat::BANNER;
  std::string unitId;
  AdCallbacks callbacks;
  AdPhase phase = AdPhase::IDLE;
  double timer = 0;
  bool countdownDone = false;
  std::atomic<bool> destroyed{false};
  std::thread rewardThread;  // joined by whoever lets go of the advertisement first

  void JoinRewardThread() {
    if (rewardThread.joinable()) rewardThread.join();
  }
};

// The handle the service's user holds; destroying it cancels the reports still due.
class SimulatedAdNetwork::Ad : public AdObject {
 public:
  Ad(SimulatedAdNetwork& network, std::shared_ptr<AdState> state) : _network(network), _state(std::move(state)) {}
  // A reward already on its way is delivered before the handle dies: the
  // service has paid it, and the adapter replaces its rewarded advertisement
  // on the frame after a close, which may be before that thread has run.
  ~Ad() override {
    _state->JoinRewardThread();
    _state->destroyed = true;
  }
  void Load(const AdRequest& request) override { _network.Load(*_state, request); }
  [[nodiscard]] bool IsLoaded() const override { return _state->phase == AdPhase::LOADED; }
  void Show() override { _network.Show(*_state); }

 private:
  // The network outlives its advertisements: the adapter that owns both destroys the advertisements first.
  SimulatedAdNetwork& _network;
  std::shared_ptr<AdState> _state;
};

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings) : _settings(settings) {
  _settings.Clamp();
  if (_settings.seed != 0) _random.Seed(_settings.seed);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  for (auto& ad : _ads) {
    ad->JoinRewardThread();
    ad->destroyed = true;
  }
}

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
  _onInitialized = std::move(onComplete);
  _initLeft = _settings.initSeconds;
}

std::unique_ptr<AdObject> SimulatedAdNetwork::Create(AdFormat format, const std::string& unitId,
                                                     AdCallbacks callbacks) {
  auto state = std::make_shared<AdState>();
  state->format = format;
  state->unitId = unitId;
  state->callbacks = std::move(callbacks);
  _ads.push_back(state);
  return std::make_unique<Ad>(*this, std::move(state));
}

void SimulatedAdNetwork::Record(AdFormat format, std::string what) {
  Log::Info("[SimulatedAds] " + std::string(EnumToName(format)) + " " + what);
  _history.push_back({_now, format, std::move(what)});
}

bool SimulatedAdNetwork::Draw(double chance) {
  if (chance >= 1.0) return true;
  if (chance <= 0.0) return false;
  return _random.NextDouble() < chance;
}

void SimulatedAdNetwork::Load(AdState& ad, const AdRequest& request) {
  if (ad.phase == AdPhase::OPENING || ad.phase == AdPhase::SHOWING) {
    Record(ad.format, "load refused while showing");
    return;
  }
  auto last = std::find_if(_lastRequests.begin(), _lastRequests.end(),
                           [&](const auto& entry) { return entry.first == ad.format; });
  if (last == _lastRequests.end()) {
    _lastRequests.emplace_back(ad.format, request);
  } else {
    last->second = request;
  }
  ad.phase = AdPhase::LOADING;
  ad.timer = _settings.loadSeconds;
  Record(ad.format, "load");
}

void SimulatedAdNetwork::Show(AdState& ad) {
  if (ad.format == AdFormat::BANNER) return;
  Record(ad.format, "show");
  const bool another = std::any_of(_ads.begin(), _ads.end(), [&](const auto& other) {
    return other.get() != &ad && !other->destroyed &&
           (other->phase == AdPhase::OPENING || other->phase == AdPhase::SHOWING);
  });
  if (ad.phase != AdPhase::LOADED || another || !Draw(1.0 - _settings.showFailureRate)) {
    ad.phase = AdPhase::SHOW_FAILING;
    return;
  }
  ad.phase = AdPhase::OPENING;
  ad.timer = _settings.openSeconds;
  ad.countdownDone = false;
}

void SimulatedAdNetwork::Update(double deltaSeconds) {
  deltaSeconds = std::max(0.0, deltaSeconds);
  if (_initLeft) {
    *_initLeft -= deltaSeconds;
    if (*_initLeft <= 0) {
      _initLeft.reset();
      _initialized = true;
      Log::Info("[SimulatedAds] initialised");
      if (auto done = std::move(_onInitialized)) done();
    }
  }
  // Reports may create or destroy advertisements, so step a copy of the list.
  const std::vector<std::shared_ptr<AdState>> ads = _ads;
  for (const auto& ad : ads) {
    if (!ad->destroyed) Step(*ad, deltaSeconds);
  }
  std::erase_if(_ads, [](const auto& ad) {
    if (!ad->destroyed) return false;
    ad->JoinRewardThread();
    return true;
  });
  // Everything done during a frame is stamped with the frame's start.
  _now += deltaSeconds;
}

void SimulatedAdNetwork::Step(AdState& ad, double deltaSeconds) {
  switch (ad.phase) {
    case AdPhase::IDLE:
    case AdPhase::LOADED:
      return;
    case AdPhase::LOADING:
      ad.timer -= deltaSeconds;
      if (ad.timer > 0) return;
      if (Draw(_settings.fillRate)) {
        ad.phase = AdPhase::LOADED;
        Record(ad.format, "loaded");
        if (ad.callbacks.onLoaded) ad.callbacks.onLoaded();
      } else {
        ad.phase = AdPhase::IDLE;
        Record(ad.format, "failed to load");
        if (ad.callbacks.onFailedToLoad) ad.callbacks.onFailedToLoad("No fill");
      }
      return;
    case AdPhase::SHOW_FAILING:
      ad.phase = AdPhase::IDLE;
      Record(ad.format, "failed to show");
      if (ad.callbacks.onFailedToShow) ad.callbacks.onFailedToShow("The advertisement could not be shown");
      return;
    case AdPhase::OPENING:
      // A negative wait is a service that took the show and never answers again.
      if (_settings.openSeconds < 0) return;
      ad.timer -= deltaSeconds;
      if (ad.timer > 0) return;
      ad.phase = AdPhase::SHOWING;
      ad.timer = _settings.showSeconds;
      Record(ad.format, "opening");
      if (ad.callbacks.onOpening) ad.callbacks.onOpening();
      return;
    case AdPhase::SHOWING:
      ad.timer -= deltaSeconds;
      if (ad.timer > 0) return;
      if (!ad.countdownDone) {
        ad.countdownDone = true;
        if (ad.format == AdFormat::REWARDED && _settings.rewardTiming == SimulatedRewardTiming::BEFORE_CLOSE) Pay(ad);
        if (_settings.autoCloseSeconds < 0) return;
        ad.timer += _settings.autoCloseSeconds;
        if (ad.timer > 0) return;
      }
      if (_settings.autoCloseSeconds >= 0 && !ad.destroyed) Close(ad);
      return;
  }
}

void SimulatedAdNetwork::Close(AdState& ad) {
  ad.phase = AdPhase::IDLE;
  Record(ad.format, "closed");
  if (ad.callbacks.onClosed) ad.callbacks.onClosed();
  if (ad.format == AdFormat::REWARDED && ad.countdownDone && !ad.destroyed &&
      _settings.rewardTiming == SimulatedRewardTiming::AFTER_CLOSE) {
    Pay(ad);
  }
}

void SimulatedAdNetwork::Pay(AdState& ad) {
  Record(ad.format, _settings.rewardOnBackgroundThread ? "reward (background thread)" : "reward");
  if (!ad.callbacks.onUserEarnedReward) return;
#ifdef __EMSCRIPTEN__
  constexpr bool kThreads = false;  // one thread in the browser: the reward comes inside the frame there
#else
  constexpr bool kThreads = true;
#endif
  if (!_settings.rewardOnBackgroundThread || !kThreads) {
    ad.callbacks.onUserEarnedReward("reward", 1);
    return;
  }
  ad.JoinRewardThread();
  ad.rewardThread = std::thread([&ad] {
    if (!ad.destroyed) ad.callbacks.onUserEarnedReward("reward", 1);
  });
}

std::optional<SimulatedAdView> SimulatedAdNetwork::ShowingAd() const {
  for (const auto& ad : _ads) {
    // Not on screen before it opened: a panel with a Close that closes nothing would hold the game.
    if (ad->destroyed || ad->phase != AdPhase::SHOWING) continue;
    SimulatedAdView view;
    view.format = ad->format;
    view.unitId = ad->unitId;
    view.secondsLeft = ad->countdownDone ? 0.0 : ad->timer;
    view.closable = ad->countdownDone;
    return view;
  }
  return std::nullopt;
}

void SimulatedAdNetwork::CloseShowingAd() {
  for (const auto& ad : _ads) {
    if (!ad->destroyed && ad->phase == AdPhase::SHOWING) {
      const std::shared_ptr<AdState> keep = ad;  // the close report may destroy the handle
      Close(*keep);
      return;
    }
  }
}

bool SimulatedAdNetwork::IsBannerShown() const {
  return std::any_of(_ads.begin(), _ads.end(), [](const auto& ad) {
    return !ad->destroyed && ad->format == AdFormat::BANNER && ad->phase == AdPhase::LOADED;
  });
}

const AdRequest* SimulatedAdNetwork::LastRequest(AdFormat format) const {
  for (const auto& [f, request] : _lastRequests) {
    if (f == format) return &request;
  }
  return nullptr;
}

}  // namespace wg
