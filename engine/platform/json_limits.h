// Bounds for outside JSON text: how deep it may nest, and how much of it an error message may quote.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wg {

// Deeper than any record of ours; the parser and dump recurse, so hostile text must stop well before the stack does.
inline constexpr int kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in `text` (brackets inside strings do not count); it stops
// counting once past `limit`, so a result above `limit` only says "too deep".
[[nodiscard]] int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// At most `maxBytes` of `text` in double quotes, control characters as \xNN, "…" when cut: safe to log.
[[nodiscard]] std::string QuotedPrefix(std::string_view text, std::size_t maxBytes = 40);

}  // namespace wg
