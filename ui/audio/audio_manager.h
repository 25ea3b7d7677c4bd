// Sound effects and music by id: every play makes its own player; two registers (music, effects) keep the
// last player of each id for stopping, pausing and resuming as groups.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/game_types.h"
#include "core/registered_instance.h"
#include "engine/platform/event.h"
#include "engine/scene/component.h"
#include "ui/audio/audio_data_reference.h"
#include "ui/audio/audio_info.h"

namespace wg {

class MyAdsManager;
class AccountManager;
class AssetBundleService;

class AudioManager : public RegisteredInstance<AudioManager>, public Component {
 public:
  enum class GameAudioType : int32_t { BGM = 0, SFX = 1 };
  using AudioID = AudioDataReference::AudioID;
  static constexpr float MAX_VOLUME = 1.0f;
  static constexpr float MIN_VOLUME = 0.0f;

  // Becomes the registered one and survives scene loads; a second manager destroys its own node.
  void Awake() override;
  void OnDestroy() override;
  // Takes its clips from the archive and its switches from the account (none: every sound plays); every main
  // scene binds it anew, as the manager outlives the scene that made it.
  void Bind(const AssetBundleService* assets, const AccountManager* account);

  // Honour the account's switches (on when there is no account).
  void PlayAudioSFX(AudioID id, bool loop = false);
  void PlayAudioBGM(AudioID id, bool loop = true, float fadeIn = 0);
  // Ignores the switches. The table's volume applies, not `volume`.
  void PlayAudio(GameAudioType group, AudioID id, float volume, bool loop, float fadeIn);

  void StopAudio(GameAudioType group, AudioID id, float fadeOut);
  void StopAudioSFX(AudioID id, float fadeOut = 0) { StopAudio(GameAudioType::SFX, id, fadeOut); }
  void StopAudioBGM(AudioID id) { StopAudio(GameAudioType::BGM, id, 0); }
  void StopAllAudioSFX();
  void StopAllAudioBGM(float fadeOut = 0);
  void PauseAudio(GameAudioType group, AudioID id);
  void UnPauseAudio(GameAudioType group, AudioID id);
  void PauseAudioSFX(AudioID id) { PauseAudio(GameAudioType::SFX, id); }
  void PauseAudioBGM(AudioID id) { PauseAudio(GameAudioType::BGM, id); }
  void UnPauseAudioSFX(AudioID id) { UnPauseAudio(GameAudioType::SFX, id); }
  void UnPauseAudioBGM(AudioID id) { UnPauseAudio(GameAudioType::BGM, id); }
  void PauseAllAudioSFX();
  void PauseAllAudioBGM();
  void UnPauseAllAudioSFX();
  void UnPauseAllAudioBGM();

  // Effects register first; the music register only when the id is not in it.
  [[nodiscard]] bool IsAudioPlaying(AudioID id) const;
  [[nodiscard]] bool IsAudioPausing(AudioID id) const;
  [[nodiscard]] bool IsAudioLoaded(GameAudioType group, AudioID id) const;
  // The register's player, null when none or removed.
  [[nodiscard]] AudioInfo* GetAudioInfo(GameAudioType group, AudioID id) const;
  [[nodiscard]] std::shared_ptr<AudioClip> TryLoadAudio(GameAudioType group, AudioID id) const;
  void MuteAll();
  void UnMuteAll();

  // Rewarded advertisements pause the music while they show; effects go on.
  void OnRewardAdsShowing(AdsPlacement placement);
  void OnRewardAdsClosed(AdsPlacement placement);
  // Follows the rewarded advertisements of `ads` (which must outlive the subscription) instead of any before.
  void FollowAds(MyAdsManager& ads);
  // Keeps the advertising subscriptions for the manager's life.
  void KeepSubscription(Subscription subscription) { _subscriptions.Add(std::move(subscription)); }

  static std::string GroupName(GameAudioType group) { return group == GameAudioType::BGM ? "BGM" : "SFX"; }

 private:
  using Register = std::map<AudioID, std::weak_ptr<AudioInfo*>>;
  [[nodiscard]] const Register& RegisterOf(GameAudioType group) const {
    return group == GameAudioType::BGM ? dictAudioBGMs : dictAudioSFXs;
  }
  static AudioInfo* Live(const Register& reg, AudioID id);
  Register dictAudioSFXs;
  Register dictAudioBGMs;
  const AssetBundleService* _assets = nullptr;
  const AccountManager* _account = nullptr;  // none: every sound plays
  SubscriptionSet _subscriptions;
};

}  // namespace wg
