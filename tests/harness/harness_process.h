// Runs `wordgame harness` as a child process and talks to it line by line.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/json.h"

namespace wg::test {

class HarnessProcess {
 public:
  explicit HarnessProcess(const std::vector<std::string>& arguments);
  ~HarnessProcess();
  HarnessProcess(const HarnessProcess&) = delete;
  HarnessProcess& operator=(const HarnessProcess&) = delete;

  // Sends one line and reads the one reply line (empty when the harness ended).
  std::string SendLine(const std::string& line);
  Json Send(const Json& command);
  // Sends one line and does not wait for its reply.
  void SendOnly(const std::string& line);
  // Ends the harness with SIGKILL, wherever it is, and reaps it.
  void Kill();
  // Closes its input and waits; the exit status.
  int Finish();

 private:
  pid_t _pid = -1;
  FILE* _to = nullptr;
  FILE* _from = nullptr;
};

}  // namespace wg::test
