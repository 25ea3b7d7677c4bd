// Test paths.
#include "tests/support/test_paths.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

namespace wg::test {

// Resolves paths below WG_SOURCE_DIR and creates temporary folders that last as long as their
// TempDir.
std::filesystem::path SourceDir() { return WG_SOURCE_DIR; }
std::filesystem::path ShippedDataDir() { return SourceDir() / "data"; }

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running at once, the counter the folders within one.
  _path = std::filesystem::temp_directory_path() /
          ("wordgame-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(_path);
  std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
  // With an error code remove_all does not throw on a file error, which would end the program
  // here.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  const auto file = _path / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
}

}  // namespace wg::test
