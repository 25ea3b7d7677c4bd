// Bot play through a harness process.
#include "tests/harness/harness_play.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wg::test {

// Returns the reply to the last selection, which holds "end" once the level is won, or null if no
// word was left to find. Checks use EXPECT because ASSERT needs a function returning void.
Json WinWordSearchLevel(HarnessProcess& harness, const Json& level) {
  Json last;
  for (const Json& word : level["words"]) {
    if (word["found"].get<bool>()) continue;
    last = harness.Send({{"cmd", "ws.select"},
                         {"x", word["x"]},
                         {"y", word["y"]},
                         {"direction", word["direction"]},
                         {"length", word["word"].get<std::string>().size()}});
    EXPECT_TRUE(last["ok"].get<bool>()) << last.dump();
    if (last.contains("end")) break;
  }
  return last;
}

Json FindOnGrid(const Json& grid, const std::string& word) {
  const int height = static_cast<int>(grid.size());
  const int width = height ? static_cast<int>(grid[0].get<std::string>().size()) : 0;
  // Outside the grid this gives a dot, which matches no letter, so a run that leaves the board
  // simply breaks off.
  auto at = [&](int x, int y) -> char {
    if (x < 0 || y < 0 || x >= width || y >= height) return '.';
    return grid[static_cast<std::size_t>(y)].get<std::string>()[static_cast<std::size_t>(x)];
  };
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      for (const auto& step : steps) {
        Json cells = Json::array();
        for (std::size_t i = 0; i < word.size(); ++i) {
          const int cx = x + step[0] * static_cast<int>(i), cy = y + step[1] * static_cast<int>(i);
          if (at(cx, cy) != word[i]) break;
          cells.push_back({cx, cy});
        }
        // A run cut short has fewer cells than the word has letters and is dropped. The cells keep
        // the order of the letters, also for a word read backwards.
        if (cells.size() == word.size()) return cells;
      }
    }
  }
  return Json::array();
}

// Selects one word per pass and then fetches the state again, so that the next search runs on the
// current grid. A state that already holds "end" is returned as it is.
Json WinWordStackLevel(HarnessProcess& harness, Json state) {
  Json last = state;
  // The limit of 40 passes ends the loop even if "end" never arrives.
  for (int guard = 0; guard < 40 && !last.contains("end"); ++guard) {
    bool progressed = false;
    for (const Json& word : state["words"]) {
      const std::string text = word.get<std::string>();
      if (std::find(state["found"].begin(), state["found"].end(), word) != state["found"].end()) continue;
      const Json cells = FindOnGrid(state["grid"], text);
      // A word not readable in a straight line now is passed over and tried again on a later grid.
      if (cells.empty()) continue;
      last = harness.Send({{"cmd", "stack.select"}, {"cells", cells}});
      EXPECT_EQ(last["result"], "CORRECT_WORD") << last.dump();
      progressed = true;
      break;
    }
    EXPECT_TRUE(progressed) << "no listed word readable on " << state["grid"].dump();
    if (!progressed) break;
    state = harness.Send({{"cmd", "stack.state"}});
  }
  return last;
}

}  // namespace wg::test
