// Fuzz entry points over the game's own readers.
#include "tests/fuzz/fuzz_entries.h"

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "account/account_manager.h"
#include "account/inventory_manager.h"
#include "account/prize_box_manager.h"
#include "core/game_config_manager.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"
#include "features/rules/daily_quest_manager.h"
#include "features/rules/rate_us_manager.h"
#include "game/shipped_data_check.h"
#include "services/analytics/analytic_manager.h"
#include "services/analytics/recording_analytics_sink.h"
#include "ui/assets/asset_pack.h"
#include "wordsearch/model/game_play_model_factory.h"
#include "wordstack/model/word_stack_game_manager.h"
#include "wordstack/model/ws_chapter_manager.h"
#include "wordstack/model/ws_level_parser.h"
#include "wordstack/model/ws_level_progress_data_model.h"
#include "wordstack/tools/chapter_builder.h"
#include "wordstack/tools/level_table.h"

namespace wg::fuzz {
namespace {

namespace fs = std::filesystem;

// Shares its name with the fuzz target further down. The empty argument list selects this one,
// which gives the folder of the shipped files.
const fs::path& ShippedData() {
  static const fs::path path = fs::path(WG_SOURCE_DIR) / "data";
  return path;
}

// Read once and kept, since the targets that need it run for a great many inputs in one process.
const std::string& ShippedConfigText() {
  static const std::string text = ReadTextFile(ShippedData() / "gameConfig.json").value_or("");
  return text;
}

// A folder of this process for files the readers need on disk.
const fs::path& Scratch() {
  // The process id keeps fuzzers running side by side from overwriting each other's files. The
  // folder is created on the first call only.
  static const fs::path path = [] {
    auto p = fs::temp_directory_path() / ("wordgame-fuzz-" + std::to_string(getpid()));
    fs::create_directories(p);
    return p;
  }();
  return path;
}

// Opening with "wb" empties an existing file, so an empty input leaves an empty file and nothing
// of the run before.
void WriteFile(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) return;
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// Splits off the first byte, which callers use as a selector. On empty input the result is empty
// and rest stays untouched, so callers must test the result before using rest. The view in rest
// points into input and lives no longer than it.
std::string Head(std::string_view input, std::string_view& rest) {
  if (input.empty()) return {};
  rest = input.substr(1);
  return std::string(1, input[0]);
}

// The same start every run, so that a saved crash input replays the same way.
void Reset() {
  // Only the random engines and the clock are set back. Function statics such as the loaded
  // configuration last from run to run and must therefore not be changed by a target.
  Random::SeedAll(7);
  Clock::Global().SetFixedUtc(1'767'225'600'000);
}

}  // namespace

// Feeds the same bytes to both level parsers with the last argument true, where LevelPage passes
// false.
void LevelLine(std::string_view input) {
  LogCapture quiet;
  WordStackLevelParser stack(7, input, true);
  (void)stack.ParseLevelToJsonString();
  // A failed parse can leave no model, so writing one back to JSON is tried only when it is there.
  if (stack.LevelModel) (void)ParseLevelToJsonString(7, stack.LevelModel);
  WordCrushLevelParser crush(7, input, true);
  (void)crush.ParseLevelToJsonString();
}

void LevelPage(std::string_view input) {
  LogCapture quiet;
  WordStackLevelParser stack(7, input, false);
  (void)stack.ParseLevelToJsonString();
  WordCrushLevelParser crush(7, input, false);
  (void)crush.ParseLevelToJsonString();
  if (crush.LevelModel) (void)ParseLevelToJsonString(7, crush.LevelModel);
}

// The table tools work on a path, so the input goes through a file. Reading comes first and the
// edits after it, as ReplaceLevelTableLine and SaveToTSV change that same file. The next run
// writes it afresh.
void LevelTable(std::string_view input) {
  LogCapture quiet;
  Reset();
  const fs::path table = Scratch() / "table" / "Levels.tsv";
  WriteFile(table, input);
  const auto lines = ReadTableLines(table);
  const std::size_t count = lines ? lines->size() : 0;
  // Starts at 1 and stops at 40: a table of three lines tries 1 and 2, and a huge one cannot stall
  // the run.
  for (std::size_t n = 1; n < count && n <= 40; ++n) {
    if (auto parser = LoadLevelFromTable(table, static_cast<int>(n))) (void)parser->ParseLevelToJsonString();
  }
  (void)ReplaceLevelTableLine(table, 1, "1\t[\"cat\"]\t\tT");
  if (const auto next = NextTableLevel(table)) {
    (void)SaveToTSV(*next, WSLevelModel(*next, "T", {"dog"}, "WS_", ""), table);
  }
  // Building solves every level: only for small tables, to keep a run short.
  if (count <= 4) (void)BuildChapters(table, Scratch() / "table" / "out");
}

void SavedRecord(std::string_view input) {
  // The first input byte modulo six picks the record: 10 % 6 = 4 selects kUpgradeKey. Reordering
  // or extending the list makes stored inputs hit a different record.
  static const char* const kKeys[] = {AccountManager::kPlayerKey,   InventoryManager::kStoreKey,
                                      DailyQuestManager::kStoreKey, RateUsManager::kStoreKey,
                                      AccountManager::kUpgradeKey,  "npa"};
  LogCapture quiet;
  Reset();
  std::string_view text;
  const std::string selector = Head(input, text);
  if (selector.empty()) return;
  // The cast keeps bytes above 127 from turning into a negative index.
  const char* key = kKeys[static_cast<unsigned char>(selector[0]) % std::size(kKeys)];
  static const Resources resources(ShippedData());
  MemoryKeyValueStore store;
  // The fuzzed record is in place before any manager is built, so it is met whether a manager
  // reads during construction or during Load.
  store.SetText(key, text);
  auto configManager = GameConfigManager::FromJsonText(ShippedConfigText());
  RecordingAnalyticsSink sink;
  AnalyticManager analytics(sink, Clock::Global());
  PrizeBoxManager prizeBoxes(resources, Random::Engine());
  InventoryManager inventory(store, *configManager, analytics, Clock::Global());
  AccountManager account(store, *configManager, inventory, prizeBoxes, Clock::Global());
  // Neither this manager nor the rate-us one is called below. They take part because their records
  // are read at start-up and written by the account's Save.
  DailyQuestManager quests(store, *configManager, account, inventory, prizeBoxes, Clock::Global(), Random::Engine());
  RateUsManager rateUs(store, *configManager, account, analytics, Clock::Global());
  account.Load();
  (void)account.Level();
  (void)account.GetCurrentChapter();
  (void)account.CanClaimDailyGift();
  for (int type = 0; type < static_cast<int>(CommodityType::TOTAL); ++type) {
    (void)inventory.GetQuantity(static_cast<CommodityType>(type));
  }
  // Writes back whatever was accepted, so a value that got past the reader must also survive the
  // writer.
  account.Save();
}

void SavedLevelRestore(std::string_view input) {
  LogCapture quiet;
  Reset();
  std::string_view text;
  const std::string selector = Head(input, text);
  if (selector.empty()) return;
  // An even first byte restores a word search game, an odd one a word stack game.
  if (static_cast<unsigned char>(selector[0]) % 2 == 0) {
    // The game's own configuration, handed in as the game does: a timed level reads its clock from it.
    static const auto config = GameConfigManager::FromJsonText(ShippedConfigText());
    MemoryKeyValueStore store;
    store.SetText(AccountManager::kWordSearchInProgressKey, text);
    // A text that cannot be restored gives no model and ends the run. A restored one is played for
    // half a second, given a hint and saved, so that odd but accepted state reaches the game
    // logic.
    if (auto model = LoadSavedGamePlay(store, {config.get(), &Random::Engine()})) {
      model->ResumeGame();
      model->DoUpdate(0.5f);
      (void)model->UseHintBoost();
      model->Save(store);
    }
    return;
  }
  // Loaded once and kept as a value, so the chapter manager and its resources can be temporary.
  static const std::optional<WSLevelModel> level = WSChapterManager(Resources(ShippedData())).GetLevel(1);
  if (!level) return;
  auto saved = ReadLevelProgress(text);
  if (!saved) return;
  saved->Id = level->Id;  // as if saved on this very level, so the restore path runs
  WordStackGameManager game(
      *level, [](std::vector<WSPuzzleActionModel>&) {}, saved, nullptr, Random::Engine());
  (void)game.UseHintBoost();
  (void)game.Save();
}

// Each audio entry of a readable archive goes through the WAV reader. The raw input does so too,
// so that reader is exercised even when the bytes are no archive at all.
void AssetArchive(std::string_view input) {
  LogCapture quiet;
  const auto pack = AssetPack::Read(input, "fuzz");
  if (pack) {
    for (const auto& name : pack->Names("audio")) (void)WavLengthSeconds(*pack->Find(name, "audio")->bytes);
  }
  (void)WavLengthSeconds(std::vector<uint8_t>(input.begin(), input.end()));
}

// Replaces one shipped file at a time with the input and runs the check that belongs to it,
// leaving the other files valid so that checks that look across files have something to work with.
void ShippedData(std::string_view input) {
  struct File {
    const char* relative;
    std::vector<DataProblem> (*check)(const Resources&);
  };
  // One table drives both the copying and the choice of check, so a file added here is copied as
  // well. Its length is the divisor for the selector: with five entries, byte 7 picks index 2,
  // Levels.json.
  static const File kFiles[] = {{"gameConfig.json", CheckConfigurationFile},
                                {"Localization/EN.json", CheckLocalizationFile},
                                {"GameData/Levels.json", CheckLevelTableFile},
                                {"PrizeBoxes.json", CheckPrizeBoxFile},
                                {"WordStackLevels/WS_Chapter_1.json", CheckWordStackChapterFiles}};
  // A copy of the shipped files that the fuzzed file is written into; one chapter only, so that a run
  // does not solve two hundred levels.
  static const fs::path data = [] {
    fs::path folder = Scratch() / "data";
    for (const File& f : kFiles) {
      fs::create_directories((folder / f.relative).parent_path());
      fs::copy_file(ShippedData() / f.relative, folder / f.relative, fs::copy_options::overwrite_existing);
    }
    return folder;
  }();
  LogCapture quiet;
  Reset();
  std::string_view text;
  const std::string selector = Head(input, text);
  if (selector.empty()) return;
  const File& file = kFiles[static_cast<unsigned char>(selector[0]) % std::size(kFiles)];
  // From here until the file is put back the folder holds the fuzzed text. An early return in
  // between would carry it over into the next input.
  WriteFile(data / file.relative, text);
  (void)file.check(Resources(data));
  // Put the shipped file back, so that every input runs against the same folder.
  fs::copy_file(ShippedData() / file.relative, data / file.relative, fs::copy_options::overwrite_existing);
}

const std::vector<Target>& Targets() {
  // The type of the target's function member makes ShippedData mean the overload that takes the
  // input, not the one that returns the folder.
  static const std::vector<Target> targets = {
      {"level_line", LevelLine},
      {"level_page", LevelPage},
      {"level_table", LevelTable},
      {"saved_record", SavedRecord},
      {"saved_level_restore", SavedLevelRestore},
      {"asset_archive", AssetArchive},
      {"shipped_data", ShippedData},
  };
  return targets;
}

}  // namespace wg::fuzz
