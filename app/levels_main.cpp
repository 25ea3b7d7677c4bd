// wordgame-levels: the word-stack level-table tools. A program of their own, so the game links no HTTP client.
#include <CLI/CLI.hpp>

#include "app/app_options.h"
#include "engine/platform/resources.h"

// CLI11 throws only on a mistake in the option table below, where stopping is right.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  CLI::App app{"wordgame-levels: the word-stack level-table tools (download, build-chapters)"};
  app.fallthrough();  // --data may follow the command name
  std::string dataFolder;
  app.add_option("--data", dataFolder, "data folder (default: data/ next to the program, else the source tree's)");
  wg::app::LevelsCommandOptions levels;
  wg::app::AddLevelsCommands(app, levels);
  CLI11_PARSE(app, argc, argv);

  wg::app::AppOptions options;
  options.dataFolder =
      dataFolder.empty() ? wg::Resources::DefaultDataFolder(argv[0]) : std::filesystem::path(dataFolder);
  wg::Resources::SetGlobal(options.dataFolder);
  return wg::app::RunLevels(options, levels);
}
