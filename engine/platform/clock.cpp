// Clock and calendar arithmetic (days-from-civil, no time-zone database needed).
#include "engine/platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace wg {
namespace {
// Turns millisecond counts since 1970 into calendar dates and ISO text and back, and answers what
// time it is now. Conversions split a count into a floored day number and a remainder, so counts
// before 1970 work the same way. The clock reads either a fixed instant or the system time plus an
// offset, and every reading is clamped as it leaves, not as it is stored. Its state sits behind
// one mutex that each accessor takes for itself.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Howard Hinnant's civil-from-days / days-from-civil.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day falls at the end of its year and shifts no later
  // month.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March becomes month 0 and February month 11; (153 * month + 2) / 5 then gives the days before
  // it, such as 0 for March and 31 for April.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era always has 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01,
  // which therefore comes out as 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far before dividing by 365; without that the era's last day,
  // 146096, would give year 400 instead of 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

// Read as a count, 2026-02-31 would be 3 March: a day past its month's end names no day.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

int SystemOffsetMinutes(int64_t utcMillis) {
  std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcMillis, 1000));
  // The zone is asked about this very instant, so daylight saving follows the date being read
  // rather than today's.
  std::tm local{};
  localtime_r(&seconds, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

int64_t SystemUtcMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Reported(int64_t millis) { return std::clamp(millis, kEarliestClockMillis, kLatestClockMillis); }

// `base` moved by `millis`, or nullopt when the result would leave the span a clock can hold.
std::optional<int64_t> Moved(int64_t base, int64_t millis) {
  int64_t result = 0;
  // The overflow check must come first, since the range test needs a valid sum.
  if (__builtin_add_overflow(base, millis, &result)) return std::nullopt;
  if (result > kLatestClockMillis || result < -kLatestClockMillis) return std::nullopt;
  return result;
}
}  // namespace

int64_t DayNumber(int64_t millisSince1970) { return FloorDiv(millisSince1970, kMillisPerDay); }

CalendarTime ToCalendar(int64_t millis) {
  CalendarTime t;
  const int64_t days = DayNumber(millis);
  // The floored day keeps this within 0..86399999: -1 ms is day -1 with 86399999 left, which reads
  // 1969-12-31 23:59:59.999.
  int64_t rest = millis - days * kMillisPerDay;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / kMillisPerHour);
  rest %= kMillisPerHour;
  t.minute = static_cast<int>(rest / kMillisPerMinute);
  rest %= kMillisPerMinute;
  t.second = static_cast<int>(rest / kMillisPerSecond);
  t.millisecond = static_cast<int>(rest % kMillisPerSecond);
  // Adding 11 lifts the remainder of a negative day above zero and makes day 0 a 4, Thursday; day
  // -1 gives 10 % 7 = 3, Wednesday.
  t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);
  return t;
}

// The dayOfWeek field is ignored, and nothing is range-checked here; ParseIsoUtc checks its fields
// before calling.
int64_t FromCalendar(const CalendarTime& t) {
  const int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
  return days * kMillisPerDay + t.hour * kMillisPerHour + t.minute * kMillisPerMinute + t.second * kMillisPerSecond +
         t.millisecond;
}

std::string FormatIsoUtc(int64_t millis) {
  const CalendarTime t = ToCalendar(millis);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.millisecond);
  return buffer;
}

std::optional<int64_t> ParseIsoUtc(const std::string& text) {
  CalendarTime t;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                  &consumed) != 6) {
    return std::nullopt;
  }
  std::size_t i = static_cast<std::size_t>(consumed);
  if (i < text.size() && text[i] == '.') {
    ++i;
    // The first digit is worth 100 ms, so ".5" reads as 500 and ".1239" as 123.
    int scale = 100;
    bool any = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      t.millisecond += (text[i] - '0') * scale;  // digits past the third are dropped (scale 0)
      scale /= 10;
      any = true;
      ++i;
    }
    if (!any) return std::nullopt;
  }
  const std::string rest = text.substr(i);
  if (!(rest.empty() || rest == "Z")) return std::nullopt;
  // The month is tested before DaysInMonth, which uses it as an array index.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return FromCalendar(t);
}

Clock& Clock::Global() {
  static Clock clock;
  return clock;
}

int64_t Clock::UtcMillis() const {
  std::lock_guard lock(_mutex);
  // A fixed instant wins over the system time, and the offset then plays no part.
  return Reported(_fixedUtc ? *_fixedUtc : SystemUtcMillis() + _systemOffsetMillis);
}

int Clock::UtcOffsetMinutes() const {
  std::lock_guard lock(_mutex);
  if (_offsetMinutes) return *_offsetMinutes;
  return SystemOffsetMinutes(Reported(_fixedUtc ? *_fixedUtc : SystemUtcMillis() + _systemOffsetMillis));
}

// Holds no lock of its own: both calls take the mutex, which is not recursive.
int64_t Clock::LocalMillis() const {
  const int64_t utc = UtcMillis();
  return utc + static_cast<int64_t>(UtcOffsetMinutes()) * kMillisPerMinute;
}

void Clock::SetFixedUtc(int64_t millis) {
  std::lock_guard lock(_mutex);
  _fixedUtc = millis;
}

bool Clock::Advance(int64_t millis) {
  std::lock_guard lock(_mutex);
  // Starts from the stored value, not the clamped reading, and a ticking clock is frozen at the
  // moved instant.
  const auto moved = Moved(_fixedUtc ? *_fixedUtc : SystemUtcMillis() + _systemOffsetMillis, millis);
  if (!moved) return false;
  _fixedUtc = *moved;
  return true;
}

bool Clock::MoveForward(int64_t millis) {
  std::lock_guard lock(_mutex);
  if (_fixedUtc) {
    const auto moved = Moved(*_fixedUtc, millis);
    if (!moved) return false;
    _fixedUtc = *moved;
  } else {
    const auto offset = Moved(_systemOffsetMillis, millis);
    // Both the summed offset and the time it leads to must stay in range before anything is
    // stored, so a refusal changes nothing.
    if (!offset || !Moved(SystemUtcMillis(), *offset)) return false;
    _systemOffsetMillis = *offset;
  }
  return true;
}

bool Clock::IsFixed() const {
  std::lock_guard lock(_mutex);
  return _fixedUtc.has_value();
}

void Clock::SetUtcOffsetMinutes(std::optional<int> minutes) {
  std::lock_guard lock(_mutex);
  _offsetMinutes = minutes;
}

void Clock::UseSystemTime() {
  std::lock_guard lock(_mutex);
  _fixedUtc.reset();
  _offsetMinutes.reset();
  _systemOffsetMillis = 0;
}

}  // namespace wg
