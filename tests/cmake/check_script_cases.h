// The build's check scripts run as the build runs them, over small trees made from a table of cases (or over
// the source tree itself): each case either passes or is refused with the script's banner and a given line.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_paths.h"

namespace wg::test {

struct CheckRun {
  int exitStatus = -1;
  std::string output;
};

// Runs a shell command, its standard error joined to its output.
inline CheckRun RunCommand(const std::string& shellCommand) {
  const std::string command = shellCommand + " 2>&1";
  CheckRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
  const int status = pclose(pipe);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs `root`/cmake/`script` over `root`, as the build does.
inline CheckRun RunCheckScript(const std::filesystem::path& root, const std::string& script) {
  return RunCommand("\"" + std::string(WG_CMAKE_COMMAND) + "\" -DROOT=\"" + root.string() + "\" -P \"" +
                    (root / "cmake" / script).string() + "\"");
}

struct CheckCase {
  const char* name;
  bool realTree;                                           // the source tree itself instead of `files`
  std::vector<std::pair<std::string, std::string>> files;  // path below the tree, text
  const char* expectedFailure;                             // a line of the refusal, or null when the tree passes
};

// Each case on a fresh tree holding its files and the `scripts` (the first is run), or on the source tree.
inline void ExpectCheckCases(const std::vector<std::string>& scripts, const std::string& banner,
                             const std::vector<CheckCase>& cases) {
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tree;
    std::filesystem::create_directories(tree / "cmake");
    for (const std::string& script : scripts)
      std::filesystem::copy_file(SourceDir() / "cmake" / script, tree.Path() / "cmake" / script);
    for (const auto& file : c.files) tree.Write(file.first, file.second);
    const CheckRun run = RunCheckScript(c.realTree ? SourceDir() : tree.Path(), scripts.front());
    if (c.expectedFailure) {
      EXPECT_NE(run.exitStatus, 0) << run.output;
      EXPECT_NE(run.output.find(banner), std::string::npos) << run.output;
      EXPECT_NE(run.output.find(c.expectedFailure), std::string::npos) << run.output;
    } else {
      EXPECT_EQ(run.exitStatus, 0) << run.output;
    }
  }
}

}  // namespace wg::test
