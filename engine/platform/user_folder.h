// The user data folder (save file, analytics log): set by the front end, a sensible default otherwise.
#pragma once

#include <filesystem>

namespace wg {

// The folder for the player's files; the front end sets it to the platform's
// preference folder. Defaults to $XDG_DATA_HOME/wordgame or ~/.local/share/wordgame.
std::filesystem::path UserDataFolder();
void SetUserDataFolder(std::filesystem::path folder);

}  // namespace wg
