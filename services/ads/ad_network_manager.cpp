// The advertising adapter: load and show, reload after failures, hand reports over to the main loop.
#include "services/ads/ad_network_manager.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace wg {

// Keeps at most one banner, one interstitial and one rewarded advertisement ready for the game to
// show. The last two are loaded by Init, again after a close, and after a growing delay when a
// load fails. Service ready, reward earned and rewarded closed set flags that Update takes up on
// the main loop; other reports are handled where they arrive. Update must therefore run every
// frame, or rewards, retries and the network's own timers stand still. The network and the store
// are held by reference and must outlive the adapter.
AdNetworkManager::AdNetworkManager(AdNetwork& network, KeyValueStore& store) : _network(network), _store(store) {}

// Destroying the rewarded advertisement can still deliver a reward on its way, which calls back
// into this object, so its members must be alive at that point.
AdNetworkManager::~AdNetworkManager() {
  // The advertisements go first, so no report of theirs reaches a half-destroyed adapter.
  _rewarded.reset();
  _interstitial.reset();
  _banner.reset();
}

void AdNetworkManager::StartService(std::function<void()> onReady) {
  // Stored before Initialize, which may complete at once or on another thread. The completion just
  // sets a flag; onReady itself runs from Update.
  _onReady = std::move(onReady);
  _network.Initialize([this] { _serviceReady = true; });
}

AdRequest AdNetworkManager::CreateAdRequest() const {
  AdRequest request;
  request.tagForChildDirectedTreatment = false;
  // Read from the store for each request, with 1 when nothing is stored; a changed value reaches
  // the next load, not an advertisement already loaded.
  request.extras.emplace_back("npa", std::to_string(_store.GetIntegerOr(kConsentKey, 1)));
  return request;
}

// Grows by one step per failure, so the third waits 3 * kReloadStepSeconds, up to
// kMaxReloadSeconds. Widened to 64 bits first, so a high count cannot overflow the product.
double AdNetworkManager::ReloadDelaySeconds(int32_t failedCount) {
  const int64_t seconds = static_cast<int64_t>(std::max(failedCount, 0)) * kReloadStepSeconds;
  return static_cast<double>(std::min<int64_t>(seconds, kMaxReloadSeconds));
}

// --- banner ---

void AdNetworkManager::ShowBanner() {
  _banner.reset();
  AdCallbacks callbacks;
  callbacks.onLoaded = [] { Log::Info("Banner loaded"); };
  callbacks.onFailedToLoad = [](const std::string& message) { Log::Warning("Banner failed to load: " + message); };
  _banner = _network.Create(AdFormat::BANNER, bannerAdsId, std::move(callbacks));
  _banner->Load(CreateAdRequest());
  // Set at once: a banner that fails to load is not asked for again.
  _isBannerShowing = true;
}

// Destroys the banner, so the next ShowBanner creates and loads a new one. Does no harm when there
// is none.
void AdNetworkManager::HideBanner() {
  _banner.reset();
  _isBannerShowing = false;
}

// --- interstitial ---

void AdNetworkManager::Init() {
  LoadInterstitial();
  LoadRewardAds();
}

void AdNetworkManager::LoadInterstitial() {
  // A retry still pending would later throw away the advertisement loaded here; a timer that has
  // run out would fire again every frame.
  _interstitialReloadIn.reset();
  // A destroyed advertisement reports nothing more: nothing may wait for its close.
  _interstitialShowing = false;
  _interstitial.reset();
  AdCallbacks callbacks;
  callbacks.onLoaded = [this] { HandleInterstitialLoaded(); };
  callbacks.onFailedToLoad = [this](const std::string& message) { HandleInterstitialFailedToLoad(message); };
  callbacks.onOpening = [] { Log::Info("Interstitial opening"); };
  callbacks.onClosed = [this] { HandleInterstitialClosed(); };
  callbacks.onFailedToShow = [this](const std::string& message) {
    _interstitialShowing = false;
    Log::Warning("Interstitial failed to show: " + message);
  };
  callbacks.onLeavingApplication = [] { Log::Info("Interstitial left the application"); };
  _interstitial = _network.Create(AdFormat::INTERSTITIAL, interstitialId, std::move(callbacks));
  _interstitial->Load(CreateAdRequest());
}

bool AdNetworkManager::IsInterstitialLoaded() const { return _interstitial && _interstitial->IsLoaded(); }

bool AdNetworkManager::ShowInterstitial() {
  if (!IsInterstitialLoaded()) return false;
  // Set before Show, because a close or failure reported from within that call must be able to
  // clear it.
  _interstitialShowing = true;
  _interstitial->Show();
  return true;
}

void AdNetworkManager::HandleInterstitialLoaded() { interstitlaFailedCount = 0; }

