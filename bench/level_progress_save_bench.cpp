// The save a found word makes (the whole account and the level in progress, one write to a real SQLite file):
// on a 15 × 15 word-search level and on the largest shipped word-stack level.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/full_board_level.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "game/game_services.h"
#include "game/word_search_session.h"
#include "game/word_stack_session.h"
#include "wordsearch/model/game_play_model_factory.h"

namespace {

// A save file of its own in the temporary folder, removed with its journal files afterwards.
class TempStoreFile {
 public:
  explicit TempStoreFile(const std::string& name)
      : _path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".db")) {
    Remove();
  }
  ~TempStoreFile() { Remove(); }
  TempStoreFile(const TempStoreFile&) = delete;
  TempStoreFile& operator=(const TempStoreFile&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

 private:
  void Remove() const {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      std::filesystem::remove(_path.string() + suffix, ignored);
  }
  std::filesystem::path _path;
};

// The game over the save file; null, and the benchmark skipped, when it cannot start.
std::unique_ptr<wg::GameServices> StartOn(const TempStoreFile& file, benchmark::State& state) {
  std::string error;
  auto store = wg::SqliteKeyValueStore::Open(file.Path());
  auto services =
      store ? wg::GameServices::Start(std::filesystem::path(WG_SOURCE_DIR) / "data",
                                      {wg::Clock::Global(), wg::Random::Engine()}, std::move(store), nullptr, &error)
            : nullptr;
  if (!services) {
    state.SkipWithError(("the game could not start on a save file: " + error).c_str());
    return nullptr;
  }
  // A first save, so every record exists as in a game played for a while.
  (void)services->account->Save();
  return services;
}

// The saved text of a fresh 15 × 15 level, for a new copy whenever one runs out of words.
std::string FullBoardLevelText(wg::GameServices& services) {
  wg::MemoryKeyValueStore scratch;
  wg::bench::FullBoardLevel(wg::GameMode::NORMAL, *services.generator)->Save(scratch);
  return scratch.GetTextOr(wg::BaseGamePlayModel::kSaveKey, "");
}

void BM_WordSearchFoundWordSave15x15(benchmark::State& state) {
  wg::LogCapture quiet;
  TempStoreFile file("wg-bench-search");
  auto services = StartOn(file, state);
  if (!services) return;
  const std::string fresh = FullBoardLevelText(*services);
  wg::WordSearchSession session(*services);
  int64_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    wg::BaseGamePlayModel* model = session.Model();
    // The last word is never found, so the level never ends and every save is a found word's.
    if (model == nullptr || model->GetUnsolvedWordCount() <= 1) {
      session.Begin(wg::RestoreGamePlayModel(fresh, services->generator->Rules()));
      session.DropPreviousLevel();
      model = session.Model();
      model->ResumeGame();
    }
    const wg::WordModel* word = nullptr;
    for (const auto& candidate : model->PuzzleWords()) {
      if (!model->IsFoundThisWord(candidate->Word())) {
        word = candidate.get();
        break;
      }
    }
    const std::string text = word->Word();
    const wg::WordDirection direction = word->Direction();
    const wg::BoardPositionModel root = word->StartPos();
    if (++n % 1000 == 0) quiet.Clear();
    state.ResumeTiming();
    benchmark::DoNotOptimize(session.ReleaseSelection(text, direction, root, {}));
  }
  state.counters["saved_bytes"] = static_cast<double>(services->store->GetTextOr("ngp", "").size());
  if (services->account->LastSaveResult() != wg::StoreResult::OK) state.SkipWithError("a save failed");
}
BENCHMARK(BM_WordSearchFoundWordSave15x15)->Unit(benchmark::kMicrosecond);

// The shipped word-stack level with the most letters.
int LargestStackLevel(wg::WSChapterManager& chapters) {
  int best = 1;
  std::size_t bestLetters = 0;
  for (int level = 1;; ++level) {
    const auto model = chapters.GetLevel(level);
    if (!model) break;
    std::size_t letters = 0;
    for (const std::string& word : model->WordList) letters += word.size();
    if (letters > bestLetters) {
      bestLetters = letters;
      best = level;
    }
  }
  return best;
}

void BM_WordStackFoundWordSaveLargestLevel(benchmark::State& state) {
  wg::LogCapture quiet;
  TempStoreFile file("wg-bench-stack");
  auto services = StartOn(file, state);
  if (!services) return;
  const int level = LargestStackLevel(*services->chapters);
  (void)services->account->MoveToWordStackLevel(level);
  wg::WordStackSession session(*services);
  int64_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    wg::WordStackGameManager* manager = session.Manager();
    // The last word is never found: a fresh board (no saved one) replaces a board that is nearly done, or one
    // on which no word can be read straight away.
    auto info = manager ? manager->LetterBoardManager().CheatSolveOneWord() : std::nullopt;
    if (!info || manager->FoundWords().size() + 1 >= manager->LevelModel().WordList.size()) {
      session.Abandon();
      services->store->SetText(wg::AccountManager::kWordStackInProgressKey, "");
      (void)session.Start([](std::vector<wg::WSPuzzleActionModel>&) {});
      manager = session.Manager();
      info = manager ? manager->LetterBoardManager().CheatSolveOneWord() : std::nullopt;
    }
    if (!info) {
      state.SkipWithError("no word to find on a fresh board");
      break;
    }
    // The board's own work (the letters falling) is measured by the board benchmark: only the save here.
    const wg::ConnectActionStatus status = manager->ValidateWord(info->Word, info->Positions);
    if (++n % 1000 == 0) quiet.Clear();
    state.ResumeTiming();
    benchmark::DoNotOptimize(session.OnJudged(status, info->Word));
  }
  state.counters["level"] = level;
  state.counters["saved_bytes"] =
      static_cast<double>(services->store->GetTextOr(wg::AccountManager::kWordStackInProgressKey, "").size());
  if (services->account->LastSaveResult() != wg::StoreResult::OK) state.SkipWithError("a save failed");
}
BENCHMARK(BM_WordStackFoundWordSaveLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
