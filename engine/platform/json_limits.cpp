// Nesting depth and short quotes of outside JSON text.
#include "engine/platform/json_limits.h"

#include <cstdio>

namespace wg {

// Measures how deeply JSON text nests and makes short quotes of it for messages. Both work on raw
// bytes in one pass and need no valid JSON.
int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) deepest = depth;
        if (deepest > limit) return deepest;
        break;
      case ']':
      case '}':
        // A stray closing bracket cannot take the depth below zero and hide later nesting.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

std::string QuotedPrefix(std::string_view text, std::size_t maxBytes) {
  std::string out = "\"";
  const bool cut = text.size() > maxBytes;
  // With "aé" and a limit of 2, the cut falls on the second byte of "é", so the length drops to 1
  // and only "a" is quoted.
  std::size_t length = cut ? maxBytes : text.size();
  // Do not end inside a UTF-8 sequence.
  while (cut && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up pass unchanged, keeping UTF-8 text readable.
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (cut) out += "…";
  out += '"';
  return out;
}

}  // namespace wg
