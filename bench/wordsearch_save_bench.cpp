// Saving a 15 × 15 word-search level under "ngp" and restoring it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/dictionary_manager.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "wordsearch/model/game_play_model_factory.h"
#include "wordsearch/model/puzzle_generator_manager.h"

namespace {

std::unique_ptr<wg::BaseGamePlayModel> FullBoardLevel() {
  static const wg::Resources resources(std::filesystem::path(WG_SOURCE_DIR) / "data");
  static wg::DictionaryManager dictionary(resources);
  wg::Random::SeedAll(3);
  const auto words = wg::PuzzleGeneratorManager::GeneratePuzzleWords(65, 3, 10);
  wg::Vector2Int size{15, 15};
  wg::PuzzleWordList models;
  wg::BoardTileGrid board = wg::PuzzleGeneratorManager::GeneratePuzzleBoard(size, words, false, models);
  auto level = wg::CreateGamePlayModel(wg::GameMode::BUTTERFLY);
  level->Init(wg::GameMode::BUTTERFLY, size, std::move(models), std::move(board), 0, false, false);
  return level;
}

void BM_SaveAndRestore15x15(benchmark::State& state) {
  wg::LogCapture quiet;
  auto level = FullBoardLevel();
  wg::MemoryKeyValueStore store;
  int64_t n = 0;
  for (auto _ : state) {
    level->Save(store);
    auto restored = wg::LoadSavedGamePlay(store);
    benchmark::DoNotOptimize(restored.get());
    if (++n % 1000 == 0) quiet.Clear();
  }
  state.counters["saved_bytes"] = static_cast<double>(store.GetTextOr("ngp", "").size());
}
BENCHMARK(BM_SaveAndRestore15x15)->Unit(benchmark::kMicrosecond);

}  // namespace
