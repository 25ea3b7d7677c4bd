// Paths the tests need: the shipped data folder and fresh temporary folders.
#pragma once

#include <filesystem>
#include <string>

namespace wg::test {

std::filesystem::path SourceDir();
std::filesystem::path ShippedDataDir();
// A new empty folder under the system's temporary folder, removed when the guard dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
  [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return _path / name; }
  // Writes a file below the folder (creating its parent folders).
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path _path;
};

}  // namespace wg::test
