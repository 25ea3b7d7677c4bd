// Resources from the data folder.
#include "engine/platform/resources.h"

#include <fstream>
#include <memory>
#include <sstream>

#ifndef WG_SOURCE_DATA_DIR
// Finds text files under a data folder and reads or replaces whole files. The process-wide
// instance lives in one static pointer: SetGlobal fills it, or the first Global call does so with
// the compiled-in folder. LoadText resolves a path through Find and hands the result to
// ReadTextFile, so a missing and an unreadable file both come back as nullopt.
#define WG_SOURCE_DATA_DIR "data"
#endif

namespace wg {
namespace {
std::unique_ptr<Resources>& GlobalResources() {
  static std::unique_ptr<Resources> resources;
  return resources;
}
}  // namespace

Resources::Resources(std::filesystem::path dataFolder) : _dataFolder(std::move(dataFolder)) {}

Resources& Resources::Global() {
  auto& resources = GlobalResources();
  if (!resources) resources = std::make_unique<Resources>(WG_SOURCE_DATA_DIR);
  return *resources;
}

void Resources::SetGlobal(std::filesystem::path dataFolder) {
  // Destroys the previous instance, so references obtained earlier from Global dangle after this
  // call.
  GlobalResources() = std::make_unique<Resources>(std::move(dataFolder));
}

std::filesystem::path Resources::DefaultDataFolder(const std::filesystem::path& executable) {
  std::error_code error;
  auto beside = std::filesystem::absolute(executable, error).parent_path() / "data";
  if (!error && std::filesystem::is_directory(beside / "Dictionary", error)) return beside;
  return WG_SOURCE_DATA_DIR;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view resourcePath) const {
  std::error_code error;
  const std::filesystem::path base = _dataFolder / std::filesystem::path(std::string(resourcePath));
  if (std::filesystem::is_regular_file(base, error)) return base;
  for (const char* extension : {".txt", ".json", ".tsv"}) {
    std::filesystem::path candidate = base;
    // Appends rather than replaces, so a dot in the name survives: "a.b" is tried as "a.b.txt",
    // not "a.txt".
    candidate += extension;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) const {
  auto path = Find(resourcePath);
  if (!path) return std::nullopt;
  return ReadTextFile(*path);
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // One read into a string of the file's size: start-up reads a few megabytes this way.
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (!error) {
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A short count means the file shrank after it was measured; a byte still waiting at the end
    // means it grew.
    if (!in.bad() && static_cast<std::uintmax_t>(in.gcount()) == size && in.peek() == std::char_traits<char>::eof()) {
      return text;
    }
    // The file changed size under us: read what it holds now.
    in.clear();
    // The flags must be cleared first, since a seek fails while a short read's failbit is set.
    in.seekg(0);
  }
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

bool WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::path temporary = path;
  // The temporary sits in the target's own folder, because a rename cannot cross file systems.
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    // Leaving before the rename keeps the old file untouched; the next call truncates any leftover
    // temporary. The inner scope closes the stream before the rename.
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace wg
