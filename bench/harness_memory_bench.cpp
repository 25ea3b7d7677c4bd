// The harness's memory over many levels, as a bot plays it: every word-search level won through its commands,
// the analytics read after each. Prints the heap in use per level over the later levels (glibc's count of
// allocated bytes), which should be flat: what the harness keeps must not grow with the levels played.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/log.h"
#include "harness/harness_session.h"

namespace {

double HeapKb() { return static_cast<double>(mallinfo2().uordblks) / 1024.0; }

// One level won by selecting every listed word, then the analytics read; false when the harness refused.
bool PlayLevel(wg::harness::HarnessSession& harness) {
  const auto send = [&harness](const wg::Json& command) { return *wg::ParseJson(harness.HandleLine(command.dump())); };
  const wg::Json level = send({{"cmd", "ws.start"}});
  if (!level.value("ok", false)) return false;
  for (const wg::Json& word : level["words"]) {
    const wg::Json reply = send({{"cmd", "ws.select"},
                                 {"x", word["x"]},
                                 {"y", word["y"]},
                                 {"direction", word["direction"]},
                                 {"length", word["word"].get<std::string>().size()}});
    if (!reply.value("ok", false)) return false;
  }
  (void)send({{"cmd", "levelEnd.collect"}});  // refused on a level with no chest: nothing to take home
  (void)send({{"cmd", "analytics"}});
  return true;
}

void BM_HarnessMemoryPerLevel(benchmark::State& state) {
  const int warmUp = 100;
  const int levels = static_cast<int>(state.range(0));
  // A folder of its own: the chapters' verdict is kept beside the save file.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("wg-bench-harness-" + std::to_string(::getpid()));
  const std::filesystem::path store = folder / "harness.db";
  for (auto _ : state) {
    wg::LogCapture quiet;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    wg::harness::HarnessOptions options;
    options.dataFolder = std::filesystem::path(WG_SOURCE_DIR) / "data";
    options.store = store.string();
    options.seed = 7;
    options.utc = "2026-12-23T08:00:00Z";
    std::string error;
    auto harness = wg::harness::HarnessSession::Start(options, &error);
    if (!harness) {
      state.SkipWithError(("the harness could not start: " + error).c_str());
      break;
    }
    double before = 0;
    for (int level = 1; level <= warmUp + levels; ++level) {
      if (!PlayLevel(*harness)) {
        state.SkipWithError(("the harness refused level " + std::to_string(level)).c_str());
        break;
      }
      quiet.Clear();  // the captured log is the benchmark's, not the harness's
      if (level == warmUp) before = HeapKb();
    }
    state.counters["KB_per_level"] = (HeapKb() - before) / levels;
    state.counters["heap_KB"] = HeapKb();
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_HarnessMemoryPerLevel)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
