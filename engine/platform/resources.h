// Read-only application data: text resources by path without extension ("Dictionary/EN_5").
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wg {

class Resources {
 public:
  explicit Resources(std::filesystem::path dataFolder);

  // The process-wide data folder, set once at start-up (SetGlobal) and read by static helpers.
  static Resources& Global();
  static void SetGlobal(std::filesystem::path dataFolder);
  // "data/" next to the executable, else the source tree's data folder.
  static std::filesystem::path DefaultDataFolder(const std::filesystem::path& executable);

  [[nodiscard]] const std::filesystem::path& DataFolder() const { return _dataFolder; }
  // The file of a resource path: the path itself when it names a file, else the
  // first of .txt, .json, .tsv that exists.
  [[nodiscard]] std::optional<std::filesystem::path> Find(std::string_view resourcePath) const;
  [[nodiscard]] std::optional<std::string> LoadText(std::string_view resourcePath) const;

 private:
  std::filesystem::path _dataFolder;
};

// Whole file as text; nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
// Writes through a temporary file and a rename, so a crash leaves the old or the new file.
bool WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace wg
