// Over many seeds: generated boards hold exactly their words' letters, keep their shape, and always end in a win.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "tests/wordstack/model/ws_test_boards.h"
#include "wordstack/model/word_stack_game_manager.h"

namespace wg {
namespace {

std::vector<std::string> RandomWords(std::mt19937& rng) {
  // A small alphabet, so that words share letters and can be read in unplanned places.
  std::uniform_int_distribution<int> count(3, 9), length(3, 8), letter(0, 5);
  std::set<std::string> words;
  const int n = count(rng);
  while (static_cast<int>(words.size()) < n) {
    std::string word;
    const int l = length(rng);
    for (int i = 0; i < l; ++i) word += static_cast<char>('a' + letter(rng));
    words.insert(word);
  }
  std::vector<std::string> list(words.begin(), words.end());
  std::shuffle(list.begin(), list.end(), rng);
  return list;
}

// Every column gap-free from the floor; the columns with letters one block from column 0 or 1.
::testing::AssertionResult HasStackShape(const WSLetterBoardManager& board) {
  const auto& grid = board.LetterList();
  int firstFilled = -1, lastFilled = -1;
  for (int x = 0; x < grid.Width(); ++x) {
    const int h = WSLetterBoardManager::GetCurrentMaxHeightOfThisColumn(grid, x);
    for (int y = h; y < grid.Height(); ++y) {
      if (grid.HasLetter(x, y))
        return ::testing::AssertionFailure() << "gap in column " << x << "\n" << board.PrintBoard();
    }
    if (h == 0) continue;
    if (firstFilled < 0) firstFilled = x;
    if (lastFilled >= 0 && lastFilled != x - 1) {
      return ::testing::AssertionFailure() << "empty column before " << x << "\n" << board.PrintBoard();
    }
    lastFilled = x;
  }
  if (firstFilled > 1) return ::testing::AssertionFailure() << "block starts at " << firstFilled;
  return ::testing::AssertionSuccess();
}

TEST(WSBoardProperty, RandomLevelsAlwaysEndInAWin) {
  LogCapture quiet;
  int shuffles = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    Random::SeedAll(seed);
    const auto words = RandomWords(rng);
    int reports = 0;
    bool won = false;
    std::unique_ptr<WordStackGameManager> game;
    auto onChange = [&](std::vector<WSPuzzleActionModel>& actions) {
      ++reports;
      for (const auto& a : actions) {
        shuffles += a.Type == WSPuzzleActionType::SHUFFLE ? 1 : 0;
        won = won || a.Type == WSPuzzleActionType::WIN;
      }
    };
    game = std::make_unique<WordStackGameManager>(test::GeneratedLevel(words), onChange, std::nullopt, nullptr,
                                                  Random::Engine());
    const auto& board = game->LetterBoardManager();
    ASSERT_EQ(test::BoardLetters(board), test::SortedLetters(words)) << "seed " << seed;
    ASSERT_TRUE(HasStackShape(board)) << "seed " << seed;

    for (std::size_t step = 0; step < words.size() && !won; ++step) {
      // Any readable remaining word, chosen at random among all readings.
      std::vector<WSSearchWordInfoModel> options;
      for (int x = 0; x < board.Width(); ++x) {
        for (int y = 0; y < board.Height(); ++y) {
          for (const auto& word : game->GetRemainWords()) {
            if (auto info = board.CanMakeThisWord(x, y, word)) options.push_back(*info);
          }
        }
      }
      ASSERT_FALSE(options.empty()) << "seed " << seed << " stuck with " << game->GetRemainWords().size() << " words\n"
                                    << board.PrintBoard();
      const auto& pick = options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(rng)];
      ASSERT_EQ(game->ValidateWord(pick.Word, pick.Positions), ConnectActionStatus::CORRECT_WORD);
      ASSERT_EQ(reports, static_cast<int>(step) + 1);
      ASSERT_EQ(test::BoardLetters(board), test::SortedLetters(game->GetRemainWords())) << "seed " << seed;
      ASSERT_TRUE(HasStackShape(board)) << "seed " << seed;
    }
    EXPECT_TRUE(won) << "seed " << seed;
    EXPECT_EQ(game->State(), WordStackGameManager::GameState::WIN);
  }
  // The small alphabet makes stuck boards common enough for the shuffle to be exercised here.
  EXPECT_GT(shuffles, 0);
}

}  // namespace
}  // namespace wg
