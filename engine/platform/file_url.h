// A file's path as a file:// address that names that very file.
#pragma once

#include <filesystem>
#include <string>

namespace wg {

// Every byte but letters, digits, "-._~", "/" and ":" is percent-encoded, so a folder named with "#", "?", "%"
// or a space still opens the file rather than a fragment, a query or another name. `path` should be absolute.
[[nodiscard]] std::string FileUrl(const std::filesystem::path& path);

}  // namespace wg
