// Saving a 15 × 15 word-search level under "ngp" and restoring it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/full_board_level.h"
#include "core/dictionary_manager.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "wordsearch/model/game_play_model_factory.h"

namespace {

std::unique_ptr<wg::BaseGamePlayModel> FullBoardLevel() {
  // Built on the first call and kept, so repeated runs of the benchmark don't load the data again;
  // each is constructed from ones above it, so the order matters.
  static const wg::Resources resources(std::filesystem::path(WG_SOURCE_DIR) / "data");
  static wg::DictionaryManager dictionary(resources);
  static wg::GameConfigManager config(resources);
  static wg::PuzzleGeneratorManager generator(dictionary, config, wg::Random::Engine());
  return wg::bench::FullBoardLevel(wg::GameMode::BUTTERFLY, generator);
}

void BM_SaveAndRestore15x15(benchmark::State& state) {
  wg::LogCapture quiet;
  auto level = FullBoardLevel();
  wg::MemoryKeyValueStore store;
  int64_t n = 0;
  for (auto _ : state) {
    level->Save(store);
    auto restored = wg::LoadSavedGamePlay(store, level->Rules());
    benchmark::DoNotOptimize(restored.get());
    // Drops the captured log after iterations 1000, 2000 and so on, so it doesn't grow for the
    // whole run.
    if (++n % 1000 == 0) quiet.Clear();
  }
  // Size of the last save; a missing key would count as 0.
  state.counters["saved_bytes"] = static_cast<double>(store.GetTextOr("ngp", "").size());
}
BENCHMARK(BM_SaveAndRestore15x15)->Unit(benchmark::kMicrosecond);

}  // namespace
