// Seedable uniform random sources: the engine-wide one and the two shuffle generators.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

namespace wg {

class RandomDrawer;

// xoshiro256** with bounded draws by Lemire's multiply-shift (unbiased: the rare low products that would favour
// some values are drawn again), so a seed gives the same sequence on every platform and standard library.
class RandomSource {
 public:
  RandomSource();  // seeded from the system's entropy
  explicit RandomSource(uint64_t seed) { Seed(seed); }

  void Seed(uint64_t seed);
  [[nodiscard]] uint64_t NextU64();
  // Integer in [minInclusive, maxExclusive); an empty range yields minInclusive without drawing.
  [[nodiscard]] int Range(int minInclusive, int maxExclusive);
  // Float in the closed range [minInclusive, maxInclusive].
  [[nodiscard]] float RangeFloat(float minInclusive, float maxInclusive);
  // Double in [0, 1).
  [[nodiscard]] double NextDouble();

  // The whole generator state, so a check that plays levels can leave the game's sequence as it was.
  using State = std::array<uint64_t, 4>;
  [[nodiscard]] State SaveState();
  void RestoreState(const State& state);

 private:
  friend class RandomDrawer;
  State _s = {};
  std::mutex _mutex;  // the simulated ad network may draw from its own thread
};

// Many draws under one lock (a whole board), giving exactly the numbers the source's own calls would. While it
// lives, any other use of its source waits for it, so the thread that holds it must draw only through it.
class RandomDrawer {
 public:
  explicit RandomDrawer(RandomSource& source) : _lock(source._mutex), _s(source._s) {}
  RandomDrawer(const RandomDrawer&) = delete;
  RandomDrawer& operator=(const RandomDrawer&) = delete;

  [[nodiscard]] uint64_t NextU64() {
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

  // As RandomSource::Range.
  [[nodiscard]] int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Any span of two ints fits in 32 bits; the high half of a draw is its best half.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t product = (NextU64() >> 32) * span;
    if (static_cast<uint32_t>(product) < span) {
      const uint32_t threshold = (0u - span) % span;  // 2^32 mod span
      while (static_cast<uint32_t>(product) < threshold) product = (NextU64() >> 32) * span;
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(product >> 32));
  }

 private:
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  std::lock_guard<std::mutex> _lock;
  RandomSource::State& _s;
};

namespace Random {
RandomSource& Engine();             // dictionary, generator, filler letters, prize boxes, quests, wheel
RandomSource& WordSearchShuffle();  // WordSearch::Utils::Shuffle only
RandomSource& WordStackShuffle();   // WordStack::Utils::Shuffle only
// Seeds all three from one number (each gets its own derived seed).
void SeedAll(uint64_t seed);
// Only the two shuffle generators, as SeedAll would.
void SeedShuffles(uint64_t seed);
}  // namespace Random

}  // namespace wg
