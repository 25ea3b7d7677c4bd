// Shared helpers.
#include "core/word_search_utils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/screen.h"

namespace wg {

// Turns directions into grid steps, passes clock readings through, fits the canvas to the screen
// and formats numbers and durations as text. The functions keep no state of their own; the screen
// helpers read the current ScreenInfo at each call, and the canvas scale is derived from the
// canvas width. FormatNumber picks a range by size and leaves the digits to TrimmedDecimal or
// Grouped.
Vector2Int DirectionStep(WordDirection direction) {
  switch (direction) {
    case WordDirection::TOP:
      return {0, -1};
    case WordDirection::TOP_RIGHT:
      return {1, -1};
    case WordDirection::RIGHT:
      return {1, 0};
    case WordDirection::BOTTOM_RIGHT:
      return {1, 1};
    case WordDirection::BOTTOM:
      return {0, 1};
    case WordDirection::BOTTOM_LEFT:
      return {-1, 1};
    case WordDirection::LEFT:
      return {-1, 0};
    case WordDirection::TOP_LEFT:
      return {-1, -1};
  }
  return {0, 0};
}

namespace WordSearch::Utils {
namespace {
// Rounds half away from zero to `decimals` places and prints without trailing zeros.
std::string TrimmedDecimal(double value, int decimals) {
  const double factor = std::pow(10.0, decimals);
  const double rounded = std::round(value * factor) / factor;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
  std::string text = buffer;
  // Zeros are stripped only after a decimal point; otherwise a whole number such as "100" would
  // shrink to "1".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    // "10.00" has become "10." by now, and loses the point to read "10".
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string Grouped(int64_t num) {
  const bool negative = num < 0;
  // The negation is done unsigned because the lowest int64_t has no positive counterpart, and
  // negating it as signed would overflow.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left form whole groups of three: "12345" has three left
    // at i = 2, giving "12,345". The i > 0 test keeps "123" from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}
}  // namespace

char RandomCharacter(RandomSource& random, std::string_view possibleCharacters) {
  if (possibleCharacters.empty()) possibleCharacters = allCharacters;
  return possibleCharacters[static_cast<std::size_t>(random.Range(0, static_cast<int>(possibleCharacters.size())))];
}

CalendarTime GetCurrentUtc(const Clock& clock) { return clock.UtcNow(); }
CalendarTime GetCurrentLocalTime(const Clock& clock) { return clock.LocalNow(); }
int64_t GetCurrentUtcLong(const Clock& clock) { return clock.UtcMillis(); }
int64_t GetCurrentLocalTimeMilliseconds(const Clock& clock) { return clock.LocalMillis(); }
int64_t ConvertTimeToMilliseconds(const CalendarTime& time) { return FromCalendar(time); }
CalendarTime ConvertMillisecondsToTime(int64_t milliseconds) { return ToCalendar(milliseconds); }

Rect ScreenSafeArea() { return ScreenInfo::Current().safeArea; }

float CalculateCanvasWidthBaseScreenHeight() {
  const ScreenInfo& screen = ScreenInfo::Current();
  // Avoids dividing by zero when the screen has no height yet; the base width makes the scale come
  // out as 1.
  if (screen.height <= 0) return static_cast<float>(BASE_SCREEN_WIDTH);
  return static_cast<float>(BASE_SCREEN_HEIGHT) * static_cast<float>(screen.width) / static_cast<float>(screen.height);
}

Vector3 GetScaleBaseScreenHeight() {
  const float w = CalculateCanvasWidthBaseScreenHeight();
  // The scale only ever shrinks. A 1080 by 2400 screen gives a canvas width of 1920 * 1080 / 2400
  // = 864 and a scale of 0.8, while wider screens stay at 1.
  if (w < static_cast<float>(BASE_SCREEN_WIDTH)) {
    const float s = w / static_cast<float>(BASE_SCREEN_WIDTH);
    return {s, s, 1};
  }
  return {1, 1, 1};
}

std::string GetCommoditySpriteName(CommodityType type) {
  switch (type) {
    case CommodityType::BOOST_HINT:
      return "Hint-Icon";
    case CommodityType::BOOST_CLEAR:
      return "Fire-Icon";
    case CommodityType::BOOST_SHUFFLE:
      return "Shuffle-Icon";
    case CommodityType::COIN:
      return "Coin-Icon";
    // Every other type, TOTAL included, shares this icon.
    default:
      return "Bolt-Icon";
  }
}

// The factor is pi / 180, turning degrees into radians.
float Sin(float angleDegree) { return std::sin(angleDegree * 0.017453292f); }
float Cos(float angleDegree) { return std::cos(angleDegree * 0.017453292f); }

std::string ToReadableString(int64_t span) {
  // Components truncate toward zero, as a signed duration's do.
  const int64_t days = span / kMillisPerDay;
  // Each remainder drops the larger units already counted: 93,780,000 ms is 1 day, then 2 hours,
  // then 3 minutes.
  const int64_t hours = (span % kMillisPerDay) / kMillisPerHour;
  const int64_t minutes = (span % kMillisPerHour) / kMillisPerMinute;
  std::string result;
  auto part = [&result](int64_t component, const char* unit) {
    if (std::llabs(component) > 0) {
      result += std::to_string(component) + " " + unit + (component == 1 ? "" : "s") + ", ";
    }
  };
  part(days, "day");
  part(hours, "hour");
  part(minutes, "minute");
  // Each part ends with a separator, so the last one is cut off here.
  if (result.size() >= 2 && result.compare(result.size() - 2, 2, ", ") == 0) result.resize(result.size() - 2);
  return result.empty() ? "0 seconds" : result;
}

std::string FormatNumber(int64_t num) {
  const double value = static_cast<double>(num);
  // Ranges are tested from the largest down, with fewer decimals for longer numbers: 123,456,789
  // gives "123.5M" and 1,234,567 gives "1.23M".
  if (num >= 100000000) return TrimmedDecimal(value / 1000000.0, 1) + "M";
  if (num >= 1000000) return TrimmedDecimal(value / 1000000.0, 2) + "M";
  // A count that rounds up to a thousand thousands reads in millions: 999,999 is "1M", never "1000K".
  if (num >= 100000) {
    // Rounds to a tenth of a thousand, as the K text does, to see whether it would reach 1000:
    // 999,949 stays "999.9K", while 999,950 becomes "1M".
    const double thousands = std::round(value / 100.0) / 10.0;
    return thousands >= 1000 ? TrimmedDecimal(value / 1000000.0, 2) + "M" : TrimmedDecimal(value / 1000.0, 1) + "K";
  }
  if (num >= 10000) return TrimmedDecimal(value / 1000.0, 2) + "K";
  // Negative numbers fail every threshold above and are written in full, so -1,500,000 is not
  // shortened.
  return Grouped(num);
}

}  // namespace WordSearch::Utils
}  // namespace wg
