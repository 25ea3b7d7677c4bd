// Sound output over SDL2_mixer channels (one channel a voice; music is a looping voice).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/audio_device.h"

struct Mix_Chunk;

namespace wg {

class SdlMixerAudioDevice final : public AudioDevice {
 public:
  // Opens the audio device; with none, one warning and SDL's dummy device: voices still run their course.
  SdlMixerAudioDevice();
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  [[nodiscard]] bool IsOpen() const { return _open; }
  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  [[nodiscard]] bool IsPlaying(int voice) const override;
  [[nodiscard]] bool IsPaused(int voice) const override;
  void SetMasterVolume(float volume) override;

  // A clip as the device plays it: interleaved 16-bit samples at the device's rate and channel count; no samples
  // when it cannot be decoded.
  struct Decoded {
    std::vector<int16_t> samples;
    int rate = 0;
    int channels = 0;
  };
  [[nodiscard]] Decoded Decode(const AudioClip& clip);

 private:
  [[nodiscard]] int ChannelOf(int voice) const;
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  struct Cached {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    Mix_Chunk* chunk;
  };
  std::map<const void*, Cached> _chunks;
  std::vector<int> _channelVoice;
  int _nextVoice = 1;
  bool _open = false;
  bool _ownsSubsystem = false;
  bool _silentFallback = false;  // the dummy driver was chosen because no other opened
};

}  // namespace wg
