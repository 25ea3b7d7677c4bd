// Options shared by every wordgame command, and the commands main() dispatches to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace wg::app {

struct AppOptions {
  std::filesystem::path dataFolder;  // resolved before a command runs
  std::string store;                 // save file; empty = the default in the user data folder
  std::optional<uint64_t> seed;
  std::filesystem::path executable;  // as started (argv[0]): what the build made sits beside it
};

// Prints what the game loaded (word counts, configuration, level table); 1 when a data file is broken.
int RunSummary(const AppOptions& options);

// `wordgame-levels download` and `wordgame-levels build-chapters` (word-stack level-table tools).
struct LevelsCommandOptions {
  CLI::App* download = nullptr;
  CLI::App* buildChapters = nullptr;
  std::string source;  // stack | crush
  int from = 0;
  int to = 0;
  std::string url;
  std::string table;
  std::string out;
};
void AddLevelsCommands(CLI::App& app, LevelsCommandOptions& levels);
int RunLevels(const AppOptions& options, const LevelsCommandOptions& levels);

}  // namespace wg::app
