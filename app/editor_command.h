// `wordgame editor`: the word-stack layout editor in a window, or scripted headless for checks.
#pragma once

#include <string>

#include "app/app_options.h"

namespace wg::app {

struct EditorCommandOptions {
  CLI::App* command = nullptr;
  int level = 1;
  std::string table;  // default: the data folder's WordStackLevels/Levels.tsv
  std::string window = "540x960";
  bool headless = false;
  int frames = 120;
  bool shuffle = false;  // headless: press Shuffle once the board is in
  bool save = false;     // headless: press Save at the end
  std::string screenshot;
};

CLI::App* AddEditorCommand(CLI::App& app, EditorCommandOptions& editor);
// Headless, prints the level label and the board's layout as JSON after the frames.
int RunEditor(const AppOptions& options, const EditorCommandOptions& editor);

}  // namespace wg::app
