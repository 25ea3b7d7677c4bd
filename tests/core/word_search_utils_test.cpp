// Shared helpers: formatting, time conversion, screen scale, shuffle, weighted choice, direction steps.
#include "core/word_search_utils.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/platform/screen.h"

namespace wg {
namespace {
using namespace WordSearch::Utils;

// Checks the free helpers for text, time, screen scale, random choice and grid steps, mostly
// through tables of inputs and expected results. The random tests seed the shared engine and
// accept counts within a margin around the expected share. The scale test changes the process-wide
// screen information and puts it back at its end.
constexpr int64_t kSecond = kMillisPerSecond;
constexpr int64_t kMinute = kMillisPerMinute;
constexpr int64_t kHour = kMillisPerHour;
constexpr int64_t kDay = kMillisPerDay;

TEST(WordSearchUtils, ToReadableStringShowsDaysHoursMinutesOnly) {
  // Units that are zero are skipped, as the hours are in "2 days, 5 minutes". Seconds are dropped,
  // so 59 seconds reads the same as zero.
  const std::pair<int64_t, const char*> cases[] = {
      {kDay + 2 * kHour + 30 * kSecond, "1 day, 2 hours"},
      {3 * kMinute, "3 minutes"},
      {kMinute, "1 minute"},
      {59 * kSecond, "0 seconds"},
      {2 * kDay + 5 * kMinute, "2 days, 5 minutes"},
      {0, "0 seconds"},
      {kHour + kMinute, "1 hour, 1 minute"},
  };
  for (const auto& [span, text] : cases) EXPECT_EQ(ToReadableString(span), text) << span;
}

TEST(WordSearchUtils, FormatNumberShortensLargeCounts) {
  // Counts below 10,000 are written out with commas. From there on they are shortened, with up to
  // two decimals below a hundred units and one above: 12,345 gives 12.35K and 123,456,789 gives
  // 123.5M. Rounding can lift a count to the next unit: 999,949 is 999.9K, but 999,950 would round
  // to 1000K and so becomes 1M.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {9999, "9,999"},
      {10000, "10K"},
      {12345, "12.35K"},
      {150000, "150K"},
      {999999, "1M"},
      {999949, "999.9K"},
      {999950, "1M"},
      {1500000, "1.5M"},
      {1234567, "1.23M"},
      {100000000, "100M"},
      {123456789, "123.5M"},
      {-1234, "-1,234"},
      {1000, "1,000"},
      {2147483647, "2147.5M"},
  };
  for (const auto& [num, text] : cases) EXPECT_EQ(FormatNumber(num), text) << num;
}

TEST(WordSearchUtils, MillisecondConversionsAreInverse) {
  // The last field is the weekday counted from Sunday as 0; 1 January 1970 was a Thursday, hence
  // 4.
  EXPECT_EQ(ConvertMillisecondsToTime(0), (CalendarTime{1970, 1, 1, 0, 0, 0, 0, 4}));
  const CalendarTime t{2026, 12, 23, 9, 55, 22, 123, 3};
  EXPECT_EQ(ConvertMillisecondsToTime(ConvertTimeToMilliseconds(t)), t);
  // The readings are of the clock handed in, not of the process's.
  Clock clock;
  clock.SetFixedUtc(ConvertTimeToMilliseconds(t));
  // An offset of -300 minutes is five hours behind UTC, so 9:55 reads as 4:55 on the local clock.
  clock.SetUtcOffsetMinutes(-300);
  EXPECT_EQ(GetCurrentUtcLong(clock), ConvertTimeToMilliseconds(t));
  EXPECT_EQ(GetCurrentLocalTimeMilliseconds(clock), ConvertTimeToMilliseconds(t) - 5 * kHour);
  EXPECT_EQ(GetCurrentLocalTime(clock).hour, 4);
}

TEST(WordSearchUtils, ScaleFollowsTheCanvasWidthOnNarrowScreensOnly) {
  // A copy of the shared screen state, written back after the loop so that later tests in this
  // process do not run with the last size set here.
  ScreenInfo saved = ScreenInfo::Current();
  const struct {
    int w, h;
    float scale;
  } cases[] = {{1080, 1920, 1.0f}, {1080, 2400, 0.8f}, {1536, 2048, 1.0f}, {1080, 2340, 1080.0f * 1920 / 2340 / 1080}};
  // The canvas is 1920 high, so a 1080 x 2400 screen has a canvas width of 1080 * 1920 / 2400 =
  // 864, and 864 / 1080 gives 0.8. For 1536 x 2048 the width is 1440, above 1080, and the scale
  // stays at 1.
  for (const auto& c : cases) {
    ScreenInfo::Current().Set(c.w, c.h);
    const Vector3 s = GetScaleBaseScreenHeight();
    EXPECT_FLOAT_EQ(s.x, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(s.y, c.scale);
    EXPECT_FLOAT_EQ(s.z, 1.0f);
  }
  ScreenInfo::Current() = saved;
}

TEST(WordSearchUtils, CommoditySpriteNames) {
  EXPECT_EQ(GetCommoditySpriteName(CommodityType::BOOST_HINT), "Hint-Icon");
  EXPECT_EQ(GetCommoditySpriteName(CommodityType::BOOST_CLEAR), "Fire-Icon");
  EXPECT_EQ(GetCommoditySpriteName(CommodityType::BOOST_SHUFFLE), "Shuffle-Icon");
  EXPECT_EQ(GetCommoditySpriteName(CommodityType::COIN), "Coin-Icon");
  EXPECT_EQ(GetCommoditySpriteName(CommodityType::ENERGY), "Bolt-Icon");
  // A value outside the known types falls back to the bolt icon.
  EXPECT_EQ(GetCommoditySpriteName(static_cast<CommodityType>(42)), "Bolt-Icon");
}

TEST(WordSearchUtils, ShuffleOfTwoSwapsHalfTheTimeAndLeavesSmallListsAlone) {
  Random::SeedAll(1);
  int swapped = 0;
  for (int i = 0; i < 4000; ++i) {
    std::vector<int> list{1, 2};
    Shuffle(list);
    swapped += list[0] == 2;
  }
  // A fair shuffle swaps about 2000 of 4000 pairs with a standard deviation near 32, so the margin
  // of 150 is wide enough for chance yet catches a biased shuffle.
  EXPECT_NEAR(swapped, 2000, 150);
  std::vector<int> empty, one{7};
  RandomSource reference(0);
  Shuffle(empty);
  Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  // The word-stack shuffle keeps every element.
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  WordStack::Utils::Shuffle(many);
  std::sort(many.begin(), many.end());
  EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// The choice goes by weight; id lets the test tell which entry was picked.
struct Weighted {
  int id;
  int weight;
};

TEST(WordSearchUtils, WeightedChoiceFollowsTheWeights) {
  Random::SeedAll(5);
  // The weights add up to 4, so 8000 draws should give about 2000 for id 0 and 6000 for id 2. The
  // entry with weight 0 must not come up.
  const std::vector<Weighted> items{{0, 1}, {1, 0}, {2, 3}};
  std::map<int, int> counts;
  for (int i = 0; i < 8000; ++i) ++counts[GetRandomRewardByWeight(items, Random::Engine()).id];
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[0], 2000, 200);
  EXPECT_NEAR(counts[2], 6000, 200);
  // All weights zero: the last entry; a single entry: itself.
  EXPECT_EQ(GetRandomRewardByWeight(std::vector<Weighted>{{0, 0}, {1, 0}}, Random::Engine()).id, 1);
  EXPECT_EQ(GetRandomRewardByWeight(std::vector<Weighted>{{9, 0}}, Random::Engine()).id, 9);
}

TEST(WordSearchUtils, RandomCharacterDrawsFromTheGivenLetters) {
  Random::SeedAll(3);
  std::map<char, int> counts;
  // Letters are drawn by position, so the doubled 'a' should take two thirds of 3000 draws.
  for (int i = 0; i < 3000; ++i) ++counts[RandomCharacter(Random::Engine(), "aab")];
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_NEAR(counts['a'], 2000, 150);
  for (int i = 0; i < 200; ++i) {
    const char c = RandomCharacter(Random::Engine());
    ASSERT_TRUE(c >= 'a' && c <= 'z');
  }
}

TEST(DirectionStep, StepsFollowTheClockwiseTable) {
  // Rows grow downwards: BOTTOM_LEFT takes one from x and adds one to y, leading from (2,2) over
  // (1,3) to (0,4).
  Vector2Int cell{2, 2};
  std::vector<Vector2Int> visited{cell};
  for (int i = 0; i < 2; ++i) {
    const Vector2Int step = DirectionStep(WordDirection::BOTTOM_LEFT);
    cell = {cell.x + step.x, cell.y + step.y};
    visited.push_back(cell);
  }
  EXPECT_EQ(visited, (std::vector<Vector2Int>{{2, 2}, {1, 3}, {0, 4}}));
  EXPECT_EQ(DirectionStep(WordDirection::TOP), (Vector2Int{0, -1}));
  EXPECT_EQ(DirectionStep(WordDirection::TOP_LEFT), (Vector2Int{-1, -1}));
  // A value past the last direction gives no movement, so a walk that uses it stays on its cell.
  EXPECT_EQ(DirectionStep(static_cast<WordDirection>(8)), (Vector2Int{0, 0}));
  EXPECT_FLOAT_EQ(Sin(90), 1.0f);
  // The angles are in degrees; the cosine of 90 is compared with a tolerance because rounding can
  // leave it slightly off zero.
  EXPECT_NEAR(Cos(90), 0.0f, 1e-6);
}

}  // namespace
}  // namespace wg