void AdNetworkManager::HandleInterstitialFailedToLoad(const std::string& message) {
  // Counted before the delay is worked out, so the first failure waits one step and not zero.
  ++interstitlaFailedCount;
  _interstitialReloadIn = ReloadDelaySeconds(interstitlaFailedCount);
  Log::Warning("Interstitial failed to load: " + message);
}

void AdNetworkManager::HandleInterstitialClosed() {
  _interstitialShowing = false;
  LoadInterstitial();
}

// --- rewarded ---

void AdNetworkManager::LoadRewardAds() {
  _rewardReloadIn.reset();
  _rewarded.reset();
  AdCallbacks callbacks;
  callbacks.onLoaded = [this] { HandleRewardedLoaded(); };
  callbacks.onFailedToLoad = [this](const std::string& message) { HandleRewardedFailedToLoad(message); };
  callbacks.onOpening = [this] { HandleRewardedOpening(); };
  callbacks.onFailedToShow = [this](const std::string& message) { HandleRewardedFailedToShow(message); };
  callbacks.onUserEarnedReward = [this](const std::string& type, double amount) {
    HandleUserEarnedReward(type, amount);
  };
  callbacks.onClosed = [this] { HandleRewardedClosed(); };
  _rewarded = _network.Create(AdFormat::REWARDED, rewardAdsId, std::move(callbacks));
  _rewarded->Load(CreateAdRequest());
}

bool AdNetworkManager::IsRewardAdsLoaded() const { return _rewarded && _rewarded->IsLoaded(); }

// True means that the show was asked for; a failure can still follow through
// HandleRewardedFailedToShow.
bool AdNetworkManager::ShowRewardedAds() {
  if (!IsRewardAdsLoaded()) return false;
  _rewarded->Show();
  return true;
}

void AdNetworkManager::HandleRewardedLoaded() { rewardFailedCount = 0; }

void AdNetworkManager::HandleRewardedFailedToLoad(const std::string& message) {
  ++rewardFailedCount;
  _rewardReloadIn = ReloadDelaySeconds(rewardFailedCount);
  Log::Warning("Rewarded advertisement failed to load: " + message);
}

void AdNetworkManager::HandleRewardedOpening() {
  Log::Info("Rewarded advertisement opening");
  if (_listener) _listener->OnRewardAdsOpened();
}

void AdNetworkManager::HandleRewardedFailedToShow(const std::string& message) {
  if (_listener) _listener->OnRewardAdsFailedToShow(message);
}

// May run off the main loop or during the advertisement's destruction, so it leaves a flag for
// Update. Type and amount go to the log and are not passed to the listener.
void AdNetworkManager::HandleUserEarnedReward(const std::string& type, double amount) {
  Log::Info("Rewarded advertisement earned " + std::to_string(amount) + " " + type);
  shouldRewardPlayer = true;
}

void AdNetworkManager::HandleRewardedClosed() {
  // Left to Update, because LoadRewardAds destroys the very advertisement that is making this
  // report.
  loadRewardAgain = true;
  // Called at once, while an earned reward waits for Update: the listener can hear of the close
  // before OnRewardAdsComplete.
  if (_listener) _listener->OnRewardAdsClosed();
}

// Leaves the rewarded advertisement and its retry in place. The interstitial's timer has to go
// too, or Update would load a new one.
void AdNetworkManager::RemoveAllAD() {
  _interstitialReloadIn.reset();
  _interstitialShowing = false;
  _interstitial.reset();
  HideBanner();
}

// --- the frame step ---

void AdNetworkManager::Update(double deltaSeconds) {
  // exchange reads and clears in one step, so a report from another thread is neither lost nor
  // acted on twice.
  if (_serviceReady.exchange(false)) {
    isInited = true;
    if (auto ready = std::move(_onReady)) ready();
  }
  // The flag is cleared with or without a listener, so one must be set by now. Runs before the
  // reload, whose destruction of the old advertisement may raise the flag again for the next
  // frame.
  if (shouldRewardPlayer.exchange(false) && _listener) _listener->OnRewardAdsComplete("");
  if (loadRewardAgain.exchange(false)) LoadRewardAds();

  // An unset timer never fires. With 0.02 s left and frames of 0.016 s, the first leaves 0.004 and
  // the second goes below zero and fires.
  const auto tick = [deltaSeconds](std::optional<double>& timer) {
    if (!timer) return false;
    *timer -= deltaSeconds;
    return *timer <= 0;
  };
  if (tick(_interstitialReloadIn)) LoadInterstitial();
  if (tick(_rewardReloadIn)) LoadRewardAds();

  // Runs last, so flags raised here are taken up by the next Update, and a retry timer set here
  // loses nothing to this frame.
  _network.Update(deltaSeconds);
}

}  // namespace wg
