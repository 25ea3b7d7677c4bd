// A cpp-httplib server on 127.0.0.1 for tests, started so that stopping it can never be missed.
#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace wg::test {

class LoopbackServer {
 public:
  // Routes are added to `http` before Start.
  httplib::Server http;

  void Start() {
    port = http.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] {
      http.listen_after_bind();
      _listenEnded = true;
    });
    // stop() before the listening thread is running does nothing, and that thread would then accept for
    // ever: a test that sends no request (and so ends at once) hung ~1 in 30 runs on a busy machine.
    while (!http.is_running() && !_listenEnded) std::this_thread::yield();
  }
  void Stop() {
    if (!_thread.joinable()) return;
    http.stop();
    _thread.join();
  }
  ~LoopbackServer() { Stop(); }

  [[nodiscard]] std::string Base(const std::string& host = "127.0.0.1") const {
    return "http://" + host + ":" + std::to_string(port);
  }
  int port = 0;

 private:
  std::atomic<bool> _listenEnded{false};
  std::thread _thread;
};

}  // namespace wg::test
