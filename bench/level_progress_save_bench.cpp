// The save a found word makes (the whole account and the level in progress, one write to a real SQLite file):
// on a 15 × 15 word-search level and on the largest shipped word-stack level. Then the account's whole save at
// a large state (word-search level 5000 and word-stack level 200 both in progress) beside its floor: a plain
// sqlite3 program writing the same rows to a file of the same settings, in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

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

// A store that notes which keys a save sets, so the floor can write the same rows.
class NotingStore : public wg::KeyValueStore {
 public:
  explicit NotingStore(std::unique_ptr<wg::KeyValueStore> inner) : _inner(std::move(inner)) {}
  [[nodiscard]] bool Has(std::string_view key) const override { return _inner->Has(key); }
  [[nodiscard]] std::optional<std::string> GetText(std::string_view key) const override { return _inner->GetText(key); }
  [[nodiscard]] std::optional<int64_t> GetInteger(std::string_view key) const override {
    return _inner->GetInteger(key);
  }
  void SetText(std::string_view key, std::string_view value) override {
    _inner->SetText(key, value);
    noted.insert_or_assign(std::string(key), std::string(value));
  }
  void SetInteger(std::string_view key, int64_t value) override {
    _inner->SetInteger(key, value);
    noted.insert_or_assign(std::string(key), value);
  }
  void Delete(std::string_view key) override { _inner->Delete(key); }
  [[nodiscard]] wg::StoreResult WriteToStorage() override { return _inner->WriteToStorage(); }
  [[nodiscard]] wg::StoreResult WriteToStorageUnflushed() override { return _inner->WriteToStorageUnflushed(); }

  std::map<std::string, std::variant<std::string, int64_t>> noted;

 private:
  std::unique_ptr<wg::KeyValueStore> _inner;
};

// The game at word-search level 5000 and word-stack level 200, both levels in progress, over a save file.
struct LargeState {
  explicit LargeState(const TempStoreFile& file) {
    std::string error;
    auto inner = wg::SqliteKeyValueStore::Open(file.Path());
    if (!inner) return;
    auto noting = std::make_unique<NotingStore>(std::move(inner));
    store = noting.get();
    services = wg::GameServices::Start(std::filesystem::path(WG_SOURCE_DIR) / "data",
                                       {wg::Clock::Global(), wg::Random::Engine()}, std::move(noting), nullptr, &error);
    if (!services) return;
    (void)services->account->MoveToLevel(5000);
    (void)services->account->MoveToWordStackLevel(200);
    search = std::make_unique<wg::WordSearchSession>(*services);
    stack = std::make_unique<wg::WordStackSession>(*services);
    if (search->Start(wg::GameMode::NORMAL) != wg::StartRefusal::NONE ||
        !stack->Start([](std::vector<wg::WSPuzzleActionModel>&) {})) {
      services.reset();
      return;
    }
    (void)services->account->Save();
    store->noted.clear();
    (void)services->account->Save();  // what one save sets, with both levels in progress
  }
  [[nodiscard]] bool Ready() const { return services && search->Model() && stack->Manager(); }

  NotingStore* store = nullptr;
  std::unique_ptr<wg::GameServices> services;
  std::unique_ptr<wg::WordSearchSession> search;
  std::unique_ptr<wg::WordStackSession> stack;
};

void BM_AccountSaveLargeState(benchmark::State& state) {
  TempStoreFile file("wg-bench-large");
  std::optional<LargeState> game;
  {
    wg::LogCapture quiet;
    game.emplace(file);
  }
  if (!game->Ready()) {
    state.SkipWithError("the game could not reach the large state");
    return;
  }
  // As the window runs: info lines are dropped, where a capture would copy each save's text once more.
  wg::Log::SetMinimumLevel(wg::LogLevel::Warning);
  for (auto _ : state) benchmark::DoNotOptimize(game->services->account->Save());
  wg::Log::SetMinimumLevel(wg::LogLevel::Info);
  std::size_t bytes = 0;
  for (const auto& [key, value] : game->store->noted) {
    if (const auto* text = std::get_if<std::string>(&value)) bytes += text->size();
  }
  state.counters["rows"] = static_cast<double>(game->store->noted.size());
  state.counters["saved_bytes"] = static_cast<double>(bytes);
  if (game->services->account->LastSaveResult() != wg::StoreResult::OK) state.SkipWithError("a save failed");
}
BENCHMARK(BM_AccountSaveLargeState)->Unit(benchmark::kMicrosecond);

// The floor: the rows that save sets, written by bare sqlite3 calls in one transaction to a file opened as the
// game opens its own (WAL, synchronous FULL, the same table).
void BM_AccountSaveLargeStateSqliteFloor(benchmark::State& state) {
  wg::LogCapture quiet;
  std::map<std::string, std::variant<std::string, int64_t>> rows;
  {
    TempStoreFile gameFile("wg-bench-large-rows");
    LargeState game(gameFile);
    if (!game.Ready()) {
      state.SkipWithError("the game could not reach the large state");
      return;
    }
    rows = game.store->noted;
  }
  TempStoreFile file("wg-bench-floor");
  sqlite3* db = nullptr;
  if (sqlite3_open(file.Path().c_str(), &db) != SQLITE_OK) {
    state.SkipWithError("cannot open the floor's file");
    sqlite3_close(db);
    return;
  }
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                          "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text_value TEXT, "
                          "int_value INTEGER)"}) {
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  }
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, kind, text_value, int_value) VALUES (?1, ?2, ?3, ?4)", -1,
                       &stmt, nullptr);
    for (const auto& [key, value] : rows) {
      sqlite3_reset(stmt);
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_int(stmt, 2, 0);
        sqlite3_bind_text(stmt, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        sqlite3_bind_null(stmt, 4);
      } else {
        sqlite3_bind_int(stmt, 2, 1);
        sqlite3_bind_null(stmt, 3);
        sqlite3_bind_int64(stmt, 4, std::get<int64_t>(value));
      }
      sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      state.SkipWithError("the floor's commit failed");
      break;
    }
  }
  state.counters["rows"] = static_cast<double>(rows.size());
  sqlite3_close(db);
}
BENCHMARK(BM_AccountSaveLargeStateSqliteFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
