// The shuffle, the hint and clear boosts, their marks and the debug solve.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "tests/wordstack/model/ws_test_boards.h"
#include "wordstack/model/ws_letter_board_manager.h"

namespace wg {
namespace {

using test::Board;
using test::FixedOwner;
using Type = WSPuzzleActionType;

using Fixture = test::BoardUnderTest;

// Compares the board before and after a shuffle for 40 seeds. The action's pairs must form a
// one-to-one mapping: as many pairs as letters, no repeated start, no repeated target, and the
// same character at both ends. The six words have 26 letters, so a board that holds them exactly
// needs 26 pairs with 26 distinct starts and 26 distinct targets.
TEST(WSLetterBoardShuffle, KeepsTheLettersAndMapsEachOldLetterOnceWithinTheLimits) {
  const std::vector<std::string> words = {"apple", "melon", "kiwi", "fig", "grape", "pear"};
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random::SeedAll(seed);
    Fixture f(test::GeneratedLevel(words), words);
    // Holds characters by cell, copied before the shuffle, because the board can no longer tell
    // afterwards what lay in an old cell.
    std::map<std::pair<int, int>, char> before;
    const auto& old = f.board->LetterList();
    for (int x = 0; x < old.Width(); ++x) {
      for (int y = 0; y < old.Height(); ++y) {
        if (const auto* l = old.Get(x, y)) before[{x, y}] = l->Letter();
      }
    }
    // Shuffle works on a copy, so `words` stays untouched as the reference for the letter check
    // below.
    auto remaining = words;
    const auto action = f.board->Shuffle(remaining);
    ASSERT_TRUE(action) << seed;
    EXPECT_EQ(action->Type, Type::SHUFFLE);
    // In a shuffle action this field carries the board's new width and height, not the cell of a
    // letter.
    EXPECT_EQ(action->HintedLetter, (Vector2Int{f.board->Width(), f.board->Height()}));
    EXPECT_LE(f.board->Width(), f.board->OriginalWidth());
    EXPECT_LE(f.board->Height(), f.board->OriginalHeight());
    EXPECT_EQ(test::BoardLetters(*f.board), test::SortedLetters(words)) << seed;
    // Must be checked before the loop: the lookup below uses operator[], which would add an entry
    // to `before` for an unknown cell and change its size.
    ASSERT_EQ(action->SwapGems.size(), before.size()) << seed;
    std::set<std::pair<int, int>> froms, tos;
    for (const auto& pair : action->SwapGems) {
      froms.insert({pair.from.x, pair.from.y});
      tos.insert({pair.to.x, pair.to.y});
      const auto* moved = f.board->LetterList().Get(pair.to);
      ASSERT_NE(moved, nullptr);
      // A pair that starts at a cell which was empty finds a new '\0' entry here, so the
      // comparison fails for it too.
      EXPECT_EQ(moved->Letter(), (before[{pair.from.x, pair.from.y}]));
      // A letter stores its own position besides its place in the grid, and the two have to agree
      // after the move.
      EXPECT_EQ(moved->Pos(), pair.to);
      EXPECT_FALSE(moved->Hinted());
      EXPECT_LT(pair.to.x, f.board->OriginalWidth());
      EXPECT_LT(pair.to.y, f.board->OriginalHeight());
    }
    EXPECT_EQ(froms.size(), before.size());
    EXPECT_EQ(tos.size(), before.size());
  }
}

// Shuffle either succeeds or changes nothing: on failure it returns an empty result, logs an error
// with the level id, and keeps the extent, the letters and the reports as they were.
TEST(WSLetterBoardShuffle, AFailedShuffleLeavesTheBoardAsItWas) {
  // A 3 × 1 board may grow to 3 × 2 only: a four-letter word never fits.
  Fixture f(test::LevelWithBoard({"cat"}, Board({"cat"}), "WS_042"), {"cat"});
  const auto* letter = f.board->LetterList().Get(1, 0);
  LogCapture log;
  std::vector<std::string> words = {"cats"};
  EXPECT_FALSE(f.board->Shuffle(words));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Shuffle WSLetterBoardManager failed WS_042"));
  EXPECT_EQ(f.board->Width(), 3);
  EXPECT_EQ(f.board->Height(), 1);
  // Compares pointers, not characters: the very same letter object must still be in the cell, so a
  // rebuilt board with equal text would not pass.
  EXPECT_EQ(f.board->LetterList().Get(1, 0), letter);
  EXPECT_EQ(f.board->SaveLayout(), Board({"cat"}));
  EXPECT_TRUE(f.recorder.reports.empty());
}

// A hint marks the first letter of a readable word that has no hint yet, and sends a report of its
// own holding one action. CAT stays readable after the first call, so the second must pass over it
// to reach DOG at x = 3. BEE has gaps between its letters, which leaves nothing for the third
// call.
TEST(WSLetterBoardHint, MarksTwoDifferentWordsThenFindsNothing) {
  // BEE cannot be read; CAT and DOG can.
  Fixture f(test::LevelWithBoard({"cat", "dog", "bee"}, Board({"b.e.e.", "catdog"})), {"cat", "dog", "bee"});
  ASSERT_EQ(f.board->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  ASSERT_EQ(f.board->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_EQ(f.board->UseHintBoost(), UseBoostErrorCode::CANT_FIND_WORD);
  EXPECT_EQ(f.board->GetHintedWordByBoost(CommodityType::BOOST_HINT), (std::vector<std::string>{"cat", "dog"}));
  EXPECT_EQ(f.board->GetHintedWordData()[1], (WSHintDataModel{"dog", 3, 0, CommodityType::BOOST_HINT}));
  EXPECT_TRUE(f.board->LetterList().Get(0, 0)->Hinted());
  EXPECT_TRUE(f.board->LetterList().Get(3, 0)->Hinted());
  ASSERT_EQ(f.recorder.reports.size(), 2u);
  ASSERT_EQ(f.recorder.reports[1].size(), 1u);
  EXPECT_EQ(f.recorder.reports[1][0].Type, Type::HINT);
  EXPECT_EQ(f.recorder.reports[1][0].HintedLetter, (Vector2Int{3, 0}));
  // Marks are kept per boost: a word hinted by one boost does not count as hinted by the other.
  EXPECT_TRUE(f.board->IsThisWordHinted("cat", CommodityType::BOOST_HINT));
  EXPECT_FALSE(f.board->IsThisWordHinted("cat", CommodityType::BOOST_CLEAR));
}

// The mark follows the reading order, not the leftmost cell: in GOD the word DOG begins with the
// 'd' at x = 2.
TEST(WSLetterBoardHint, AWordReadRightToLeftIsMarkedAtItsFirstLetter) {
  Fixture f(test::LevelWithBoard({"dog"}, Board({"god"})), {"dog"});
  ASSERT_EQ(f.board->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_EQ(f.recorder.reports.back()[0].HintedLetter, (Vector2Int{2, 0}));
  EXPECT_TRUE(f.board->LetterList().Get(2, 0)->Hinted());
  EXPECT_FALSE(f.board->LetterList().Get(0, 0)->Hinted());
}

// Unlike the hint, the clear boost also accepts a word that cannot be read, and its action carries
// the whole word instead of one marked letter. A word it has revealed is not offered again, so the
// second call finds nothing.
TEST(WSLetterBoardClear, RevealsAWordThatCannotBeReadAndThenNothing) {
  Fixture f(test::LevelWithBoard({"cat"}, Board({"cta"})), {"cat"});
  LogCapture log;
  ASSERT_EQ(f.board->UseClearBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_TRUE(log.Contains("UseClearBoost=== cat"));
  ASSERT_EQ(f.recorder.reports.size(), 1u);
  EXPECT_EQ(f.recorder.reports[0][0].Type, Type::HINT_FULL_WORD);
  EXPECT_EQ(f.recorder.reports[0][0].Words, (std::vector<std::string>{"cat"}));
  EXPECT_EQ(f.board->GetHintedWordData()[0], (WSHintDataModel{"cat", 0, 0, CommodityType::BOOST_CLEAR}));
  EXPECT_EQ(f.board->UseClearBoost(), UseBoostErrorCode::CANT_FIND_WORD);
  // A readable word comes first: here the scan prefers DOG over the unreadable CAT.
  Fixture g(test::LevelWithBoard({"cat", "dog"}, Board({"ctadog"})), {"cat", "dog"});
  ASSERT_EQ(g.board->UseClearBoost(), UseBoostErrorCode::SUCCESS);
  // CAT comes first both in the word list and on the floor, yet DOG wins because it can be read.
  EXPECT_EQ(g.board->GetHintedWordByBoost(CommodityType::BOOST_CLEAR), (std::vector<std::string>{"dog"}));
}

// The board still reads CAT, but the boosts and the debug solve go by the owner's remaining words,
// and that list is empty here.
TEST(WSLetterBoardBoosts, NothingRemainingFindsNothing) {
  Fixture f(test::LevelWithBoard({"cat"}, Board({"cat"})), {});
  EXPECT_EQ(f.board->UseHintBoost(), UseBoostErrorCode::CANT_FIND_WORD);
  EXPECT_EQ(f.board->UseClearBoost(), UseBoostErrorCode::CANT_FIND_WORD);
  EXPECT_FALSE(f.board->CheatSolveOneWord());
}

// DOG runs down column 0 from (0, 2), while CAT starts at (1, 0). A scan going row by row from the
// floor would meet CAT first, so the result fits a scan that goes column by column. The positions
// come in letter order, here from top to bottom.
TEST(WSLetterBoardBoosts, CheatSolveGivesTheFirstReadableWordInScanOrder) {
  Fixture f(test::LevelWithBoard({"dog", "cat"}, Board({"d...", "o...", "gcat"})), {"dog", "cat"});
  const auto info = f.board->CheatSolveOneWord();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Word, "dog");
  EXPECT_EQ(info->Positions, (std::vector<Vector2Int>{{0, 2}, {0, 1}, {0, 0}}));
}

// A saved layout takes precedence over the level's own board: the width is 6 from CATDOG, not 1
// from X. The four saved marks cover a word already found, a valid hint, a clear mark, and a cell
// outside the grid.
TEST(WSLetterBoardBoosts, RestoredHintMarksMarkTheirLettersOnlyForRemainingWords) {
  WSLevelProgressDataModel progress;
  progress.Id = "WS_001";
  progress.Layout = Board({"catdog"});
  progress.HintedWords = {{"cat", 0, 0, CommodityType::BOOST_HINT},
                          {"dog", 5, 0, CommodityType::BOOST_HINT},
                          {"dog", 0, 0, CommodityType::BOOST_CLEAR},
                          {"dog", 40, 40, CommodityType::BOOST_HINT}};
  FixedOwner owner;
  // Has to be set before the board is built, since the constructor decides from this list which
  // marks reach their letters.
  owner.remaining = {"dog"};
  const WSLetterBoardManager board(test::LevelWithBoard({"cat", "dog"}, Board({"x"})), owner, nullptr, progress,
                                   Random::Engine());
  EXPECT_EQ(board.Width(), 6);
  // Two saved marks name this cell and neither may light it: CAT no longer remains, and DOG's mark
  // here belongs to the clear boost.
  EXPECT_FALSE(board.LetterList().Get(0, 0)->Hinted());
  // The saved cell is used as stored: x = 5 holds the 'g' of DOG, not its first letter.
  EXPECT_TRUE(board.LetterList().Get(5, 0)->Hinted());
  // Marks that light no letter, even the one at (40, 40), stay in the list.
  EXPECT_EQ(board.GetHintedWordData().size(), 4u);
  EXPECT_EQ(board.GetHintedWordByBoost(CommodityType::BOOST_CLEAR), (std::vector<std::string>{"dog"}));
}

}  // namespace
}  // namespace wg
