// Random sources: seeded sequences repeat, bounds hold, the generators are independent.
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <array>

namespace wg {
namespace {

TEST(RandomSource, ASeedRepeatsItsSequence) {
  RandomSource a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(RandomSource, RangesKeepTheirBoundsAndReachEveryValue) {
  RandomSource random(7);
  std::array<int, 5> seen{};
  for (int i = 0; i < 5000; ++i) {
    const int x = random.Range(-2, 3);
    ASSERT_GE(x, -2);
    ASSERT_LT(x, 3);
    const int slot = x + 2;  // -2..2 counted in 0..4
    ++seen[static_cast<std::size_t>(slot)];
  }
  for (int count : seen) EXPECT_GT(count, 850);  // 1000 expected each
  // An empty range yields its lower end without drawing.
  RandomSource untouched(7), reference(7);
  EXPECT_EQ(untouched.Range(0, 0), 0);
  EXPECT_EQ(untouched.Range(5, 2), 5);
  EXPECT_EQ(untouched.NextU64(), reference.NextU64());
  for (int i = 0; i < 1000; ++i) {
    const float f = random.RangeFloat(0.0f, 360.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 360.0f);
  }
}

TEST(Random, SeedAllGivesEachGeneratorItsOwnStream) {
  Random::SeedAll(99);
  const uint64_t engine = Random::Engine().NextU64();
  const uint64_t search = Random::WordSearchShuffle().NextU64();
  const uint64_t stack = Random::WordStackShuffle().NextU64();
  EXPECT_NE(engine, search);
  EXPECT_NE(search, stack);
  Random::SeedAll(99);
  EXPECT_EQ(Random::Engine().NextU64(), engine);
  EXPECT_EQ(Random::WordStackShuffle().NextU64(), stack);
}

}  // namespace
}  // namespace wg
