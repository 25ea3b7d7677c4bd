// Starting the game: in a window (default), or headless for a number of frames with an optional picture.
#pragma once

#include <string>

#include "app/app_options.h"

namespace wg::app {

struct WindowCommandOptions {
  std::string window = "540x960";  // WxH: the window, or the picture of --screenshot
  bool headless = false;
  int frames = 1;
  std::string screenshot;
  bool developerKeys = false;   // H, C, F, S, W, L in a level; D anywhere
  bool verbose = false;         // info lines on the console too, not only warnings and errors
  CLI::App* gallery = nullptr;  // the `gallery` subcommand, when given
};

// Adds --window, --headless, --frames, --screenshot, --verbose and the `gallery` subcommand.
void AddWindowOptions(CLI::App& app, WindowCommandOptions& window);
// Splash then the main scene (the gallery for now), or the gallery at once with `gallery`.
// Headless: steps `frames` frames of 1/60 s and writes the picture of the last one.
int RunWindow(const AppOptions& options, const WindowCommandOptions& window);

}  // namespace wg::app
