// User data folder.
#include "engine/platform/user_folder.h"

#include <cstdlib>
#include <optional>

namespace wg {
namespace {
// Works out the folder afresh on each call: a path given to SetUserDataFolder wins, then the
// environment, then the temporary directory. The override sits in a function-local static, so it
// exists by its first use, even during static initialisation.
std::optional<std::filesystem::path>& Folder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}
}  // namespace

std::filesystem::path UserDataFolder() {
  if (Folder()) return *Folder();
  // An empty variable counts as unset; otherwise the path would become relative to the working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "wordgame";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "wordgame";
  }
  return std::filesystem::temp_directory_path() / "wordgame";
}

void SetUserDataFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

}  // namespace wg
