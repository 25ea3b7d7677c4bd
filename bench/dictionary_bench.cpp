// Word lists: loading both sets (puzzle and accepted words), and checking puzzle, accepted-only and absent words.
#include <benchmark/benchmark.h>

#include "core/dictionary_manager.h"
#include "engine/platform/log.h"

namespace {

// Built on the first call and kept until the program ends, so later calls read through the same
// object.
const wg::Resources& ShippedResources() {
  static const wg::Resources resources(std::filesystem::path(WG_SOURCE_DIR) / "data");
  return resources;
}

void BM_LoadAllWordLists(benchmark::State& state) {
  for (auto _ : state) {
    // The manager is built and destroyed inside the timed loop, so its teardown counts along with
    // its loading.
    wg::DictionaryManager dictionary(ShippedResources());
    benchmark::DoNotOptimize(dictionary.WordsByLength().size());
  }
}
BENCHMARK(BM_LoadAllWordLists)->Unit(benchmark::kMillisecond);

void BM_IsAWord(benchmark::State& state, std::vector<std::string> words) {
  // Built before the loop, so the loading stays out of the lookup time.
  wg::DictionaryManager dictionary(ShippedResources());
  std::size_t i = 0;
  for (auto _ : state) {
    // The index wraps round the list: with five words, the sixth lookup takes the first again. An
    // empty list would divide by zero.
    benchmark::DoNotOptimize(dictionary.IsAWord(words[i++ % words.size()]));
  }
}
BENCHMARK_CAPTURE(BM_IsAWord, present, std::vector<std::string>{"cat", "garden", "kitchen", "elephant", "beautiful"});
BENCHMARK_CAPTURE(BM_IsAWord, accepted_only,
                  std::vector<std::string>{"fridge", "laptop", "cupcake", "hippo", "barer", "swum"});
BENCHMARK_CAPTURE(BM_IsAWord, absent, std::vector<std::string>{"qzx", "gardne", "kitchne", "elephnat", "zzzzzzzzzz"});
BENCHMARK_CAPTURE(BM_IsAWord, too_long, std::vector<std::string>{"extraordinarily"});

}  // namespace
