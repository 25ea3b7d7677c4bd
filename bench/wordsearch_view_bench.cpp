// Word-search screen cost on a 15 × 15 level: one frame (update and draw list) during a drag and during the exit,
// and the software renderer's drawing of the frame during a drag beside its floor (a plain blend of as many pixels
// as the frame's triangles cover).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/headless/headless_host.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "engine/scene/transform_extension.h"
#include "game/game_services.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/my_template_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/game_context.h"
#include "wordsearch/model/puzzle_generator_manager.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordsearch/view/word_search_templates.h"

namespace {

using namespace wg;

class BenchScreen : public IGameScreenHost {
 public:
  explicit BenchScreen(GameServices& services) : _services(services) {}
  GameServices& Services() override { return _services; }
  bool IsAnyPopupOpen() const override { return false; }
  void OnGameTransitionInComplete() override {}
  void SetInputBlocked(bool) override {}
  Node* GetCurrencyTarget(CommodityType) override { return nullptr; }

 private:
  GameServices& _services;
};

// The game on the headless host with the shipped data, a save file in a temporary folder and the first level
// whose board is 15 × 15.
struct Screen {
  Screen() {
    const std::filesystem::path data = std::filesystem::path(WG_SOURCE_DIR) / "data";
    folder = std::filesystem::temp_directory_path() / "wordgame_view_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    services = GameServices::Start(data, {Clock::Global(), Random::Engine()},
                                   SqliteKeyValueStore::Open(folder / "bench.db"), nullptr, nullptr);
    screen = std::make_unique<BenchScreen>(*services);
    host = std::make_unique<HeadlessHost>();
    Node& root = host->Root();
    auto* assets = root.AddChild("Assets")->AddComponent<AssetBundleService>(AssetBundleService::ArchivePath(data));
    assets->LoadNow();
    root.AddChild("Templates")->AddComponent<MyTemplateManager>();
    auto* audio = root.AddChild("Audio")->AddComponent<AudioManager>();
    audio->Bind(assets, services->account.get());
    context = std::make_unique<GameContext>(GameContext{*services, assets, audio});
    RegisterWordSearchTemplates();
    Node* node = TransformExtension::InstantiateElement(
        &root, MyTemplateManager::LoadTemplate(WordSearchGameViewModel::kTemplate, *context));
    controller = node->GetComponent<WordSearchGameViewModel>();
    for (int level = 1; level < 5000; ++level) {
      if (services->generator->GenerateLevelDataModel(level).BoardSize == 15) {
        bigLevel = level;
        break;
      }
    }
  }
  ~Screen() {
    host.reset();
    services.reset();
    std::filesystem::remove_all(folder);
  }
  // A fresh 15 × 15 level, through its entrance.
  void StartBigLevel() {
    controller->StartGame(services->generator->GenerateGamePlayBaseOnLevel(bigLevel), screen.get(), {});
    host->StepSeconds(1.5f);
  }
  // A fresh 15 × 15 level with a finger down on its top-left letter; `to` is its bottom-right one. False when no
  // level has such a board.
  bool FingerOnBigBoard(Vector2& from, Vector2& to) {
    StartBigLevel();
    BoardViewModel& board = *controller->boardViewModel;
    if (board.Width() != 15) return false;
    from = board.GetBoardTileViewModelByPos(0, 0)->GetCenterPosition();
    to = board.GetBoardTileViewModelByPos(14, 14)->GetCenterPosition();
    host->PointerDown(Pixel(from));
    host->Step();
    return true;
  }
  static Vector2 Pixel(Vector2 layout) {
    return {layout.x + Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2 - layout.y};
  }

  std::filesystem::path folder;
  std::unique_ptr<GameServices> services;
  std::unique_ptr<GameContext> context;
  std::unique_ptr<BenchScreen> screen;
  std::unique_ptr<HeadlessHost> host;
  WordSearchGameViewModel* controller = nullptr;
  int bigLevel = 0;
  DrawList drawList;
};

// The finger's place in frame `frame` of a sweep between two tiles and back, a second each way.
Vector2 Sweep(Vector2 from, Vector2 to, int64_t frame) {
  const float t = static_cast<float>(frame % 60) / 59.0f;
  const float k = t < 0.5f ? t * 2 : 2 - t * 2;
  return from + (to - from) * k;
}

// The finger sweeps back and forth across the board from a corner, so every frame changes the selection and the line.
void BM_FrameDuringDrag(benchmark::State& state) {
  LogCapture quiet;
  Random::SeedAll(7);
  Screen s;
  Vector2 from, to;
  if (!s.FingerOnBigBoard(from, to)) {
    state.SkipWithError("no 15 x 15 level");
    return;
  }
  BoardViewModel& board = *s.controller->boardViewModel;
  int64_t frame = 0;
  for (auto _ : state) {
    s.host->PointerMove(Screen::Pixel(Sweep(from, to, frame)));
    s.host->Step();
    s.host->GetEngine().BuildDrawList(s.drawList);
    benchmark::DoNotOptimize(s.drawList.Vertices().data());
    ++frame;
  }
  state.counters["vertices"] = static_cast<double>(s.drawList.Vertices().size());
  state.counters["selected"] = static_cast<double>(board.SelectingWord()->CurrentSelectedTiles().size());
}
BENCHMARK(BM_FrameDuringDrag)->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  const auto index = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

