// Archive indexes and sound chunks whose sizes would wrap the arithmetic are refused, never trusted.
#include <gtest/gtest.h>

#include <cstring>

#include "ui/assets/asset_pack.h"

namespace wg {
namespace {

// Builds small archives and WAV clips in memory whose stated sizes lie, and checks that reading
// them ends in a refusal or a length of 0. Pack takes offset and size as text and pastes them into
// the index, by default over six bytes. Wav puts a LIST chunk of any claimed size, with four real
// bytes, before an optional data chunk.
std::string Pack(const std::string& offset, const std::string& size, const std::string& bytes = "abcdef") {
  return "WGPACK1\n{\"entries\":[{\"name\":\"clip\",\"kind\":\"audio\",\"offset\":" + offset + ",\"size\":" + size +
         "}]}\n" + bytes;
}

TEST(AssetPackBounds, EntriesReachingPastTheBytesAreRefusedEvenWhenTheSumWraps) {
  // The second row wraps to 0 as well; the last two do not wrap and simply end at 7, one past the
  // six bytes.
  const std::pair<std::string, std::string> refused[] = {
      {"18446744073709551615", "2"},  // offset + size wraps to 1
      {"1", "18446744073709551615"},
      {"18446744073709551610", "6"},  // wraps to exactly 0
      {"6", "1"},
      {"0", "7"},
  };
  for (const auto& [offset, size] : refused) {
    std::string error;
    EXPECT_FALSE(AssetPack::Read(Pack(offset, size), "pack", &error).has_value()) << offset << "+" << size;
    EXPECT_NE(error.find("runs past the end"), std::string::npos) << error;
  }
  // 2 + 4 is exactly 6, the largest end allowed.
  const auto pack = AssetPack::Read(Pack("2", "4"), "pack");
  ASSERT_TRUE(pack);
  ASSERT_NE(pack->Find("clip", "audio"), nullptr);
  EXPECT_EQ(*pack->Find("clip", "audio")->bytes, (std::vector<uint8_t>{'c', 'd', 'e', 'f'}));
  EXPECT_TRUE(AssetPack::Read(Pack("6", "0"), "pack").has_value());  // empty, at the very end
}

std::vector<uint8_t> Wav(uint32_t firstChunkSize, bool withData) {
  std::vector<uint8_t> w;
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(s[i]));
  };
  auto le32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  text("RIFF");
  le32(0);
  text("WAVE");
  text("fmt ");
  le32(16);
  // Each word packs two 16-bit fields, low half first: 0x00100002 is 2 bytes per frame, then 16
  // bits per sample.
  for (uint32_t v : {0x00010001u, 8000u, 16000u, 0x00100002u}) le32(v);  // PCM, mono, 8 kHz, 16 bit
  text("LIST");
  le32(firstChunkSize);
  w.insert(w.end(), 4, 0);
  if (withData) {
    text("data");
    le32(16000);
    w.insert(w.end(), 16000, 0);
  }
  return w;
}

TEST(AssetPackBounds, WavChunkSizesNearTwoToTheThirtyTwoEndTheScanInsteadOfLoopingForEver) {
  // 8 + 0xFFFFFFF7 + 1 is 0 in 32 bits: the scan would step by nothing.
  for (uint32_t size : {0xFFFFFFF7u, 0xFFFFFFF8u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
    // An odd size takes a padding byte, an even one does not: 8 + 0xFFFFFFF8 also wraps to 0.
    // 0x7FFFFFFF does not wrap but lies far past the end.
    EXPECT_EQ(WavLengthSeconds(Wav(size, true)), 0.0f) << size;
  }
  // An honest size of 4 leads the scan on to the data chunk: 16000 bytes at 16000 bytes per second
  // make 1 second.
  EXPECT_FLOAT_EQ(WavLengthSeconds(Wav(4, true)), 1.0f);
  EXPECT_EQ(WavLengthSeconds(Wav(4, false)), 0.0f);
}

}  // namespace
}  // namespace wg
