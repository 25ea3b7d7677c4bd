// Runs one of the build's check scripts (cmake -P) over a tree, as the build does, and keeps what it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace wg::test {

struct CheckRun {
  int exitStatus = -1;
  std::string output;
};

// `script` is a file of `root`'s cmake/ folder.
inline CheckRun RunCheckScript(const std::filesystem::path& root, const std::string& script) {
  const std::string command = "\"" + std::string(WG_CMAKE_COMMAND) + "\" -DROOT=\"" + root.string() + "\" -P \"" +
                              (root / "cmake" / script).string() + "\" 2>&1";
  CheckRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
  const int status = pclose(pipe);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace wg::test
