// Plays levels through a harness process as a bot would: every listed word found, read off the replies.
#pragma once

#include <string>

#include "engine/platform/json.h"
#include "tests/harness/harness_process.h"

namespace wg::test {

// Plays the running word-search level to its end by selecting every listed word; the final reply.
Json WinWordSearchLevel(HarnessProcess& harness, const Json& level);
// The cells of `word` read in a straight line on a word-stack grid (row 0 = the floor), or empty.
Json FindOnGrid(const Json& grid, const std::string& word);
// Plays the running word-stack level to its win by finding readable listed words; the final reply.
Json WinWordStackLevel(HarnessProcess& harness, Json state);

}  // namespace wg::test
