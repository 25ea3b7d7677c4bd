// Child process plumbing for the harness tests.
#include "tests/harness/harness_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace wg::test {

// Starts the program with pipes as its standard input and output, then trades one line of text for
// one line back. Each line is flushed at once, since the reply is awaited by a blocking read.
// Finish closes the input before it waits, which tells the child that no more commands come; Kill
// signals first and then takes the same path. Finish also clears the pid, so the destructor does
// nothing after either of them.
HarnessProcess::HarnessProcess(const std::vector<std::string>& arguments) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
  _pid = fork();
  if (_pid < 0) throw std::runtime_error("fork failed");
  if (_pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    close(toChild[0]);
    close(toChild[1]);
    close(fromChild[0]);
    close(fromChild[1]);
    std::vector<char*> argv;
    std::string program = WG_WORDGAME_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // With its own copy of the write end still open, the parent would never see the output end when
  // the child exits.
  close(toChild[0]);
  close(fromChild[1]);
  _to = fdopen(toChild[1], "w");
  _from = fdopen(fromChild[0], "r");
}

HarnessProcess::~HarnessProcess() {
  if (_pid > 0) Finish();
}

std::string HarnessProcess::SendLine(const std::string& line) {
  std::fputs(line.c_str(), _to);
  std::fputc('\n', _to);
  std::fflush(_to);
  std::string reply;
  int c;
  while ((c = std::fgetc(_from)) != EOF && c != '\n') reply += static_cast<char>(c);
  return reply;
}

void HarnessProcess::SendOnly(const std::string& line) {
  std::fputs(line.c_str(), _to);
  std::fputc('\n', _to);
  std::fflush(_to);
}

void HarnessProcess::Kill() {
  if (_pid > 0) kill(_pid, SIGKILL);
  Finish();
}

Json HarnessProcess::Send(const Json& command) {
  const std::string reply = SendLine(command.dump());
  auto parsed = ParseJson(reply);
  if (!parsed) throw std::runtime_error("reply is not JSON: " + reply);
  return *parsed;
}

int HarnessProcess::Finish() {
  if (_to) std::fclose(_to);
  _to = nullptr;
  int status = 0;
  if (_pid > 0) waitpid(_pid, &status, 0);
  _pid = -1;
  if (_from) std::fclose(_from);
  _from = nullptr;
  // A child ended by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace wg::test
