// wordgame: parses the command line and runs one command.
#include <CLI/CLI.hpp>

#include "app/app_options.h"
#ifdef WG_WITH_TOOLS
#include "app/editor_command.h"
#endif
#ifndef WG_WITHOUT_HARNESS
#include "app/harness_command.h"
#endif
#include "app/window_command.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"

// CLI11 throws only on a mistake in the option table below, where stopping is right.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  CLI::App app{"wordgame: a word puzzle game (word search and word stack)"};
  app.require_subcommand(0, 1);
  app.fallthrough();  // the common options may follow the command name
  wg::app::AppOptions options;
  std::string dataFolder;
  uint64_t seed = 0;
  app.add_option("--data", dataFolder, "data folder (default: data/ next to the program, else the source tree's)");
  app.add_option("--store", options.store, "save file (SQLite)");
  auto* seedOption = app.add_option("--seed", seed, "seed every random source (unseeded by default)");
  auto* summary = app.add_subcommand("summary", "print what the game loaded from its data folder");
#ifdef WG_WITH_TOOLS
  wg::app::EditorCommandOptions editorOptions;
  auto* editor = wg::app::AddEditorCommand(app, editorOptions);
#endif
#ifndef WG_WITHOUT_HARNESS
  wg::app::HarnessCommandOptions harnessOptions;
  auto* harness = wg::app::AddHarnessCommand(app, harnessOptions);
#endif
  wg::app::WindowCommandOptions windowOptions;
  wg::app::AddWindowOptions(app, windowOptions);
  CLI11_PARSE(app, argc, argv);

  if (*seedOption) {
    options.seed = seed;
    wg::Random::SeedAll(seed);
  }
  options.dataFolder =
      dataFolder.empty() ? wg::Resources::DefaultDataFolder(argv[0]) : std::filesystem::path(dataFolder);
  wg::Resources::SetGlobal(options.dataFolder);
  options.executable = argv[0];

  if (*summary) return wg::app::RunSummary(options);
#ifndef WG_WITHOUT_HARNESS
  if (*harness) return wg::app::RunHarnessCommand(options, harnessOptions);
#endif
#ifdef WG_WITH_TOOLS
  if (*editor) return wg::app::RunEditor(options, editorOptions);
#endif
  // No command (or `gallery`): the game, in a window or headless.
  return wg::app::RunWindow(options, windowOptions);
}
