// An Ogg Vorbis clip's length comes from its headers; a cut or foreign file gives 0, never a wild number.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/assets/asset_pack.h"

namespace wg {
namespace {

void Le(std::vector<uint8_t>& b, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One page with one packet of `body`, at sample position `samples`.
std::vector<uint8_t> Page(uint64_t samples, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> b{'O', 'g', 'g', 'S', 0, 0};
  Le(b, samples, 8);
  Le(b, 1, 4);  // serial
  Le(b, 0, 4);  // sequence
  Le(b, 0, 4);  // checksum (not checked here)
  b.push_back(1);
  b.push_back(static_cast<uint8_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

std::vector<uint8_t> Identification(uint32_t rate) {
  std::vector<uint8_t> b{1, 'v', 'o', 'r', 'b', 'i', 's'};
  Le(b, 0, 4);  // version
  b.push_back(1);
  Le(b, rate, 4);
  b.resize(30, 0);
  return b;
}

std::vector<uint8_t> Clip(uint32_t rate, const std::vector<uint64_t>& lastPages) {
  auto b = Page(0, Identification(rate));
  for (uint64_t samples : lastPages) {
    const auto page = Page(samples, std::vector<uint8_t>(40, 0x55));
    b.insert(b.end(), page.begin(), page.end());
  }
  return b;
}

TEST(OggLength, TheLastPageThatEndsAPacketGivesTheLengthAtTheStreamsRate) {
  EXPECT_FLOAT_EQ(OggLengthSeconds(Clip(22050, {11025, 44100})), 2.0f);
  // A last page that ends no packet (-1) does not count.
  EXPECT_FLOAT_EQ(OggLengthSeconds(Clip(22050, {22050, UINT64_MAX})), 1.0f);
  EXPECT_FLOAT_EQ(ClipLengthSeconds(Clip(8000, {4000})), 0.5f);
}

TEST(OggLength, CutOrForeignFilesGiveNothing) {
  auto noVorbis = Clip(22050, {22050});
  noVorbis[28] = 3;  // not the identification packet
  auto cut = Clip(22050, {22050});
  cut.resize(40);
  const std::vector<uint8_t> cases[] = {
      {},
      {'O', 'g', 'g', 'S'},
      noVorbis,
      cut,
      Clip(0, {22050}),
      Clip(22050, {UINT64_MAX}),
      std::vector<uint8_t>(200, 'O'),
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(OggLengthSeconds(cases[i]), 0.0f) << i;
    EXPECT_EQ(ClipLengthSeconds(cases[i]), 0.0f) << i;
  }
}

}  // namespace
}  // namespace wg
