// Shipped-content rules of a word-stack level, ending with a solve.
#include "wordstack/model/ws_level_content_check.h"

#include <array>
#include <set>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "wordstack/model/level_solver.h"
#include "wordstack/model/ws_letter_board_manager.h"
#include "wordstack/model/ws_level_parser.h"

namespace wg {
namespace {

// Plays with its own source and its own seed of the two shuffle generators, which it puts back afterwards, so
// that checking data at start-up does not change what a seeded run draws.
class RandomSandbox {
 public:
  // The initializer list saves both generator states before the body reseeds them; in the other
  // order the destructor would put back the sandbox's own seed.
  explicit RandomSandbox(uint64_t seed)
      : source(seed), _saved{Random::WordSearchShuffle().SaveState(), Random::WordStackShuffle().SaveState()} {
    Random::SeedShuffles(seed);
  }
  ~RandomSandbox() {
    Random::WordSearchShuffle().RestoreState(_saved[0]);
    Random::WordStackShuffle().RestoreState(_saved[1]);
  }
  // A copy would restore the same saved states a second time and undo draws made after the first
  // restore.
  RandomSandbox(const RandomSandbox&) = delete;
  RandomSandbox& operator=(const RandomSandbox&) = delete;

  RandomSource source;

 private:
  std::array<RandomSource::State, 2> _saved;
};

// Needs level.PrefixLayout to be present, since it is dereferenced at once. A malformed shape is
// returned alone, because counting letters on a broken board would say nothing useful.
std::vector<std::string> LayoutProblems(const WSLevelModel& level) {
  std::vector<std::string> problems;
  const WSLayoutDataModel& layout = *level.PrefixLayout;
  // A layout with no rows passes this check; the letter count below turns it down.
  const std::string shape = ValidateLayout(layout);
  if (!shape.empty()) return {shape};
  std::array<int, 256> onBoard{};
  int letters = 0;
  for (const auto& row : layout.Rows) {
    for (const auto& cell : row.Letters) {
      if (cell.empty()) continue;
      // Only the first byte of a cell counts as its letter. The cast keeps bytes above 127 from
      // becoming negative indexes.
      ++onBoard[static_cast<unsigned char>(cell[0])];
      ++letters;
    }
  }
  if (letters == 0) return {"the fixed board holds no letters"};
  // The need is summed over all words, as no two words may share a letter here. With one 'e' on
  // the board, "bee" and "hen" need three, so "ee" is reported missing.
  std::array<int, 256> needed{};
  for (const auto& word : level.WordList) {
    for (const char c : word) ++needed[static_cast<unsigned char>(c)];
  }
  std::string missing;
  // Surplus letters on the board are accepted; only a shortage is reported.
  for (int c = 0; c < 256; ++c) {
    if (needed[c] > onBoard[c])
      missing += std::string(static_cast<std::size_t>(needed[c] - onBoard[c]), static_cast<char>(c));
  }
  if (!missing.empty()) problems.push_back("the fixed board lacks the letters \"" + missing + "\" of its words");
  return problems;
}

}  // namespace

// Gathers every rule problem first, so one run shows them all, and plays the level only when there
// are none.
std::vector<std::string> CheckWSLevel(const WSLevelModel& level) {
  std::vector<std::string> problems;
  if (level.WordList.empty()) problems.emplace_back("has no words");
  if (level.WordList.size() > static_cast<std::size_t>(kMaxWordsPerLevel)) {
    problems.push_back("has " + std::to_string(level.WordList.size()) + " words, more than " +
                       std::to_string(kMaxWordsPerLevel));
  }
  std::set<std::string> seen;
  for (const auto& word : level.WordList) {
    // A word listed twice can be found only once: the level could never be won.
    if (!seen.insert(word).second) problems.push_back("lists \"" + word.substr(0, 40) + "\" twice");
    // An empty word is not plain either, so it is reported here too.
    bool plain = !word.empty();
    for (const char c : word) plain = plain && c >= 'a' && c <= 'z';
    if (!plain) problems.push_back("word \"" + word.substr(0, 40) + "\" is not lower-case a-z");
    if (static_cast<int>(word.size()) > WSLetterBoardManager::MAX_BOARD_HEIGHT) {
      problems.push_back("word \"" + word.substr(0, 40) + "\" is longer than a board is tall");
    }
  }
  // Tests PrefixLayout itself, not HasPrefixLayout(), so that a layout that is present but has no
  // rows is checked as well.
  if (level.PrefixLayout) {
    for (auto& problem : LayoutProblems(level)) problems.push_back(std::move(problem));
  }
  if (!problems.empty()) return problems;
  // The number only varies the seed: "WS_007" plays with 20240601 + 7 = 20240608, and an id
  // without a number uses 20240601.
  const int number = LevelNumberFromId(level.Id).value_or(0);
  // Must be created before the solve and live past it; its destructor puts the generators back on
  // whichever way the function is left.
  RandomSandbox sandbox(20240601u + static_cast<uint64_t>(number));
  LogCapture quiet;  // the game logs every step it takes
  const auto solved = SolveWSLevel(level, sandbox.source);
  if (!solved.won) {
    // A generated board may be shuffled on the way to its win; only a level with a fixed board is
    // turned down for that.
    problems.push_back("cannot be won: " + solved.problem);
  } else if (level.HasPrefixLayout() && solved.shuffles > 0) {
    problems.emplace_back("cannot be won on its fixed board: the board had to be shuffled");
  }
  return problems;
}

}  // namespace wg
