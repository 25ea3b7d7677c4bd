// Random sources.
#include "engine/platform/random.h"

#include <random>

namespace wg {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
uint64_t EntropySeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}
}  // namespace

RandomSource::RandomSource() { Seed(EntropySeed()); }

void RandomSource::Seed(uint64_t seed) {
  std::lock_guard lock(_mutex);
  for (auto& word : _s) word = SplitMix(seed);
}

RandomSource::State RandomSource::SaveState() {
  std::lock_guard lock(_mutex);
  return {_s[0], _s[1], _s[2], _s[3]};
}

void RandomSource::RestoreState(const State& state) {
  std::lock_guard lock(_mutex);
  for (std::size_t i = 0; i < state.size(); ++i) _s[i] = state[i];
}

uint64_t RandomSource::NextU64() {
  std::lock_guard lock(_mutex);
  const uint64_t result = Rotl(_s[1] * 5, 7) * 9;
  const uint64_t t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 45);
  return result;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t draw;
  do {
    draw = NextU64();
  } while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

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
  WordSearchShuffle().Seed(seed ^ 0x5157u);
  WordStackShuffle().Seed(seed ^ 0x5753u);
}
}  // namespace Random

}  // namespace wg
