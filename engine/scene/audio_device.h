// The sound output a front end provides: voices playing clips, each with its own volume, pause and loop.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wg {

// A decoded-on-demand sound: the bytes of its file (Ogg Vorbis or WAV) and its length.
struct AudioClip {
  std::string name;
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  float lengthSeconds = 0;
};

// A voice id is never reused within a run; a finished voice's id stays invalid.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts a voice; -1 when it cannot play.
  virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Playing or paused.
  [[nodiscard]] virtual bool IsPlaying(int voice) const = 0;
  [[nodiscard]] virtual bool IsPaused(int voice) const = 0;
  virtual void SetMasterVolume(float volume) = 0;
};

// Keeps voices as records, for headless runs and tests: nothing is heard and
// voices end only when stopped.
class RecordingAudioDevice final : public AudioDevice {
 public:
  struct Voice {
    std::string clip;
    float volume = 0;
    bool loop = false;
    bool paused = false;
    bool playing = true;
  };
  int Play(const AudioClip& clip, float volume, bool loop) override {
    const int id = _next++;
    _voices[id] = Voice{clip.name, volume, loop, false, true};
    _started.push_back(clip.name);
    return id;
  }
  void Stop(int voice) override {
    if (auto* v = Find(voice)) v->playing = false;
  }
  void Pause(int voice) override {
    if (auto* v = Find(voice)) v->paused = true;
  }
  void Resume(int voice) override {
    if (auto* v = Find(voice)) v->paused = false;
  }
  void SetVolume(int voice, float volume) override {
    if (auto* v = Find(voice)) v->volume = volume;
  }
  [[nodiscard]] bool IsPlaying(int voice) const override {
    auto it = _voices.find(voice);
    return it != _voices.end() && it->second.playing;
  }
  [[nodiscard]] bool IsPaused(int voice) const override {
    auto it = _voices.find(voice);
    return it != _voices.end() && it->second.playing && it->second.paused;
  }
  void SetMasterVolume(float volume) override { _master = volume; }

  [[nodiscard]] const Voice* Get(int voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
  }
  // Names of every clip started, in order.
  [[nodiscard]] const std::vector<std::string>& Started() const { return _started; }
  [[nodiscard]] float MasterVolume() const { return _master; }
  [[nodiscard]] int PlayingCount() const {
    int n = 0;
    for (const auto& [id, v] : _voices) n += v.playing ? 1 : 0;
    return n;
  }

 private:
  Voice* Find(int voice) {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
  }
  std::map<int, Voice> _voices;
  std::vector<std::string> _started;
  int _next = 1;
  float _master = 1;
};

}  // namespace wg
