// Runs the wordgame program with arguments and collects its exit status and output, for the tests that start it.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace wg::test {

struct ProgramRun {
  int exitCode;
  std::string output;
};

// `streams` is what the shell adds after the arguments: "2>&1" keeps the error stream, "2>/dev/null" drops it.
inline ProgramRun RunProgram(const std::string& program, const std::string& arguments,
                             const std::string& streams = "2>&1") {
  const std::string command = program + " " + arguments + " " + streams;
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  if (pipe == nullptr) return {-1, output};
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

inline ProgramRun RunWordgame(const std::string& arguments, const std::string& streams = "2>&1") {
  return RunProgram(WG_WORDGAME_PATH, arguments, streams);
}

}  // namespace wg::test
