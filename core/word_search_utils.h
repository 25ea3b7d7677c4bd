// Stateless helpers shared by every part of the game: time stamps, shuffling, weighted choice, formatting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game_types.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/platform/vector.h"

namespace wg {

// The step of one letter in a direction; (0, 0) outside 0–7. x grows right, y grows down.
Vector2Int DirectionStep(WordDirection direction);

// Fisher–Yates over a vector or an array, under one lock of `source`.
template <typename List>
void ShuffleWith(List& list, RandomSource& source) {
  RandomDrawer rng(source);
  std::size_t n = list.size();
  while (n > 1) {
    const auto k = static_cast<std::size_t>(rng.Range(0, static_cast<int>(n)));
    --n;
    std::swap(list[k], list[n]);
  }
}

namespace WordSearch::Utils {

inline constexpr int BASE_SCREEN_HEIGHT = 1920;
inline constexpr int BASE_SCREEN_WIDTH = 1080;
inline constexpr std::string_view allCharacters = "abcdefghijklmnopqrstuvwxyz";

// One character of `possibleCharacters` (or of a–z when empty), uniformly by position.
char RandomCharacter(RandomSource& random, std::string_view possibleCharacters = allCharacters);

// Readings of the clock the caller was handed.
CalendarTime GetCurrentUtc(const Clock& clock);
CalendarTime GetCurrentLocalTime(const Clock& clock);
int64_t GetCurrentUtcLong(const Clock& clock);
int64_t GetCurrentLocalTimeMilliseconds(const Clock& clock);
int64_t ConvertTimeToMilliseconds(const CalendarTime& time);
CalendarTime ConvertMillisecondsToTime(int64_t milliseconds);

// Fisher–Yates with the word-search shuffle generator, over a vector or an array.
template <typename List>
void Shuffle(List& list) {
  ShuffleWith(list, Random::WordSearchShuffle());
}

Rect ScreenSafeArea();
float CalculateCanvasWidthBaseScreenHeight();
Vector3 GetScaleBaseScreenHeight();

// One entry of a non-empty list, each entry chosen in proportion to its `weight`.
template <typename Item>
const Item& GetRandomRewardByWeight(const std::vector<Item>& items, RandomSource& random) {
  int total = 0;
  for (const Item& item : items) total += item.weight;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    const int r = random.Range(0, total);
    if (r < items[i].weight) return items[i];
    total -= items[i].weight;
  }
  return items.back();
}

std::string GetCommoditySpriteName(CommodityType type);
float Sin(float angleDegree);
float Cos(float angleDegree);
// "1 day, 2 hours"; seconds are never shown; "0 seconds" when nothing else is.
std::string ToReadableString(int64_t spanMilliseconds);
// "9,999", "10K", "1.5M".
std::string FormatNumber(int64_t num);

}  // namespace WordSearch::Utils

namespace WordStack::Utils {
// The same shuffle with the word-stack generator.
template <typename List>
void Shuffle(List& list) {
  ShuffleWith(list, Random::WordStackShuffle());
}
}  // namespace WordStack::Utils

}  // namespace wg
