// Word-stack screen cost on the largest shipped level: one frame (update and draw list) while found words
// burst and the letters fall.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/backend/headless/headless_host.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "engine/scene/transform_extension.h"
#include "game/game_services.h"
#include "ui/assets/asset_bundle_service.h"
#include "ui/assets/my_template_manager.h"
#include "ui/audio/audio_manager.h"
#include "ui/game_context.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/word_stack_templates.h"
#include "wordstack/view/ws_letter_board_view_model.h"

namespace {

using namespace wg;
using State = WSLetterBoardViewModel::PuzzleBoardState;

struct Screen {
  Screen() {
    const std::filesystem::path data = std::filesystem::path(WG_SOURCE_DIR) / "data";
    services = GameServices::Start(data, {Clock::Global(), Random::Engine()}, std::make_unique<MemoryKeyValueStore>(),
                                   nullptr, nullptr);
    host = std::make_unique<HeadlessHost>();
    Node& root = host->Root();
    auto* assets = root.AddChild("Assets")->AddComponent<AssetBundleService>(AssetBundleService::ArchivePath(data));
    assets->LoadNow();
    root.AddChild("Templates")->AddComponent<MyTemplateManager>();
    auto* audio = root.AddChild("Audio")->AddComponent<AudioManager>();
    audio->Bind(assets, services->account.get());
    // Holds a reference to the services and bare pointers to two components of the host's node
    // tree, so it is usable only while both exist.
    context = std::make_unique<GameContext>(GameContext{*services, assets, audio});
    RegisterWordStackTemplates();
    Node* node = TransformExtension::InstantiateElement(
        &root, MyTemplateManager::LoadTemplate(WordStackGameViewModel::kTemplate, *context));
    controller = node->GetComponent<WordStackGameViewModel>();
    // The level with the most letters on its board.
    size_t most = 0;
    // Numbers without a level are skipped. Letters are summed over the word list, so "cat" and
    // "frog" would give 7, and the strict comparison keeps the earliest level on a tie.
    for (int level = 1; level <= 200; ++level) {
      auto model = services->chapters->GetLevel(level);
      if (!model) continue;
      size_t letters = 0;
      for (const std::string& word : model->WordList) letters += word.size();
      if (letters > most) most = letters, biggest = *model, bigLevel = level;
    }
    letterCount = static_cast<int>(most);
  }
  ~Screen() {
    // The node tree goes first, while the services its components were given still exist;
    // `controller` dangles from here on.
    host.reset();
    services.reset();
  }
  void Start() {
    // Returns only once the board is playable, stepping the host through the entrance, so callers
    // can solve a word right away.
    controller->StartLevel(biggest, std::nullopt, services->dictionary.get(), services->random);
    while (controller->Board()->State() != State::SWAPPABLE) host->Step();
  }

  std::unique_ptr<GameServices> services;
  std::unique_ptr<GameContext> context;
  std::unique_ptr<HeadlessHost> host;
  WordStackGameViewModel* controller = nullptr;
  WSLevelModel biggest;
  int bigLevel = 0;
  int letterCount = 0;
  DrawList drawList;
};

// Frames between a found word and the board being playable again (the burst, then the fall), word after word.
void BM_FrameDuringBurstAndFall(benchmark::State& state) {
  LogCapture quiet;
  // Seeded before the screen is built, because its services are handed this engine and the levels
  // are started from it.
  Random::SeedAll(7);
  Screen s;
  s.Start();
  // Taken once and used across restarts, so it relies on the controller keeping the same board
  // object when a level starts again.
  WSLetterBoardViewModel& board = *s.controller->Board();
  int64_t frames = 0;
  for (auto _ : state) {
    // True on the first pass, since Start leaves the board playable, and again whenever a fall has
    // finished. Restarting a finished level and solving the next word happen with the timer
    // stopped; passes in between only advance the animation.
    if (board.State() == State::SWAPPABLE || board.State() == State::WIN) {
      state.PauseTiming();
      if (s.controller->LevelEnded() || board.State() == State::WIN) s.Start();
      s.controller->CheatSolveOneWord();
      state.ResumeTiming();
    }
    // One iteration is one frame, so a single word's burst and fall spread over many iterations
    // and the reported time is per frame, not per word.
    s.host->Step();
    s.host->GetEngine().BuildDrawList(s.drawList);
    benchmark::DoNotOptimize(s.drawList.Vertices().data());
    ++frames;
  }
  state.counters["level"] = s.bigLevel;
  state.counters["letters"] = s.letterCount;
  // Counts the last frame's list only, so it depends on where in the animation the run stopped.
  state.counters["vertices"] = static_cast<double>(s.drawList.Vertices().size());
}
BENCHMARK(BM_FrameDuringBurstAndFall)->Unit(benchmark::kMicrosecond);

}  // namespace
