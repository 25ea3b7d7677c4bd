// `wordgame-levels download` and `wordgame-levels build-chapters`: the word-stack level-table tools.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "app/app_options.h"
#include "wordstack/tools/chapter_builder.h"
#include "wordstack/tools/word_stack_level_downloader.h"

namespace wg::app {

// Declares the two level-table commands and runs the one that was given. Parsing fills the shared
// options struct, including a pointer to each command, so the struct must outlive the parse and
// RunLevels must come after it. Paths that were not given fall back to the data folder, and the
// result of either command becomes the exit status.
void AddLevelsCommands(CLI::App& app, LevelsCommandOptions& levels) {
  app.require_subcommand(1);
  levels.download = app.add_subcommand("download", "fetch answers pages into a level table");
  // RunDownload takes every source other than "stack" as crush, so this check is what keeps a
  // mistyped name from being run as crush.
  levels.download->add_option("--source", levels.source, "stack or crush")
      ->required()
      ->check(CLI::IsMember({"stack", "crush"}));
  levels.download->add_option("--from", levels.from, "first level");
  levels.download->add_option("--to", levels.to, "last level");
  levels.download->add_option("--url", levels.url,
                              "page address; {0} stands for the level number, else it is appended (default: "
                              "$WG_WORD_STACK_LEVEL_URL or $WG_WORD_CRUSH_LEVEL_URL)");
  levels.download->add_option("--table", levels.table,
                              "table to write (default: WordStackLevels/Levels.tsv or WordCrushLevels/Levels.tsv "
                              "in the data folder)");
  levels.buildChapters =
      app.add_subcommand("build-chapters", "turn the level table into chapter collections of 20 levels");
  levels.buildChapters->add_option("--table", levels.table, "level table (default: WordStackLevels/Levels.tsv)");
  levels.buildChapters->add_option("--out", levels.out, "folder for WS_Chapter_N.json (default: WordStackLevels/)");
}

namespace {

int RunDownload(const AppOptions& options, const LevelsCommandOptions& levels) {
  std::string url = levels.url;
  if (url.empty()) {
    // getenv gives null for an unset variable, and a std::string must not be assigned null, hence
    // the test before the copy.
    const char* setting = std::getenv(levels.source == "stack" ? "WG_WORD_STACK_LEVEL_URL" : "WG_WORD_CRUSH_LEVEL_URL");
    if (setting) url = setting;
  }
  // Only a message: the download is still called with the empty address, and its result is the
  // exit status.
  if (url.empty() && levels.from > 0 && levels.to > 0) {
    std::cerr << "wordgame-levels download: no page address; pass --url or set "
              << (levels.source == "stack" ? "WG_WORD_STACK_LEVEL_URL" : "WG_WORD_CRUSH_LEVEL_URL") << "\n";
  }
  // Left empty without --table, which hands the choice of the default table to the downloader.
  std::optional<std::filesystem::path> table;
  if (!levels.table.empty()) table = levels.table;
  return RunLevelsDownload(levels.source, levels.from, levels.to, url, options.dataFolder, table);
}

int RunBuildChapters(const AppOptions& options, const LevelsCommandOptions& levels) {
  const std::filesystem::path folder = options.dataFolder / "WordStackLevels";
  // The two defaults are independent: with --data d --table x.tsv the table read is x.tsv, while
  // the chapters still go to d/WordStackLevels.
  const std::filesystem::path table =
      levels.table.empty() ? folder / "Levels.tsv" : std::filesystem::path(levels.table);
  const std::filesystem::path out = levels.out.empty() ? folder : std::filesystem::path(levels.out);
  const auto result = BuildChapters(table, out);
  for (const auto& problem : result.problems)
    std::cerr << "wordgame-levels: " << table.string() << ": " << problem << "\n";
  if (!result.problems.empty()) {
    std::cerr << "wordgame-levels: no chapter written (" << result.problems.size() << " problems)\n";
    return 1;
  }
  for (const auto& path : result.written) std::cout << "wrote " << path.string() << "\n";
  for (const auto& path : result.removed) std::cout << "removed " << path.string() << "\n";
  std::cout << result.levels << " levels in " << result.chapters << " chapters\n";
  return 0;
}

}  // namespace

int RunLevels(const AppOptions& options, const LevelsCommandOptions& levels) {
  // The pointer is tested first, then the command itself, which converts to true when it was on
  // the parsed line.
  if (levels.download && *levels.download) return RunDownload(options, levels);
  if (levels.buildChapters && *levels.buildChapters) return RunBuildChapters(options, levels);
  return 1;
}

}  // namespace wg::app
