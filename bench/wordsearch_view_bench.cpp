// Word-search screen cost on a 15 × 15 level: one frame (update and draw list) during a drag and during the exit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/backend/headless/headless_host.h"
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

// The finger sweeps back and forth across the board from a corner, so every frame changes the selection and the line.
void BM_FrameDuringDrag(benchmark::State& state) {
  LogCapture quiet;
  Random::SeedAll(7);
  Screen s;
  s.StartBigLevel();
  BoardViewModel& board = *s.controller->boardViewModel;
  if (board.Width() != 15) {
    state.SkipWithError("no 15 x 15 level");
    return;
  }
  const Vector2 from = board.GetBoardTileViewModelByPos(0, 0)->GetCenterPosition();
  const Vector2 to = board.GetBoardTileViewModelByPos(14, 14)->GetCenterPosition();
  s.host->PointerDown(Screen::Pixel(from));
  s.host->Step();
  int64_t frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame % 60) / 59.0f;
    const float k = t < 0.5f ? t * 2 : 2 - t * 2;
    s.host->PointerMove(Screen::Pixel(from + (to - from) * k));
    s.host->Step();
    s.host->GetEngine().BuildDrawList(s.drawList);
    benchmark::DoNotOptimize(s.drawList.Vertices().data());
    ++frame;
  }
  state.counters["vertices"] = static_cast<double>(s.drawList.Vertices().size());
  state.counters["selected"] = static_cast<double>(board.SelectingWord()->CurrentSelectedTiles().size());
}
BENCHMARK(BM_FrameDuringDrag)->Unit(benchmark::kMicrosecond);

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
