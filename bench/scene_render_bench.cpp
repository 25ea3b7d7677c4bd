// Offscreen render cost of the 225-tile scene with the software renderer, at 540 × 960 and 1080 × 1920.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/scene_tiles.h"
#include "engine/backend/sdl/sdl_renderer.h"

namespace wg {
namespace {

// The scene is stepped once, before the loop, and then stands still, so each iteration builds the
// list from the same state and no update cost is mixed in.
void BM_BuildDrawList225Tiles(benchmark::State& state) {
  HeadlessHost host;
  host.LoadDefaultFont(std::string(WG_SOURCE_DIR) + "/assets/fonts/Comfortaa-Bold.ttf");
  bench::BuildTiles(host.Root());
  host.Step();
  DrawList list;
  for (auto _ : state) {
    host.GetEngine().BuildDrawList(list);
    benchmark::DoNotOptimize(list.Vertices().data());
  }
}
BENCHMARK(BM_BuildDrawList225Tiles)->Unit(benchmark::kMicrosecond);

void BM_SoftwareRender225Tiles(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  HeadlessHost host;
  host.LoadDefaultFont(std::string(WG_SOURCE_DIR) + "/assets/fonts/Comfortaa-Bold.ttf");
  bench::BuildTiles(host.Root());
  host.Step();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  // Drawing keeps to 1080 × 1920 units whatever the surface: at 540 × 960 SDL halves the scale, so
  // 100 units cover 50 pixels.
  SDL_RenderSetLogicalSize(renderer, 1080, 1920);
  {
    // The inner scope ends this object before the SDL renderer it was given is destroyed.
    SdlRenderer draw(renderer);
    DrawList list;
    for (auto _ : state) {
      host.Step();
      host.GetEngine().BuildDrawList(list);
      draw.Draw(list);
      // SDL may queue draw calls; flushing makes their cost fall inside the iteration that issued
      // them.
      SDL_RenderFlush(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareRender225Tiles)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wg
