// Calendar arithmetic, ISO time stamps and the settable clock.
#include "engine/platform/clock.h"

#include <gtest/gtest.h>

namespace wg {
namespace {

TEST(Calendar, ConvertsKnownInstantsBothWays) {
  struct Case {
    int64_t millis;
    CalendarTime time;
  };
  const Case cases[] = {
      {0, {1970, 1, 1, 0, 0, 0, 0, 4}},
      {951782400000LL, {2000, 2, 29, 0, 0, 0, 0, 2}},         // a leap day
      {1798070399999LL, {2026, 12, 23, 23, 59, 59, 999, 3}},  // the last millisecond of a day
      {-1, {1969, 12, 31, 23, 59, 59, 999, 3}},               // before 1970
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToCalendar(c.millis), c.time) << c.millis;
    EXPECT_EQ(FromCalendar(c.time), c.millis) << c.millis;
  }
  EXPECT_EQ(DayNumber(-1), -1);
  EXPECT_EQ(DayNumber(kMillisPerDay - 1), 0);
}

TEST(Calendar, ParsesAndFormatsIsoTimeStamps) {
  EXPECT_EQ(ParseIsoUtc("2026-12-23T08:00:00Z"), FromCalendar({2026, 12, 23, 8, 0, 0, 0}));
  EXPECT_EQ(ParseIsoUtc("2026-12-23T08:00:00.25"), FromCalendar({2026, 12, 23, 8, 0, 0, 250}));
  EXPECT_EQ(FormatIsoUtc(FromCalendar({2026, 1, 2, 3, 4, 5, 6})), "2026-01-02T03:04:05.006Z");
  for (const char* bad :
       {"", "yesterday", "2026-13-01T00:00:00Z", "2026-12-23T08:00:00+02:00", "2026-12-23", "2026-02-31T00:00:00Z",
        "2026-02-29T00:00:00Z", "2100-02-29T00:00:00Z", "2026-04-31T00:00:00Z", "2026-12-32T00:00:00Z"}) {
    EXPECT_FALSE(ParseIsoUtc(bad)) << bad;
  }
  // The last day of each kind of month, leap years by the Gregorian rule.
  EXPECT_EQ(ParseIsoUtc("2028-02-29T00:00:00Z"), FromCalendar({2028, 2, 29, 0, 0, 0, 0}));
  EXPECT_EQ(ParseIsoUtc("2000-02-29T00:00:00Z"), FromCalendar({2000, 2, 29, 0, 0, 0, 0}));
  EXPECT_EQ(ParseIsoUtc("2026-04-30T00:00:00Z"), FromCalendar({2026, 4, 30, 0, 0, 0, 0}));
  EXPECT_EQ(ParseIsoUtc("2026-12-31T23:59:59Z"), FromCalendar({2026, 12, 31, 23, 59, 59, 0}));
}

TEST(Clock, AFixedClockMovesOnlyWhenAdvancedAndShiftsLocalTimeByTheOffset) {
  ScopedFixedClock fixed(FromCalendar({2026, 12, 23, 23, 30, 0, 0}), 60);
  Clock& clock = Clock::Global();
  EXPECT_EQ(clock.UtcNow().hour, 23);
  EXPECT_EQ(clock.LocalNow().day, 24);  // an hour east of UTC it is already tomorrow
  clock.Advance(45 * kMillisPerMinute);
  EXPECT_EQ(clock.UtcNow(), (CalendarTime{2026, 12, 24, 0, 15, 0, 0, 4}));
  clock.Advance(-2 * kMillisPerHour);  // a clock set back
  EXPECT_EQ(clock.UtcNow().day, 23);
}

TEST(Clock, MovingForwardShiftsTheRunningSystemClockUntilItIsUsedAgainAndAdvancesAFixedOne) {
  Clock& clock = Clock::Global();
  clock.UseSystemTime();
  const int64_t before = clock.UtcMillis();
  clock.MoveForward(kMillisPerDay);
  const int64_t moved = clock.UtcMillis();
  EXPECT_GE(moved - before, kMillisPerDay);
  EXPECT_LT(moved - before, kMillisPerDay + kMillisPerMinute);  // still the system clock, a day on
  EXPECT_FALSE(clock.IsFixed());
  clock.Advance(0);  // fixing it keeps the moved day
  EXPECT_GE(clock.UtcMillis(), moved);
  clock.MoveForward(kMillisPerHour);
  EXPECT_GE(clock.UtcMillis(), moved + kMillisPerHour);
  clock.UseSystemTime();
  EXPECT_LT(clock.UtcMillis() - before, kMillisPerMinute);
}

TEST(Clock, AClockBeforeTheEarliestTimeReadsAsItInUtcAndLocalTime) {
  struct Case {
    const char* name;
    int64_t utc;
    int offsetMinutes;
  };
  const Case cases[] = {
      {"the epoch", 0, 0},
      {"a day before it", -kMillisPerDay, 0},
      {"1969, west of UTC", FromCalendar({1969, 7, 20, 20, 17, 0, 0}), -300},
      {"the furthest past", INT64_MIN, -720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedFixedClock fixed(c.utc, c.offsetMinutes);
    EXPECT_EQ(Clock::Global().UtcMillis(), kEarliestClockMillis);
    EXPECT_EQ(Clock::Global().LocalMillis(), kEarliestClockMillis + c.offsetMinutes * kMillisPerMinute);
    EXPECT_GT(Clock::Global().LocalMillis(), 0);
  }
  ScopedFixedClock far(FromCalendar({2100, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Clock::Global().UtcNow().year, 2100);  // the future is not clamped, only past the year 9999
}

TEST(Clock, AMoveThatWouldPassWhatTheClockHoldsIsRefusedAndTheClockKept) {
  ScopedFixedClock fixed(FromCalendar({2026, 12, 23, 10, 0, 0, 0}));
  Clock& clock = Clock::Global();
  const int64_t start = clock.UtcMillis();
  EXPECT_FALSE(clock.Advance(INT64_MAX));
  EXPECT_FALSE(clock.Advance(INT64_MIN));
  EXPECT_FALSE(clock.MoveForward(INT64_MAX));
  EXPECT_EQ(clock.UtcMillis(), start);
  // A sum of moves, each allowed alone, stops at the last time the clock holds.
  int allowed = 0;
  while (clock.Advance(kLatestClockMillis / 10)) ++allowed;
  EXPECT_EQ(allowed, 9);
  EXPECT_LE(clock.UtcMillis(), kLatestClockMillis);
  EXPECT_EQ(FormatIsoUtc(clock.UtcMillis()).size(), 24u);  // still a time the ISO form writes
  EXPECT_TRUE(clock.Advance(-kLatestClockMillis / 10));
}

}  // namespace
}  // namespace wg
