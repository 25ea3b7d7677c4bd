// A 64-bit fingerprint of a text (FNV-1a), for telling whether a file changed since a verdict about it was kept.
// Not a defence against a crafted file: a player who edits the data folder can skip the check anyway.
#pragma once

#include <cstdint>
#include <string_view>

namespace wg {

[[nodiscard]] constexpr uint64_t TextDigest(std::string_view text, uint64_t digest = 14695981039346656037ULL) {
  for (const char c : text) {
    digest ^= static_cast<unsigned char>(c);
    digest *= 1099511628211ULL;
  }
  return digest;
}

}  // namespace wg
