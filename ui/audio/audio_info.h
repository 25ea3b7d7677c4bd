// One player of one clip: a child node of the audio manager, removed when its clip ends or it is stopped.
#pragma once

#include <memory>

#include "engine/scene/audio_device.h"
#include "engine/scene/component.h"
#include "ui/audio/audio_data_reference.h"

namespace wg {

class AudioInfo : public Component {
 public:
  AudioInfo();
  ~AudioInfo() override;

  void LoadSound(std::shared_ptr<AudioClip> clip, const AudioDataReference::AudioData& entry);
  // Starts playback at the entry's volume (the argument is not used; see AudioManager::PlayAudio).
  void PlayAudio(float volume, bool loop, AudioDataReference::AudioID id, float fadeIn);
  void Stop(float fadeOut);
  void Pause();
  void UnPause();
  void SetAudioVolume(float volume);
  [[nodiscard]] int GetAudioSource() const { return _voice; }
  void Reset() { IsPausing = false; }
  void DestroyMe();
  void FadeOutCallback();
  void OnDestroy() override;

  // The device voice exists (playing or paused) and the player was not stopped.
  [[nodiscard]] bool IsPlaying() const;
  [[nodiscard]] float Volume() const { return _volume; }

  bool IsPausing = false;
  bool isStopped = false;
  std::shared_ptr<AudioClip> m_AudioClip;
  AudioDataReference::AudioData audioData;

  // Lets registers hold a player that may have removed itself.
  [[nodiscard]] std::weak_ptr<AudioInfo*> Token() const { return _token; }

 private:
  std::shared_ptr<AudioInfo*> _token;
  int _voice = -1;
  float _volume = 1;
};

}  // namespace wg
