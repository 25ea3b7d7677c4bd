// The audio manager.
#include "ui/audio/audio_manager.h"

#include "account/account_manager.h"
#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "services/ads/my_ads_manager.h"
#include "ui/assets/asset_bundle_service.h"

namespace wg {

// Plays sounds by id through short-lived child nodes and keeps weak links to them for later
// control. A play passes the account's switch, loads the clip, adds a node with an AudioInfo,
// registers its token and starts it. Stopping, pausing and resuming look the player up again
// through the register, so one that has removed itself is simply skipped. Bind must supply the
// assets before anything can sound.
void AudioManager::Awake() {
  if (AnotherIsLive()) {
    GetNode()->Destroy();
    return;
  }
  RegisterInstance();
  // Moves the node only if it has a parent and isn't already directly under the persistent root.
  if (Engine* engine = Engine::Current();
      engine && GetNode()->Parent() && GetNode()->Parent() != &engine->PersistentRoot())
    engine->DontDestroyOnLoad(GetNode());
}

void AudioManager::OnDestroy() {
  UnregisterInstance();
  // The handlers capture this manager, so they must not outlast it.
  _subscriptions.Clear();
}

// Both pointers are borrowed, so they must stay valid until the next Bind.
void AudioManager::Bind(const AssetBundleService* assets, const AccountManager* account) {
  _assets = assets;
  _account = account;
}

void AudioManager::FollowAds(MyAdsManager& ads) {
  // Music pauses while a rewarded advertisement shows, through the advertising policy's own events.
  _subscriptions.Clear();
  // The set was emptied just before, so following again doesn't run the handlers twice.
  // KeepSubscription uses the same set.
  _subscriptions.Add(ads.OnRewardAdsShowingEvent.Subscribe([this](AdsPlacement p) { OnRewardAdsShowing(p); }));
  _subscriptions.Add(ads.OnRewardAdsClosedEvent.Subscribe([this](AdsPlacement p) { OnRewardAdsClosed(p); }));
}

void AudioManager::PlayAudioSFX(AudioID id, bool loop) {
  if (_account && !_account->EnableSound()) return;
  PlayAudio(GameAudioType::SFX, id, MAX_VOLUME, loop, 0);
}

void AudioManager::PlayAudioBGM(AudioID id, bool loop, float fadeIn) {
  if (_account && !_account->EnableMusic()) return;
  PlayAudio(GameAudioType::BGM, id, MAX_VOLUME, loop, fadeIn);
}

std::shared_ptr<AudioClip> AudioManager::TryLoadAudio(GameAudioType group, AudioID id) const {
  const auto& entry = AudioDataReference::GetAudioData(id);
  // An unknown id arrives here as the NONE entry. No assets, no name or no clip all end in the
  // logged error and a null result.
  auto clip = _assets && !entry.name.empty() ? _assets->LoadAudioClip(entry.name) : nullptr;
  if (!clip) {
    Log::Error("SoundManager.TryLoadAudio error load audio type: " + GroupName(group) +
               " id: " + AudioDataReference::IdName(id));
  }
  return clip;
}

void AudioManager::PlayAudio(GameAudioType group, AudioID id, float volume, bool loop, float fadeIn) {
  auto clip = TryLoadAudio(group, id);
  // Leaving before the node is made means a failed load leaves no empty player behind.
  if (!clip) return;
  const auto& entry = AudioDataReference::GetAudioData(id);
  // Gives names such as SFX_BUTTON_CLICK.
  Node* player = GetNode()->AddChild(GroupName(group) + "_" + AudioDataReference::IdName(id));
  auto* info = player->AddComponent<AudioInfo>();
  // The next step replaces any earlier token of this id. A player still sounding under it plays
  // on, but the register no longer reaches it.
  info->LoadSound(std::move(clip), entry);
  (group == GameAudioType::BGM ? dictAudioBGMs : dictAudioSFXs)[id] = info->Token();
  info->PlayAudio(volume, loop, id, fadeIn);
}

// Registers keep their keys after a player is gone, so a found key proves nothing until the token
// locks. Use the pointer at once and don't store it.
AudioInfo* AudioManager::Live(const Register& reg, AudioID id) {
  auto it = reg.find(id);
  if (it == reg.end()) return nullptr;
  auto token = it->second.lock();
  return token ? *token : nullptr;
}

AudioInfo* AudioManager::GetAudioInfo(GameAudioType group, AudioID id) const { return Live(RegisterOf(group), id); }

bool AudioManager::IsAudioLoaded(GameAudioType group, AudioID id) const { return GetAudioInfo(group, id) != nullptr; }

bool AudioManager::IsAudioPlaying(AudioID id) const {
  // contains asks for the key, not for a live player: an id once played as an effect is looked up
  // among the effects from then on.
  const Register& reg = dictAudioSFXs.contains(id) ? dictAudioSFXs : dictAudioBGMs;
  const AudioInfo* info = Live(reg, id);
  return info && info->IsPlaying();
}

bool AudioManager::IsAudioPausing(AudioID id) const {
  const Register& reg = dictAudioSFXs.contains(id) ? dictAudioSFXs : dictAudioBGMs;
  const AudioInfo* info = Live(reg, id);
  // A paused player still counts as playing, so both conditions can hold together.
  return info && info->IsPlaying() && info->IsPausing;
}

void AudioManager::StopAudio(GameAudioType group, AudioID id, float fadeOut) {
  if (!IsAudioPlaying(id)) return;
  // The check above goes by id alone; the group decides here which register's player is stopped.
  if (AudioInfo* info = GetAudioInfo(group, id)) info->Stop(fadeOut);
}

void AudioManager::StopAllAudioSFX() {
  // Walks a copy, so the loop stays valid even if stopping a player were to change the register.
  const Register copy = dictAudioSFXs;
  for (const auto& [id, token] : copy) StopAudio(GameAudioType::SFX, id, 0);
}

void AudioManager::StopAllAudioBGM(float fadeOut) {
  const Register copy = dictAudioBGMs;
  for (const auto& [id, token] : copy) StopAudio(GameAudioType::BGM, id, fadeOut);
}

void AudioManager::PauseAudio(GameAudioType group, AudioID id) {
  if (!IsAudioPlaying(id)) return;
  if (AudioInfo* info = GetAudioInfo(group, id)) info->Pause();
}

void AudioManager::UnPauseAudio(GameAudioType group, AudioID id) {
  // Only paused players pass, so resuming a whole group leaves the others untouched.
  if (!IsAudioPausing(id)) return;
  if (AudioInfo* info = GetAudioInfo(group, id)) info->UnPause();
}

void AudioManager::PauseAllAudioSFX() {
  // The temporary copy lives until the loop ends.
  for (const auto& [id, token] : Register(dictAudioSFXs)) PauseAudio(GameAudioType::SFX, id);
}
void AudioManager::PauseAllAudioBGM() {
  for (const auto& [id, token] : Register(dictAudioBGMs)) PauseAudio(GameAudioType::BGM, id);
}
void AudioManager::UnPauseAllAudioSFX() {
  for (const auto& [id, token] : Register(dictAudioSFXs)) UnPauseAudio(GameAudioType::SFX, id);
}
void AudioManager::UnPauseAllAudioBGM() {
  for (const auto& [id, token] : Register(dictAudioBGMs)) UnPauseAudio(GameAudioType::BGM, id);
}

void AudioManager::MuteAll() {
  // Sets the master volume only; each player keeps its own.
  if (Engine* e = Engine::Current(); e && e->Audio()) e->Audio()->SetMasterVolume(0);
}
void AudioManager::UnMuteAll() {
  if (Engine* e = Engine::Current(); e && e->Audio()) e->Audio()->SetMasterVolume(1);
}

// Pausing keeps the voices, so the music can resume once the advertisement closes.
void AudioManager::OnRewardAdsShowing(AdsPlacement) { PauseAllAudioBGM(); }
// Resumes every paused player in the music register, whatever paused it.
void AudioManager::OnRewardAdsClosed(AdsPlacement) { UnPauseAllAudioBGM(); }

}  // namespace wg
