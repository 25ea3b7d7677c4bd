// SDL2_mixer voices.
#include "engine/backend/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/platform/log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#endif

namespace wg {
namespace {
constexpr int kChannels = 32;
int ToMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// alsa-lib writes its own complaints to standard error (eight lines on a machine with no sound card); they become
// info lines of ours. SDL opens the same library later and shares its handler.
void AlsaToLog(const char* file, int line, const char* function, int err, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  (void)file, (void)line, (void)err;
  Log::Info(std::string("ALSA ") + (function ? function : "") + ": " + text);
}

void RouteAlsaMessagesToLog() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  // Kept loaded for the whole run: unloading it would forget the handler before SDL loads it again.
  static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) (void)setHandler(&AlsaToLog);
}
#else
void RouteAlsaMessagesToLog() {}
#endif

// The audio subsystem and the mixer over whichever driver SDL picks; the reason when either fails.
bool OpenMixer(bool& ownsSubsystem, std::string& reason) {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
      return false;
    }
    ownsSubsystem = true;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    reason = Mix_GetError();
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem = false;
    return false;
  }
  return true;
}
}  // namespace

SdlMixerAudioDevice::SdlMixerAudioDevice() {
  RouteAlsaMessagesToLog();
  std::string reason;
  if (!OpenMixer(_ownsSubsystem, reason)) {
    // No sound card (or no sound server): the game plays on in silence over SDL's dummy device, so voices still
    // run their course and the music still waits on them.
    Log::Warning("No sound device, playing in silence: " + reason);
    if (SDL_WasInit(SDL_INIT_AUDIO) && !_ownsSubsystem) return;  // someone else's audio: leave it alone
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    _silentFallback = true;
    if (!OpenMixer(_ownsSubsystem, reason)) {
      Log::Error("Even the silent audio device cannot open: " + reason);
      return;
    }
  }
  _open = true;
  // The game's sounds are Ogg Vorbis; without the decoder every clip would fail, so say so once.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    Log::Error(std::string("No Ogg Vorbis decoder, the sounds cannot play: ") + Mix_GetError());
  Mix_AllocateChannels(kChannels);
  _channelVoice.assign(kChannels, 0);
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  if (_open) {
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : _chunks) Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
  }
  if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (_silentFallback) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

Mix_Chunk* SdlMixerAudioDevice::ChunkFor(const AudioClip& clip) {
  if (!clip.bytes || clip.bytes->empty()) return nullptr;
  auto it = _chunks.find(clip.bytes.get());
  if (it != _chunks.end()) return it->second.chunk;
  SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes->data(), static_cast<int>(clip.bytes->size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (chunk == nullptr) {
    Log::Error("Cannot decode the sound " + clip.name + ": " + Mix_GetError());
    return nullptr;
  }
  _chunks[clip.bytes.get()] = Cached{clip.bytes, chunk};
  return chunk;
}

SdlMixerAudioDevice::Decoded SdlMixerAudioDevice::Decode(const AudioClip& clip) {
  Decoded out;
  Uint16 format = 0;
  if (!_open || Mix_QuerySpec(&out.rate, &format, &out.channels) == 0 || format != AUDIO_S16SYS) return out;
  const Mix_Chunk* chunk = ChunkFor(clip);
  if (chunk == nullptr) return out;
  out.samples.resize(chunk->alen / sizeof(int16_t));
  std::memcpy(out.samples.data(), chunk->abuf, out.samples.size() * sizeof(int16_t));
  return out;
}

int SdlMixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  if (!_open) return -1;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (chunk == nullptr) return -1;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(_channelVoice.size())) return -1;
  Mix_Volume(channel, ToMixVolume(volume));
  const int voice = _nextVoice++;
  _channelVoice[channel] = voice;
  return voice;
}

int SdlMixerAudioDevice::ChannelOf(int voice) const {
  if (voice <= 0) return -1;
  for (size_t ch = 0; ch < _channelVoice.size(); ++ch) {
    if (_channelVoice[ch] == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
  }
  return -1;
}

void SdlMixerAudioDevice::Stop(int voice) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  _channelVoice[ch] = 0;
}

void SdlMixerAudioDevice::Pause(int voice) {
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlMixerAudioDevice::Resume(int voice) {
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlMixerAudioDevice::SetVolume(int voice, float volume) {
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

bool SdlMixerAudioDevice::IsPlaying(int voice) const { return ChannelOf(voice) >= 0; }

bool SdlMixerAudioDevice::IsPaused(int voice) const {
  const int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Paused(ch);
}

void SdlMixerAudioDevice::SetMasterVolume(float volume) {
  if (_open) Mix_MasterVolume(ToMixVolume(volume));
}

}  // namespace wg
