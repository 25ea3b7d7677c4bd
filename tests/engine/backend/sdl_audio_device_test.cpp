// The sound device without a usable driver: one warning, then silence over the dummy device.
#include "engine/backend/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace wg {
namespace {

// A tenth of a second of silence as a 16-bit mono WAV file.
std::shared_ptr<std::vector<uint8_t>> SilentWav() {
  constexpr uint32_t samples = 4410, rate = 44100, dataBytes = samples * 2;
  auto bytes = std::make_shared<std::vector<uint8_t>>(44 + dataBytes, 0);
  size_t at = 0;
  const auto text = [&](const char* t) {
    std::memcpy(bytes->data() + at, t, 4);
    at += 4;
  };
  const auto number = [&](uint32_t v, size_t size) {
    for (size_t i = 0; i < size; ++i) (*bytes)[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  text("RIFF");
  number(36 + dataBytes, 4);
  text("WAVE");
  text("fmt ");
  number(16, 4);
  number(1, 2);  // PCM
  number(1, 2);  // mono
  number(rate, 4);
  number(rate * 2, 4);
  number(2, 2);
  number(16, 2);
  text("data");
  number(dataBytes, 4);
  return bytes;
}

TEST(SdlAudioDevice, ADriverThatCannotOpenFallsBackToSilenceWithOneWarning) {
  // Like a machine with no sound card: the driver SDL is told to use is not there.
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  {
    SdlMixerAudioDevice device;
    EXPECT_TRUE(device.IsOpen());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "playing in silence"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The silent device still plays voices, so what waits on a sound's end is not stuck.
    const int voice = device.Play(AudioClip{"silence", SilentWav(), 0.1f}, 1, false);
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(device.IsPlaying(voice));
  }
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace wg
