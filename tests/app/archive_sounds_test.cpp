// Every sound the game names is in the shipped archive as Ogg Vorbis and decodes through the mixer the game plays
// it with, as long and as loud as the WAV it was encoded from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_audio_device.h"
#include "tests/support/test_paths.h"
#include "ui/assets/asset_pack.h"
#include "ui/audio/audio_data_reference.h"

namespace wg {
namespace {

struct Heard {
  double seconds = 0;
  double rms = 0;
  double peak = 0;
};

Heard Measure(const SdlMixerAudioDevice::Decoded& d) {
  Heard h;
  if (d.samples.empty() || d.rate <= 0 || d.channels <= 0) return h;
  double sum = 0;
  for (int16_t s : d.samples) {
    const double v = s / 32768.0;
    sum += v * v;
    h.peak = std::max(h.peak, std::abs(v));
  }
  h.seconds = static_cast<double>(d.samples.size()) / d.channels / d.rate;
  h.rms = std::sqrt(sum / static_cast<double>(d.samples.size()));
  return h;
}

std::shared_ptr<const std::vector<uint8_t>> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                      std::istreambuf_iterator<char>());
}

TEST(ArchiveSounds, EveryNamedSoundDecodesAsLongAndAsLoudAsItsSource) {
  std::string error;
  const auto pack = AssetPack::Open(test::ShippedDataDir() / "Android" / "mainab.hirez", &error);
  ASSERT_TRUE(pack) << error;
  SdlMixerAudioDevice device;
  ASSERT_TRUE(device.IsOpen());
  int checked = 0;
  for (const auto& [id, data] : AudioDataReference::AudioReference()) {
    if (id == AudioDataReference::AudioID::NONE) continue;
    SCOPED_TRACE(data.name);
    const auto* entry = pack->Find(data.name, "audio");
    ASSERT_NE(entry, nullptr);
    const auto& bytes = *entry->bytes;
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "OggS");
    const Heard clip = Measure(device.Decode(AudioClip{data.name, entry->bytes, 0}));
    const auto sourceBytes = ReadFile(test::SourceDir() / "assets" / "sounds" / (data.name + ".wav"));
    const Heard source = Measure(device.Decode(AudioClip{data.name + ".wav", sourceBytes, 0}));
    ASSERT_GT(source.seconds, 0) << "no source WAV";
    // The same length to the millisecond (a loop that ends where it starts stays seamless), the length the game
    // reads from the header, and the same loudness within what a lossy encoder changes (its peaks move most on
    // noise, and never reach clipping).
    EXPECT_NEAR(clip.seconds, source.seconds, 0.001);
    EXPECT_NEAR(ClipLengthSeconds(bytes), source.seconds, 0.001);
    EXPECT_NEAR(clip.rms, source.rms, 0.05 * source.rms);
    EXPECT_NEAR(clip.peak, source.peak, 0.15 * source.peak);
    EXPECT_LT(clip.peak, 0.99);
    ++checked;
  }
  EXPECT_GE(checked, 20);
}

}  // namespace
}  // namespace wg