// Output pixels the list's triangles cover at that scale (overdraw counted).
double CoveredPixels(const DrawList& list, float scale) {
  const auto& v = list.Vertices();
  const auto& idx = list.Indices();
  double area = 0;
  for (const DrawBatch& batch : list.Batches()) {
    for (int i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
      const DrawVertex& a = v[static_cast<size_t>(batch.firstVertex) + static_cast<size_t>(idx[i])];
      const DrawVertex& b = v[static_cast<size_t>(batch.firstVertex) + static_cast<size_t>(idx[i + 1])];
      const DrawVertex& c = v[static_cast<size_t>(batch.firstVertex) + static_cast<size_t>(idx[i + 2])];
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
  }
  return area * scale * scale;
}

// Draws each frame of the drag with `renderer` (its output is width × height); the median and 99th percentile
// in ms. `sync` waits until the frame is drawn.
void DrawDuringDrag(benchmark::State& state, SDL_Renderer* renderer, int width, const std::function<void()>& sync) {
  LogCapture quiet;
  Random::SeedAll(7);
  Screen s;
  Vector2 from, to;
  if (!s.FingerOnBigBoard(from, to)) {
    state.SkipWithError("no 15 x 15 level");
    return;
  }
  SDL_RenderSetLogicalSize(renderer, 1080, 1920);
  std::vector<double> ms;
  SdlRenderer draw(renderer);
  int64_t frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.host->PointerMove(Screen::Pixel(Sweep(from, to, frame++)));
    s.host->Step();
    s.host->GetEngine().BuildDrawList(s.drawList);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    draw.Draw(s.drawList);
    sync();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["median_ms"] = Percentile(ms, 0.5);
  state.counters["p99_ms"] = Percentile(ms, 0.99);
  state.counters["screens_of_pixels"] =
      CoveredPixels(s.drawList, static_cast<float>(width) / 1080.0f) / (static_cast<double>(width) * width * 16 / 9);
}

// The software renderer, into a surface of a window's usual format.
void BM_SoftwareDrawDuringDrag(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  DrawDuringDrag(state, renderer, width, [renderer] { SDL_RenderFlush(renderer); });
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareDrawDuringDrag)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The window's accelerated renderer (under Xvfb: Mesa's software GL), in a hidden window; skipped without a
// display. Reading one pixel back waits for the frame.
void BM_WindowRendererDrawDuringDrag(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (renderer == nullptr) {
    if (window) SDL_DestroyWindow(window);
    state.SkipWithError("no accelerated renderer");
    return;
  }
  DrawDuringDrag(state, renderer, width, [renderer] {
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  });
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
}
BENCHMARK(BM_WindowRendererDrawDuringDrag)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The floor: a plain scalar source-over blend of as many pixels as the drag's frame covers, into a buffer of
// the output's size.
void BM_PixelBlendFloor(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  LogCapture quiet;
  Random::SeedAll(7);
  Screen s;
  s.StartBigLevel();
  s.host->GetEngine().BuildDrawList(s.drawList);
  const auto covered = static_cast<size_t>(CoveredPixels(s.drawList, static_cast<float>(width) / 1080.0f));
  std::vector<uint32_t> target(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF402010u);
  const uint32_t source = 0xC0E0C0A0u;
  for (auto _ : state) {
    size_t at = 0;
    for (size_t i = 0; i < covered; ++i) {
      uint32_t& d = target[at];
      const uint32_t a = source >> 24, na = 255 - a;
      uint32_t out = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sc = (source >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= ((sc * a + dc * na + 127) / 255) << shift;
      }
      d = out;
      if (++at == target.size()) at = 0;
    }
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.counters["screens_of_pixels"] = static_cast<double>(covered) / (static_cast<double>(width) * height);
}
BENCHMARK(BM_PixelBlendFloor)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Frames of the exit animation (lines and tiles fading out, the word list shrinking), level after level.
void BM_FrameDuringExit(benchmark::State& state) {
  LogCapture quiet;
  Random::SeedAll(7);
  Screen s;
  int64_t exitFrames = 0;
  RoutineHandle exit;
  for (auto _ : state) {
    if (!exit.IsRunning()) {
      state.PauseTiming();
      s.StartBigLevel();
      s.controller->CheatSolveOneWord();
      s.controller->CheatSolveOneWord();
      exit = s.controller->TransitionOut();
      s.host->StepSeconds(1.5f);  // the wait before anything moves
      state.ResumeTiming();
    }
    s.host->Step();
    s.host->GetEngine().BuildDrawList(s.drawList);
    benchmark::DoNotOptimize(s.drawList.Vertices().data());
    ++exitFrames;
  }
  state.counters["frames"] = static_cast<double>(exitFrames);
}
BENCHMARK(BM_FrameDuringExit)->Unit(benchmark::kMicrosecond);

}  // namespace
