// Seedable uniform random sources: the engine-wide one and the two shuffle generators.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

namespace wg {

// xoshiro256** with bounded draws by rejection, so a seed gives the same
// sequence on every platform and standard library.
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
  uint64_t _s[4] = {};
  std::mutex _mutex;  // the simulated ad network may draw from its own thread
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
