// Random sources.
#include "engine/platform/random.h"

#include <random>

namespace wg {
namespace {
// Expands a 64-bit seed into the generator's four state words and passes single draws to a
// short-lived RandomDrawer, which steps the state under the source's mutex. Seeding, saving and
// restoring take the same mutex. The shared sources are built on first use from system entropy, so
// runs repeat only after SeedAll.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t EntropySeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}
}  // namespace

RandomSource::RandomSource() { Seed(EntropySeed()); }

void RandomSource::Seed(uint64_t seed) {
  std::lock_guard lock(_mutex);
  // SplitMix advances the local seed on each call and maps different inputs to different outputs,
  // so at most one word is zero; an all-zero state would yield zeros forever.
  for (auto& word : _s) word = SplitMix(seed);
}

RandomSource::State RandomSource::SaveState() {
  std::lock_guard lock(_mutex);
  return _s;
}

void RandomSource::RestoreState(const State& state) {
  std::lock_guard lock(_mutex);
  _s = state;
}

// One draw is a drawer of one draw, so both give the same sequence.
uint64_t RandomSource::NextU64() { return RandomDrawer(*this).NextU64(); }

int RandomSource::Range(int minInclusive, int maxExclusive) {
  return RandomDrawer(*this).Range(minInclusive, maxExclusive);
}

// The top 53 bits times 2^-53 fit a double exactly; the largest result is 1 - 2^-53, so 1.0 never
// comes out.
double RandomSource::NextDouble() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }

float RandomSource::RangeFloat(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // 2^24 + 1 equally spaced steps, both ends included.
  const double unit = static_cast<double>(NextU64() % 16777217ull) / 16777216.0;
  return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit);
}

namespace Random {
RandomSource& Engine() {
  static RandomSource source;
  return source;
}
RandomSource& WordSearchShuffle() {
  static RandomSource source;
  return source;
}
RandomSource& WordStackShuffle() {
  static RandomSource source;
  return source;
}
void SeedAll(uint64_t seed) {
  Engine().Seed(seed);
  SeedShuffles(seed);
}
void SeedShuffles(uint64_t seed) {
  // Different masks keep the two shuffles and the engine from running through the same sequence
  // when one seed serves all three.
  WordSearchShuffle().Seed(seed ^ 0x5157u);
  WordStackShuffle().Seed(seed ^ 0x5753u);
}
}  // namespace Random

}  // namespace wg
