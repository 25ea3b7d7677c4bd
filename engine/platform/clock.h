// The one source of "now" (UTC and local wall clock); tests and the harness can fix and move it.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace wg {

// A calendar reading of a millisecond count since 1970-01-01 00:00.
struct CalendarTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int dayOfWeek = 4;  // 0 = Sunday; 1970-01-01 was a Thursday

  bool operator==(const CalendarTime& other) const = default;
};

inline constexpr int64_t kMillisPerSecond = 1000;
inline constexpr int64_t kMillisPerMinute = 60 * kMillisPerSecond;
inline constexpr int64_t kMillisPerHour = 60 * kMillisPerMinute;
inline constexpr int64_t kMillisPerDay = 24 * kMillisPerHour;

// The span of times the clock reports. A device clock before the first (a flat battery, a date typed wrong)
// reads as it, so no time the game writes is older than the game and every one is readable by it; the last
// is the last the ISO form can write, and no arithmetic on times this size overflows.
inline constexpr int64_t kEarliestClockMillis = 946'684'800'000;    // 2000-01-01T00:00:00Z
inline constexpr int64_t kLatestClockMillis = 253'402'300'799'999;  // 9999-12-31T23:59:59.999Z
// A stored time the game can read: what it writes, and what older builds wrote from a clock before 1970.
[[nodiscard]] constexpr bool IsReadableSavedTime(int64_t millis) {
  return millis >= -kLatestClockMillis && millis <= kLatestClockMillis;
}

// Proleptic Gregorian conversions, valid for negative counts too.
CalendarTime ToCalendar(int64_t millisSince1970);
int64_t FromCalendar(const CalendarTime& time);
// Whole days since 1970-01-01 (floor), so that two counts on one date compare equal.
int64_t DayNumber(int64_t millisSince1970);
// "2026-12-23T09:55:00.000Z"; ParseIsoUtc accepts that form, without the fraction, and without the Z.
std::string FormatIsoUtc(int64_t millisSince1970);
std::optional<int64_t> ParseIsoUtc(const std::string& text);

class Clock {
 public:
  static Clock& Global();

  [[nodiscard]] int64_t UtcMillis() const;
  // The local wall clock counted as if it were UTC (shifted by the UTC offset).
  [[nodiscard]] int64_t LocalMillis() const;
  [[nodiscard]] CalendarTime UtcNow() const { return ToCalendar(UtcMillis()); }
  [[nodiscard]] CalendarTime LocalNow() const { return ToCalendar(LocalMillis()); }
  [[nodiscard]] int UtcOffsetMinutes() const;

  // Freezes the clock at a UTC instant (reported within kEarliestClockMillis..kLatestClockMillis, as every
  // reading is); it then moves only by Advance.
  void SetFixedUtc(int64_t millisSince1970);
  // Fixes the clock and moves it by `millis`; refused (false, the clock as it was) when that would take it past
  // ±kLatestClockMillis, so a sum of moves can never overflow.
  bool Advance(int64_t millis);
  // Moves "now" forward by `millis`: a fixed clock advances, the system clock gains an offset (a developer's
  // "tomorrow" that keeps ticking). Refused as Advance is.
  bool MoveForward(int64_t millis);
  [[nodiscard]] bool IsFixed() const;
  // An offset of nullopt follows the system's time zone.
  void SetUtcOffsetMinutes(std::optional<int> minutes);
  // Back to the system clock and zone.
  void UseSystemTime();

 private:
  mutable std::mutex _mutex;
  std::optional<int64_t> _fixedUtc;
  std::optional<int> _offsetMinutes;
  int64_t _systemOffsetMillis = 0;
};

// Fixes the global clock for the lifetime of a test and restores the system clock afterwards.
class ScopedFixedClock {
 public:
  explicit ScopedFixedClock(int64_t utcMillis, int offsetMinutes = 0) {
    Clock::Global().SetFixedUtc(utcMillis);
    Clock::Global().SetUtcOffsetMinutes(offsetMinutes);
  }
  ~ScopedFixedClock() { Clock::Global().UseSystemTime(); }
  ScopedFixedClock(const ScopedFixedClock&) = delete;
  ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
};

}  // namespace wg
