// Random sources: seeded sequences repeat, bounds hold, the generators are independent.
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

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

// A seed's numbers are part of what a seed means (a board told by its seed): they must not move.
TEST(RandomSource, ASeedGivesTheseNumbers) {
  RandomSource random(42);
  std::vector<int> drawn(8);
  for (int& x : drawn) x = random.Range(0, 1000);
  EXPECT_EQ(drawn, (std::vector<int>{83, 378, 680, 924, 991, 769, 719, 850}));
}

TEST(RandomSource, WideSpansStayInsideTheirBoundsAndUnbiased) {
  RandomSource random(3);
  for (int i = 0; i < 1000; ++i) {
    const int x = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(x, INT_MAX);
    EXPECT_EQ(random.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
  }
  // A span of 3 × 2^30 is where a bare multiply-shift shows its bias: every value 0 mod 3 would come
  // half the time instead of a third.
  constexpr int kHalf = 3 << 29;
  int multiplesOfThree = 0;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) {
    const int64_t x = static_cast<int64_t>(random.Range(-kHalf, kHalf)) + kHalf;
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 2 * static_cast<int64_t>(kHalf));
    multiplesOfThree += x % 3 == 0 ? 1 : 0;
  }
  EXPECT_GT(multiplesOfThree, kDraws * 3 / 10);
  EXPECT_LT(multiplesOfThree, kDraws * 11 / 30);
}

TEST(RandomDrawer, DrawsWhatTheSourceWouldAndLeavesItThere) {
  RandomSource drawn(11), direct(11);
  {
    RandomDrawer draw(drawn);
    for (int span : {1, 2, 7, 26, 1000, 1 << 30}) EXPECT_EQ(draw.Range(-3, span), direct.Range(-3, span)) << span;
    EXPECT_EQ(draw.Range(4, 4), direct.Range(4, 4));
    EXPECT_EQ(draw.NextU64(), direct.NextU64());
  }
  EXPECT_EQ(drawn.NextU64(), direct.NextU64());
  EXPECT_EQ(drawn.SaveState(), direct.SaveState());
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
