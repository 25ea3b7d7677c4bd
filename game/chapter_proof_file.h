// The verdict that the word-stack chapters were played to a win, kept beside the save file, so that only the
// first launch with a given content pays for playing every level.
#pragma once

#include <cstdint>
#include <filesystem>

namespace wg {

// Part of the chapters' digest: raise it whenever the content rules, the solver or the boards it plays change,
// so that a verdict of the old rules is not trusted.
inline constexpr int kChapterProofVersion = 1;

class ChapterProofFile {
 public:
  static constexpr const char* kFileName = "proved-chapters.json";
  // The file in the save file's folder; none for a store in memory.
  [[nodiscard]] static std::filesystem::path Beside(const std::filesystem::path& storePath);

  explicit ChapterProofFile(std::filesystem::path file) : _file(std::move(file)) {}

  // True only when the file reads and holds the verdict for exactly this digest.
  [[nodiscard]] bool Proves(uint64_t digest) const;
  // Keeps the verdict for `digest` (through a temporary file and a rename). A folder that cannot be written
  // only means the next launch proves again: false, and an info line.
  bool Keep(uint64_t digest) const;  // NOLINT(modernize-use-nodiscard): a failure costs nothing to ignore

 private:
  std::filesystem::path _file;
};

}  // namespace wg
