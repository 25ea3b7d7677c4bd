// Options shared by every wordgame command, and the commands main() dispatches to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace wg::app {

struct AppOptions {
  std::filesystem::path dataFolder;  // resolved before a command runs
  std::string store;                 // save file; empty = the default in the user data folder
  std::optional<uint64_t> seed;
};

// Prints what the game loaded (word counts, configuration, level table); 1 when a data file is broken.
int RunSummary(const AppOptions& options);

}  // namespace wg::app
