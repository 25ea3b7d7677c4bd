// `wordgame harness`: reads commands from standard input, replies on standard output, logs on standard error.
#include "app/harness_command.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "harness/harness_session.h"

namespace wg::app {

// Declares the harness command's options and turns their values into one run over standard input
// and output. Parsing writes into the caller's struct, which must therefore outlive it, and the
// returned command tells main whether it was given.
CLI::App* AddHarnessCommand(CLI::App& app, HarnessCommandOptions& harness) {
  auto* command =
      app.add_subcommand("harness", "play the game over JSON lines (one command per line in, one reply out)");
  command->add_option("--utc", harness.utc,
                      "fix the clock at this UTC time (2026-12-23T08:00:00Z); it then moves only by command");
  command->add_option("--tz-offset-minutes", harness.tzOffsetMinutes, "local time zone offset from UTC, in minutes");
  command->add_option("--ads", harness.ads,
                      "simulated advertising network settings, e.g. fillRate=0.5,rewardTiming=AFTER_CLOSE");
  return command;
}

int RunHarnessCommand(const AppOptions& options, const HarnessCommandOptions& harness) {
  // Must come before the first read or write on the standard streams; afterwards C stdio output
  // and std::cout keep no common order.
  std::ios::sync_with_stdio(false);
  harness::HarnessOptions run;
  run.dataFolder = options.dataFolder;
  run.store = options.store;
  run.seed = options.seed;
  // Left alone without --utc, so the session sees its own default rather than an empty time.
  if (!harness.utc.empty()) run.utc = harness.utc;
  run.tzOffsetMinutes = harness.tzOffsetMinutes;
  run.adOptions = harness.ads;
  return harness::RunHarness(run, std::cin, std::cout);
}

}  // namespace wg::app
