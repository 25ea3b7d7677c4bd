// Reading and writing the chapters' verdict; anything unexpected in the file means "not proved".
#include "game/chapter_proof_file.h"

#include <string>

#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"

namespace wg {
namespace {
// Stores a 64-bit digest as text in a small JSON file and later tells whether a given digest
// equals it. Keep writes the member "proved" and Proves reads it back, both through Hex, so equal
// digests give equal text. With an empty path, as Beside returns for a store in memory, both
// return false without touching the disk.
std::string Hex(uint64_t digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  // Fills from the right, lowest four bits first: 0x1f becomes fourteen zeros, then "1" and "f".
  for (int i = 15; i >= 0; --i, digest >>= 4) text[static_cast<std::size_t>(i)] = kDigits[digest & 0xf];
  return text;
}
}  // namespace

std::filesystem::path ChapterProofFile::Beside(const std::filesystem::path& storePath) {
  if (storePath.empty() || storePath == ":memory:") return {};
  return storePath.parent_path() / kFileName;
}

bool ChapterProofFile::Proves(uint64_t digest) const {
  if (_file.empty()) return false;
  const auto text = ReadTextFile(_file);
  const auto json = text ? ParseJsonObject(*text) : std::nullopt;
  if (!json) return false;
  const auto proved = json->find("proved");
  return proved != json->end() && proved->is_string() && proved->get<std::string>() == Hex(digest);
}

bool ChapterProofFile::Keep(uint64_t digest) const {
  if (_file.empty()) return false;
  const Json verdict = {{"proved", Hex(digest)}};
  if (WriteTextFileAtomically(_file, verdict.dump() + "\n")) return true;
  Log::Info("The word-stack chapters' verdict could not be kept in " + _file.string() +
            "; the next launch plays them again");
  return false;
}

}  // namespace wg
