// A clip player.
#include "ui/audio/audio_info.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"

namespace wg {
namespace {
// Plays one clip on one device voice and removes its own node afterwards. LoadSound must come
// before PlayAudio, which starts the voice and, for a clip that doesn't loop, a timed removal.
// Stop, with or without a fade, and the timer both end in DestroyMe. Without an engine or device
// the voice stays -1 and the device calls are skipped.
AudioDevice* Device() {
  Engine* e = Engine::Current();
  return e ? e->Audio() : nullptr;
}

Routine RemoveAfter(AudioInfo* info, float seconds) {
  // The clip plays in real time, whatever the game's time scale.
  co_await WaitRealtime(seconds);
  info->DestroyMe();
}
}  // namespace

// The token points back at this player. Others hold it weakly, so they can tell when the player is
// gone.
AudioInfo::AudioInfo() : _token(std::make_shared<AudioInfo*>(this)) {}

AudioInfo::~AudioInfo() { _token.reset(); }

void AudioInfo::LoadSound(std::shared_ptr<AudioClip> clip, const AudioDataReference::AudioData& entry) {
  m_AudioClip = std::move(clip);
  audioData = entry;
}

void AudioInfo::PlayAudio(float, bool loop, AudioDataReference::AudioID, float fadeIn) {
  if (!m_AudioClip) {
    Log::Error("AudioInfo.PlayAudio Play audio audio clip is null");
    return;
  }
  const float target = audioData.volume;
  // A fade starts silent and climbs to the entry's volume.
  _volume = fadeIn > 0 ? 0.0f : target;
  if (AudioDevice* device = Device()) _voice = device->Play(*m_AudioClip, _volume, loop);
  if (fadeIn > 0) {
    Animate::Float(GetNode(), 0, target, fadeIn, [this](float v) { SetAudioVolume(v); })
        .SetEase(Ease::Linear)
        .SetUnscaled();
  }
  if (!loop) {
    const float length = m_AudioClip->lengthSeconds;
    // Very short clips get a tenth of a second more before removal: 0.05 becomes 0.15.
    GetNode()->StartRoutine(RemoveAfter(this, length < 0.1f ? length + 0.1f : length));
  }
}

bool AudioInfo::IsPlaying() const {
  const AudioDevice* device = Device();
  // isStopped makes this false as soon as a fade-out begins, so a second Stop does nothing.
  return device && _voice >= 0 && device->IsPlaying(_voice) && !isStopped;
}

void AudioInfo::Stop(float fadeOut) {
  if (!IsPlaying()) return;
  IsPausing = false;
  isStopped = true;
  // Ends a fade-in still running, which would otherwise set the volume against the fade-out.
  GetNode()->KillTweens();
  if (fadeOut > 0) {
    // Fades from the present volume, so stopping during a fade-in makes no jump.
    Animate::Float(GetNode(), _volume, 0, fadeOut, [this](float v) { SetAudioVolume(v); })
        .SetEase(Ease::Linear)
        .SetUnscaled()
        .OnComplete([this] { FadeOutCallback(); });
  } else {
    FadeOutCallback();
  }
}

void AudioInfo::FadeOutCallback() { DestroyMe(); }

void AudioInfo::Pause() {
  if (!IsPlaying()) return;
  if (AudioDevice* device = Device()) device->Pause(_voice);
  IsPausing = true;
}

void AudioInfo::UnPause() {
  if (!IsPlaying()) return;
  if (AudioDevice* device = Device()) device->Resume(_voice);
  IsPausing = false;
}

void AudioInfo::SetAudioVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  if (AudioDevice* device = Device(); device && _voice >= 0) device->SetVolume(_voice, _volume);
}

void AudioInfo::DestroyMe() {
  if (AudioDevice* device = Device(); device && _voice >= 0) device->Stop(_voice);
  // Marks the voice as given up, so OnDestroy won't stop it again.
  _voice = -1;
  m_AudioClip.reset();
  GetNode()->Destroy();
}

void AudioInfo::OnDestroy() {
  if (AudioDevice* device = Device(); device && _voice >= 0) device->Stop(_voice);
  _voice = -1;
  // From here on the weak holders find nothing.
  _token.reset();
}

}  // namespace wg
