// The advertising policy: consent, pacing, daily caps and the rewarded-advertisement events.
#include "services/ads/my_ads_manager.h"

#include "core/localization_manager.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"

namespace wg {

// Decides when advertisements may appear, keeping the consent answer, the next interstitial time
// and the daily counts in the key-value store while the adapter loads and shows. Control starts at
// OnSceneLoaded, waits for AnswerConsent when no answer is stored, and reaches InitAd, whose ready
// callback loads the advertisements and shows the banner. After that Update steps the adapter,
// whose reports come back through the OnRewardAds methods and leave as events. Those events carry
// currentRewardAdsPlacement, which ShowRewardAds sets, because the reports themselves name no
// placement.
std::string ShortUtcDateText(int64_t utcMillis) {
  const CalendarTime date = ToCalendar(utcMillis);
  return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + std::to_string(date.year);
}

MyAdsManager::MyAdsManager(KeyValueStore& store, AdNetworkManager& adapter, const Clock& clock,
                           const LocalizationManager* texts)
    : _store(store), _adapter(adapter), _clock(clock), _texts(texts) {
  _adapter.SetListener(this);
}

// The adapter outlives this manager and holds a plain pointer to it, so the pointer is taken back
// here.
MyAdsManager::~MyAdsManager() { _adapter.SetListener(nullptr); }

// --- consent and start-up ---

void MyAdsManager::OnSceneLoaded(const std::string& sceneName) {
  // _firstInit falls only when the service is ready, so a main scene loaded again during the wait
  // passes this test too.
  if (!_firstInit || sceneName != kMainSceneName) return;
  // -1 stands for no answer; accepting stores 0 and cancelling stores 1, so either one ends the
  // asking.
  if (_store.GetIntegerOr(kConsentKey, -1) == -1) {
    _consentPanelShown = true;
    if (GDPR) GDPR->Show();
    return;
  }
  InitAd();
}

void MyAdsManager::OnUserClickAccept() { AnswerConsent(0); }
void MyAdsManager::OnUserClickCancel() { AnswerConsent(1); }

void MyAdsManager::OnUserClickPrivacyPolicy() {
  if (GDPR) GDPR->OpenLink(privacyPolicyUrl);
}

namespace {
// Whole seconds since 1970, rounded down for instants before it too.
int64_t NowSeconds(const Clock& clock) {
  const int64_t utcMillis = clock.UtcMillis();
  // Integer division cuts toward zero, hence the detour for negatives: -1500 ms gives -(2499 /
  // 1000) = -2, where plain division would give -1.
  return utcMillis >= 0 ? utcMillis / 1000 : -((-utcMillis + 999) / 1000);
}
}  // namespace

void MyAdsManager::AnswerConsent(int32_t npa) {
  // Stored before InitAd runs below, because the adapter builds its requests from this same key.
  _store.SetInteger(kConsentKey, npa);
  // The question comes once, on a fresh install: its first minutes go as if an interstitial had just shown,
  // so that a new player's first level end is not met by an advertisement.
  if (!_store.Has(kNextInterstitialKey))
    _store.SetInteger(kNextInterstitialKey, NowSeconds(_clock) + kInterstitialGapSeconds);
  // The question is asked once per installation, so the answer is made durable now.
  if (_store.WriteToStorage() != StoreResult::OK) Log::Error("MyAdsManager: the consent answer could not be written");
  if (_consentPanelShown) {
    _consentPanelShown = false;
    if (GDPR) GDPR->Hide();
  }
  if (_firstInit) InitAd();
}

void MyAdsManager::InitAd() {
  if (_initRequested) return;
  // Set at the request rather than on readiness, so a second call during the wait cannot start the
  // service again.
  _initRequested = true;
  _adapter.StartService([this] {
    _adapter.Init();
    ShowBanner();
    _firstInit = false;
  });
}

// --- banner and interstitial ---

void MyAdsManager::ShowBanner() {
  if (_adapter.IsBannerShowing()) return;
  // The wish is remembered while the service is still starting; Update fulfils it.
  _bannerWaiting = true;
  if (_adapter.IsInited()) {
    _bannerWaiting = false;
    _adapter.ShowBanner();
  }
}

bool MyAdsManager::IsBannerShowing() const { return _adapter.IsBannerShowing(); }

void MyAdsManager::ShowInterstitial() {
  // Kept as a 64-bit count: seconds since 1970 no longer fit 32 bits after January 2038.
  const int64_t nextShow = _store.GetIntegerOr(kNextInterstitialKey, 0);
  const int64_t now = NowSeconds(_clock);
  // Equality still refuses: a show at second 1000 stores 1300, and the next can come at 1301. With
  // nothing stored the time is 0, which lets the first one through.
  if (nextShow >= now) return;
  // The gap starts only after a successful show, so a call that finds nothing loaded costs no
  // waiting time.
  if (!_adapter.ShowInterstitial()) return;
  _store.SetInteger(kNextInterstitialKey, now + kInterstitialGapSeconds);
  OnInterstitialShowing.Invoke();
}

void MyAdsManager::RemoveAllAD() {
  // Without this, a banner still waiting for the service would appear in a later Update, after the
  // removal.
  _bannerWaiting = false;
  _adapter.RemoveAllAD();
}

// --- rewarded ---

bool MyAdsManager::IsRewardAdsLoaded() const { return _adapter.IsRewardAdsLoaded(); }

bool MyAdsManager::IsRewardAdsAvailable(AdsPlacement placement, int32_t maxPerDay) const {
  if (maxPerDay < 0) return IsRewardAdsLoaded();
  // A cap of 3 admits counts 0, 1 and 2; a cap of 0 admits none.
  return IsRewardAdsLoaded() && GetAdsCountByPlacement(placement) < maxPerDay;
}

std::string MyAdsManager::GetAdsCountSavedKey(AdsPlacement placement) {
  return std::string(kCountKeyPrefix) + std::string(EnumToName(placement));
}

std::string MyAdsManager::GetAdsLastWatchedDateKey(AdsPlacement placement) {
  return std::string(kDateKeyPrefix) + std::string(EnumToName(placement));
}

int32_t MyAdsManager::GetAdsCountByPlacement(AdsPlacement placement) const {
  const auto count = _store.GetInteger(GetAdsCountSavedKey(placement));
  const auto date = _store.GetText(GetAdsLastWatchedDateKey(placement));
  // A count saved on another UTC day reads as 0, so the daily reset happens on reading and needs
  // no timer.
  if (!count || !date || *date != ShortUtcDateText(_clock.UtcMillis())) return 0;
  return static_cast<int32_t>(*count);
}

void MyAdsManager::IncreaseAdsWatchedCount(AdsPlacement placement) {
  // The count goes before the date: with the date first, yesterday's 5 would pass for today's and
  // become 6 instead of 1.
  _store.SetInteger(GetAdsCountSavedKey(placement), GetAdsCountByPlacement(placement) + 1);
  _store.SetText(GetAdsLastWatchedDateKey(placement), ShortUtcDateText(_clock.UtcMillis()));
}

void MyAdsManager::ShowRewardAds(AdsPlacement placement) {
  // Set before the show, so that reports about this advertisement carry its placement.
  currentRewardAdsPlacement = placement;
  if (!_adapter.ShowRewardedAds()) {
    OnRewardAdsFailedToShowEvent.Invoke(placement,
                                        _texts ? _texts->GetLocalizedValue("TextAdsNotReady") : "TextAdsNotReady");
    return;
  }
  // Counted once the adapter accepts the show, so closing early still uses up one of the day's
  // views.
  IncreaseAdsWatchedCount(placement);
  OnRewardAdsShowingEvent.Invoke(placement);
}

void MyAdsManager::OnRewardAdsComplete(const std::string& reward) {
  (void)reward;
  OnUserEarnedRewardEvent.Invoke(currentRewardAdsPlacement);
}

void MyAdsManager::OnRewardAdsFailedToShow(const std::string& message) {
  Log::Warning("Rewarded advertisement failed to show: " + message);
  OnRewardAdsFailedToShowEvent.Invoke(currentRewardAdsPlacement, message);
}

void MyAdsManager::OnRewardAdsClosed() { OnRewardAdsClosedEvent.Invoke(currentRewardAdsPlacement); }

void MyAdsManager::OnRewardAdsOpened() { OnRewardAdsOpenedEvent.Invoke(currentRewardAdsPlacement); }

void MyAdsManager::FakeRewardAdsCallback(bool success) { _fake = FakeRewardAd{0, success, false}; }

// --- the frame step ---

void MyAdsManager::Update(double deltaSeconds) {
  // The adapter steps first, so a service that becomes ready in this frame gets its waiting banner
  // in the same frame.
  _adapter.Update(deltaSeconds);
  if (_bannerWaiting && _adapter.IsInited()) {
    _bannerWaiting = false;
    _adapter.ShowBanner();
  }
  if (!_fake) return;
  _fake->elapsed += deltaSeconds;
  if (!_fake->showed && _fake->elapsed >= kFakeStepSeconds) {
    _fake->showed = true;
    OnRewardAdsShowingEvent.Invoke(currentRewardAdsPlacement);
    OnRewardAdsOpenedEvent.Invoke(currentRewardAdsPlacement);
  }
  // Not an else branch: a single frame of 4 s or more raises the showing events and the outcome
  // together.
  if (_fake->showed && _fake->elapsed >= 2 * kFakeStepSeconds) {
    const bool success = _fake->success;
    // Cleared before the events, since a subscriber may start another pretend advertisement that a
    // later reset would wipe out.
    _fake.reset();
    if (success) {
      IncreaseAdsWatchedCount(currentRewardAdsPlacement);
      OnRewardAdsComplete("");
      OnRewardAdsClosed();
    } else {
      OnRewardAdsFailedToShow("Unable to complete");
    }
  }
}

}  // namespace wg
