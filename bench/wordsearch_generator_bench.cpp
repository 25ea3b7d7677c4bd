// Word-search generation cost: every level from 1 to 1000 (median, 99th percentile, board growths) and the challenge
// board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "core/dictionary_manager.h"
#include "core/game_config_manager.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "wordsearch/model/base_game_play_model.h"
#include "wordsearch/model/puzzle_generator_manager.h"
#include "wordsearch/model/time_challenge_game_play_model.h"

namespace {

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

ShippedGame& Game() {
  static ShippedGame game;
  return game;
}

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

}  // namespace
