// Word-search generation cost: every level from 1 to 1000 (median, 99th percentile, board growths), the challenge
// board, and one 15 × 15 board of 20 words beside its floor, the same placement done on a bare grid of letters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/dictionary_manager.h"
#include "core/game_config_manager.h"
#include "core/word_search_utils.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "wordsearch/model/base_game_play_model.h"
#include "wordsearch/model/puzzle_generator_manager.h"
#include "wordsearch/model/time_challenge_game_play_model.h"

namespace {

// Members are built in the order they are declared, and each one is passed to those below it: the
// generator takes the dictionary and the configuration, and both of those take the resources.
// Moving one up would hand over an object not yet built.
struct ShippedGame {
  ShippedGame()
      : resources(std::filesystem::path(WG_SOURCE_DIR) / "data"),
        config(resources),
        dictionary(resources),
        generator(dictionary, config, wg::Random::Engine()) {
    generator.LoadLevelData(resources);
  }
  wg::Resources resources;
  wg::GameConfigManager config;
  wg::DictionaryManager dictionary;
  wg::PuzzleGeneratorManager generator;
};

// Shared by the benchmarks here, which reach it before their timed loops so that the one-off
// loading is not measured.
ShippedGame& Game() {
  static ShippedGame game;
  return game;
}

// Takes its samples by value because nth_element reorders them. The index is rounded down: of 5000
// samples, a fraction of 0.99 gives 4949.01, so element 4949 in sorted order. The fraction must
// lie between 0 and 1; no samples give 0.
double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

// One pass over levels 1..1000 per iteration; each level is timed on its own.
void BM_GenerateLevels1To1000(benchmark::State& state) {
  Game();
  wg::LogCapture quiet;
  wg::Random::SeedAll(1);
  std::vector<double> microseconds;
  // The generator is shared and its count may already have moved, so only the difference over this
  // run is reported.
  const int64_t growthsBefore = Game().generator.BoardGrowthCount();
  int64_t passes = 0;
  for (auto _ : state) {
    for (int level = 1; level <= 1000; ++level) {
      const auto start = std::chrono::steady_clock::now();
      auto model = Game().generator.GenerateGamePlayBaseOnLevel(level);
      const auto stop = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(model.get());
      microseconds.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }
    // Falls outside the clock of each level but inside the time of the whole pass.
    quiet.Clear();
    ++passes;
  }
  const double growths = static_cast<double>(Game().generator.BoardGrowthCount() - growthsBefore);
  state.counters["median_us_per_level"] = Percentile(microseconds, 0.5);
  state.counters["p99_us_per_level"] = Percentile(microseconds, 0.99);
  state.counters["max_us_per_level"] = *std::max_element(microseconds.begin(), microseconds.end());
  state.counters["growths_per_1000_levels"] = passes > 0 ? growths / static_cast<double>(passes) : 0;
}
BENCHMARK(BM_GenerateLevels1To1000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GenerateTimeChallenge(benchmark::State& state) {
  Game();
  wg::LogCapture quiet;
  wg::Random::SeedAll(2);
  const auto& challenge = Game().config.ConfigDataModel().TIME_CHALLENGE_CONFIG;
  // Stands in when the configuration has no time challenge, so the benchmark can still run.
  const wg::TimeChallengeConfigModel settings =
      challenge ? *challenge : wg::TimeChallengeConfigModel{1, 3, 6, 5, 8, 60};
  int64_t n = 0;
  for (auto _ : state) {
    auto model = Game().generator.GenerateTimeChallengePlayMode(settings);
    benchmark::DoNotOptimize(model.get());
    if (++n % 1000 == 0) quiet.Clear();
  }
}
BENCHMARK(BM_GenerateTimeChallenge)->Unit(benchmark::kMicrosecond);

constexpr int kSide = 15;

// Twenty words, five each of 6, 5, 4 and 3 letters (longest first, as levels list them): 90 of the 225 cells.
const std::vector<std::string>& TwentyWords() {
  // Chosen once, from a source with its own seed, so the real generator and the floor place the
  // same words however the global random numbers were seeded before.
  static const std::vector<std::string> words = [] {
    wg::RandomSource random(20);
    std::vector<std::string> chosen;
    for (int length = 6; length >= 3; --length) {
      for (std::string& word : Game().dictionary.GetRandomWordsByLength(length, 5, random)) {
        chosen.push_back(std::move(word));
      }
    }
    return chosen;
  }();
  return words;
}

// Whether every placed word reads at its cells.
int MissingWords(const wg::BoardTileGrid& board, const wg::PuzzleWordList& models, std::size_t wanted) {
  // Starts with the words that got no model at all: 20 wanted and 18 models give 2. Each model
  // that does not read correctly on the board then adds one.
  int missing = static_cast<int>(wanted) - static_cast<int>(models.size());
  for (const auto& model : models) {
    for (int i = 0; i < model->Length(); ++i) {
      const wg::BoardTileModel* tile = board.At(model->CellOfLetter(i));
      if (!tile || tile->GetCharacter(true) != model->Word()[static_cast<std::size_t>(i)]) {
        ++missing;
        // One wrong or absent tile settles it, so a word counts once however many of its letters
        // are wrong.
        break;
      }
    }
  }
  return missing;
}

void BM_Board15x15With20Words(benchmark::State& state) {
  const std::vector<std::string>& words = TwentyWords();
  wg::LogCapture quiet;
  // Runs again for each repetition, so all of them start from the same seed.
  wg::Random::SeedAll(15);
  for (auto _ : state) {
    // Made anew for each board because the generator can enlarge it; a size carried over would let
    // one grown board change the next.
    wg::Vector2Int size{kSide, kSide};
    wg::PuzzleWordList models;
    wg::BoardTileGrid board = Game().generator.GeneratePuzzleBoard(size, words, false, models);
    benchmark::DoNotOptimize(board.At(0, 0));
  }
  // Outside the timing: how often a word went missing or the board had to grow, over 2000 more boards.
  int missing = 0;
  int grown = 0;
  constexpr int kChecked = 2000;
  for (int i = 0; i < kChecked; ++i) {
    wg::Vector2Int size{kSide, kSide};
    wg::PuzzleWordList models;
    const wg::BoardTileGrid board = Game().generator.GeneratePuzzleBoard(size, words, false, models);
    missing += MissingWords(board, models, words.size());
    grown += size.x != kSide ? 1 : 0;
    quiet.Clear();
  }
  // The divisor is 2000 boards of 20 words, so 40 missing words out of 40000 read as 0.1.
  state.counters["missing_words_pct"] = 100.0 * missing / (kChecked * static_cast<double>(words.size()));
  state.counters["grown_boards_pct"] = 100.0 * grown / kChecked;
}
BENCHMARK(BM_Board15x15With20Words)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The floor: the generator's placement rules (ten directions turning clockwise, ten start cells each drawn where the
// word fits, a clash undone, filler letters after) on a bare array of letters, drawing from the same random source
// under one lock for the whole run. No tiles, no word objects.
using BareCells = std::array<char, static_cast<std::size_t>(kSide) * kSide>;

struct BarePlacement {
  int x = 0, y = 0, direction = 0;
};

// The first cell of a run of `length` along one axis that stays on a side of `side` cells.
void StartRange(int step, int length, int side, int& lo, int& hi) {
  // The range is half open. On a side of 15, a 6-letter word may start at 0 to 9 going up, at 5 to
  // 14 going down, and anywhere when the step is 0. A word longer than the side gets an empty
  // range when it moves along the axis.
  lo = step < 0 ? length - 1 : 0;
  hi = step > 0 ? side - length + 1 : side;
}

// Gives up at the first word that finds no place, leaving the earlier ones in the cells. There may
// be at most 32 words, the size of `placements`.
bool BarePlaceAll(const std::vector<std::string>& words, wg::RandomDrawer& random, BareCells& cells,
                  std::array<BarePlacement, 32>& placements) {
  cells.fill(0);
  int d = 0;
  std::size_t w = 0;
  for (const std::string& word : words) {
    const int n = static_cast<int>(word.size());
    bool placed = false;
    for (int directionAttempt = 0; directionAttempt < 10 && !placed; ++directionAttempt) {
      // Carries over between words, so each word begins with the direction after the last one
      // tried. Ten attempts over eight directions try two of them twice.
      d = (d + 1) % 8;
      const wg::Vector2Int step = wg::DirectionStep(static_cast<wg::WordDirection>(d));
      int loX = 0, hiX = 0, loY = 0, hiY = 0;
      StartRange(step.x, n, kSide, loX, hiX);
      StartRange(step.y, n, kSide, loY, hiY);
      // A direction too short for the word still uses up one of the ten attempts.
      if (hiX <= loX || hiY <= loY) continue;
      for (int positionAttempt = 0; positionAttempt < 10 && !placed; ++positionAttempt) {
        const int x = random.Range(loX, hiX);
        const int y = random.Range(loY, hiY);
        std::array<int, 16> filled{};
        int filledCount = 0;
        bool clash = false;
        for (int i = 0; i < n && !clash; ++i) {
          // Cells are stored column by column: x 2, y 3 is index 33, and a step of 1 in x adds 15.
          const int index = (x + i * step.x) * kSide + y + i * step.y;
          char& cell = cells[static_cast<std::size_t>(index)];
          if (cell == 0) {
            cell = word[static_cast<std::size_t>(i)];
            // Only cells this word filled are noted. A matching letter already there is shared and
            // belongs to an earlier word.
            filled[static_cast<std::size_t>(filledCount++)] = index;
          } else {
            clash = cell != word[static_cast<std::size_t>(i)];
          }
        }
        if (clash) {
          // Clears just the noted cells, so a crossing with an earlier word keeps its letter.
          for (int k = 0; k < filledCount; ++k)
            cells[static_cast<std::size_t>(filled[static_cast<std::size_t>(k)])] = 0;
          continue;
        }
        placements[w] = {x, y, d};
        placed = true;
      }
    }
    if (!placed) return false;
    ++w;
  }
  return true;
}

void BM_FlatGridPlacementFloor(benchmark::State& state) {
  const std::vector<std::string>& words = TwentyWords();
  wg::RandomSource source(15);
  wg::RandomDrawer random(source);
  BareCells cells{};
  std::array<BarePlacement, 32> placements{};
  int64_t failed = 0;
  for (auto _ : state) {
    // A failed board is counted but still gets its filler letters, so its time stays in the
    // result.
    if (!BarePlaceAll(words, random, cells, placements)) ++failed;
    for (char& cell : cells) {
      // Zero marks a cell no word has taken. The filler does not hinder the next board, since
      // placing begins by clearing every cell.
      if (cell == 0) cell = wg::WordSearch::Utils::allCharacters[static_cast<std::size_t>(random.Range(0, 26))];
    }
    benchmark::DoNotOptimize(cells.data());
    benchmark::DoNotOptimize(placements.data());
  }
  state.counters["failed_boards_pct"] = 100.0 * static_cast<double>(failed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FlatGridPlacementFloor)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
