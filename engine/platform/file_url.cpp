// Percent-encoding of a path into a file:// address.
#include "engine/platform/file_url.h"

namespace wg {

std::string FileUrl(const std::filesystem::path& path) {
  const std::string text = path.generic_string();
  std::string url = "file://";
  // A drive letter's path ("C:/…") still needs the slash that begins an address's path.
  if (text.empty() || text.front() != '/') url += '/';
  constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/' || byte == ':';
    if (plain) {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0x0F];
    }
  }
  return url;
}

}  // namespace wg
