// Per-frame update cost of 225 tiles, each with a tween and a routine (no drawing).
#include <benchmark/benchmark.h>

#include "bench/scene_tiles.h"

namespace wg {
namespace {

void BM_SceneUpdate225Tiles(benchmark::State& state) {
  HeadlessHost host;
  bench::BuildTiles(host.Root());
  for (auto _ : state) host.Step();
  state.SetLabel("one frame: input, updates, routines, tweens");
}
BENCHMARK(BM_SceneUpdate225Tiles)->Unit(benchmark::kMicrosecond);

void BM_SceneHitTest225Tiles(benchmark::State& state) {
  HeadlessHost host;
  bench::BuildTiles(host.Root());
  host.Step();
  for (auto _ : state) benchmark::DoNotOptimize(host.GetEngine().ObjectUnderPoint({10, 10}));
}
BENCHMARK(BM_SceneHitTest225Tiles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wg
