// `wordgame harness`: the whole game over JSON lines on standard input and output.
#pragma once

#include <optional>
#include <string>

#include "app/app_options.h"

namespace CLI {
class App;
}

namespace wg::app {

struct HarnessCommandOptions {
  std::string utc;
  std::optional<int> tzOffsetMinutes;
  std::string ads;
};
CLI::App* AddHarnessCommand(CLI::App& app, HarnessCommandOptions& harness);
int RunHarnessCommand(const AppOptions& options, const HarnessCommandOptions& harness);

}  // namespace wg::app
