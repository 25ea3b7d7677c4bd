// The board engine: building, reading words, falling and closing up columns.
#include "wordstack/model/ws_letter_board_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "tests/wordstack/model/ws_test_boards.h"

namespace wg {
namespace {

using test::Board;
using test::FixedOwner;
using Type = WSPuzzleActionType;

using BoardFixture = test::BoardUnderTest;

// The letters 'x' and 'y' belong to no word and are still kept. The original height is one more
// than the two stored rows, which gives a later shuffle a spare row to build in.
TEST(WSLetterBoardManager, FixedLayoutIsUsedExactlyAsStored) {
  BoardFixture f({"hi"}, Board({".i.", "xhy"}), {"hi"});
  EXPECT_EQ(f.board->Width(), 3);
  EXPECT_EQ(f.board->Height(), 2);
  EXPECT_EQ(f.board->OriginalWidth(), 3);
  EXPECT_EQ(f.board->OriginalHeight(), 3);
  EXPECT_EQ(f.board->SaveLayout(), Board({".i.", "xhy"}));
  EXPECT_EQ(f.board->PrintBoard(), "[ - ][ i ][ - ]\n[ x ][ h ][ y ]\n");
}

// The owner's remaining list already leaves out HI: the board is told about a found word after it
// has been taken off that list.
TEST(WSLetterBoardManager, FindingAColumnWordClosesUpTheColumnsToItsRight) {
  // Column 1 holds only HI; the letter of column 2 slides into it.
  BoardFixture f({"hi", "ab"}, Board({".i.", "ahb"}), {"ab"});
  f.board->OnFoundWord("hi", {{1, 0}, {1, 1}});
  ASSERT_EQ(f.recorder.reports.size(), 1u);
  EXPECT_EQ(f.recorder.LastTypes(), (std::vector<Type>{Type::DESTROY_LETTER, Type::LETTER_DROP_DOWN}));
  const auto& destroy = f.Action(Type::DESTROY_LETTER);
  ASSERT_EQ(destroy.Gems.size(), 2u);
  // The destroyed letters are listed in the order of the positions passed in, 'h' from (1, 0)
  // before 'i' from (1, 1).
  EXPECT_EQ(destroy.Gems[0].Letter(), 'h');
  EXPECT_EQ(destroy.Gems[1].Pos(), (Vector2Int{1, 1}));
  EXPECT_EQ(destroy.Words, (std::vector<std::string>{"hi"}));
  const auto& drop = f.Action(Type::LETTER_DROP_DOWN);
  // A letter that stays in place, like 'a', gets no pair.
  EXPECT_EQ(drop.SwapGems, (std::vector<WSCellPair>{{{2, 0}, {1, 0}}}));
  // In a drop action this field carries the board's extent, 3 by 2, not a cell.
  EXPECT_EQ(drop.HintedLetter, (Vector2Int{3, 2}));
  EXPECT_EQ(f.board->SaveLayout(), Board({"...", "ab."}));
  // The extent does not shrink when letters fall.
  EXPECT_EQ(f.board->Width(), 3);
}

// Falling and closing up are merged into one start and one end per letter. Without CAT, column 1
// is empty and the letters of columns 2 and 3 fall by one and slide left by one: 'g' goes from (2,
// 1) straight to (1, 0), with no pair for the stop at (2, 0).
TEST(WSLetterBoardManager, ALetterThatFallsAndSlidesHasOnePair) {
  BoardFixture f({"cat", "ego"}, Board({"...d", "..go", "ecat"}), {"ego"});
  f.board->OnFoundWord("cat", {{1, 0}, {2, 0}, {3, 0}});
  const auto& drop = f.Action(Type::LETTER_DROP_DOWN);
  EXPECT_EQ(drop.SwapGems, (std::vector<WSCellPair>{{{2, 1}, {1, 0}}, {{3, 1}, {2, 0}}, {{3, 2}, {2, 1}}}));
  EXPECT_EQ(drop.HintedLetter, (Vector2Int{4, 3}));
  EXPECT_EQ(f.board->SaveLayout(), Board({"....", "..d.", "ego."}));
}

// Closing up does not reach column 0: the pairs lead straight down and the block then starts at
// column 1. GO can be read down column 2, so no shuffle disturbs this layout.
TEST(WSLetterBoardManager, AnEmptiedFirstColumnStaysEmpty) {
  BoardFixture f({"cat", "go"}, Board({"..g", ".do", "cat"}), {"go"});
  f.board->OnFoundWord("cat", {{0, 0}, {1, 0}, {2, 0}});
  const auto& drop = f.Action(Type::LETTER_DROP_DOWN);
  EXPECT_EQ(drop.SwapGems, (std::vector<WSCellPair>{{{1, 1}, {1, 0}}, {{2, 1}, {2, 0}}, {{2, 2}, {2, 1}}}));
  EXPECT_EQ(f.board->SaveLayout(), Board({"...", "..g", ".do"}));
}

TEST(WSLetterBoardManager, ReadsWordsInFourDirectionsWithPositionsInLetterOrder) {
  BoardFixture f({"dog"}, Board({"t..", "a..", "c..", "god"}), {"dog"});
  // The given cell may hold the last letter of the word as well as the first: (0, 0) is the 'g' of
  // DOG, and the positions still start at 'd'.
  const auto dog = f.board->CanMakeThisWord(0, 0, "dog");
  ASSERT_TRUE(dog);
  EXPECT_EQ(dog->Positions, (std::vector<Vector2Int>{{2, 0}, {1, 0}, {0, 0}}));
  EXPECT_EQ(dog->Direction, WSBoardWordDirection::HORIZONTAL);
  const auto up = f.board->CanMakeThisWord(0, 1, "cat");
  ASSERT_TRUE(up);
  EXPECT_EQ(up->Positions, (std::vector<Vector2Int>{{0, 1}, {0, 2}, {0, 3}}));
  EXPECT_EQ(up->Direction, WSBoardWordDirection::VERTICAL);
  // A downward reading is accepted while y minus the length is not below zero: here 3 - 3 = 0.
  const auto down = f.board->CanMakeThisWord(0, 3, "tac");
  ASSERT_TRUE(down);
  EXPECT_EQ(down->Positions, (std::vector<Vector2Int>{{0, 3}, {0, 2}, {0, 1}}));
  EXPECT_FALSE(f.board->CanMakeThisWord(1, 1, "cat"));  // empty cell
  // The leftward and downward bounds are one cell strict: these are found from their other end only.
  EXPECT_FALSE(f.board->CanMakeThisWord(2, 0, "god"));
  // The word lies at y = 1 and y = 0, but 1 - 2 is below zero, so it is refused from here and
  // found from (0, 0). A caller that wants to find every word has to try both ends, as a scan over
  // the whole board does.
  EXPECT_FALSE(f.board->CanMakeThisWord(0, 1, "cg"));
  EXPECT_TRUE(f.board->CanMakeThisWord(0, 0, "cg"));
}

// The shuffle joins the report of the move that caused it, after the destroy and the drop, so the
// receiver gets the steps in the order they have to be played.
TEST(WSLetterBoardManager, StuckBoardIsShuffledInTheSameReport) {
  // After CAT, D and G end up side by side with O above D: DOG cannot be read.
  BoardFixture f({"cat", "dog"}, Board({"o....", "dcatg"}), {"dog"});
  Random::SeedAll(5);
  f.board->OnFoundWord("cat", {{1, 0}, {2, 0}, {3, 0}});
  ASSERT_EQ(f.recorder.reports.size(), 1u);
  EXPECT_EQ(f.recorder.LastTypes(), (std::vector<Type>{Type::DESTROY_LETTER, Type::LETTER_DROP_DOWN, Type::SHUFFLE}));
  // A shuffle has to leave at least one remaining word readable.
  EXPECT_FALSE(f.board->IsOutOfMove());
  // The three letters left after CAT are 'd', 'o' and 'g', and the shuffle has a pair for each.
  EXPECT_EQ(f.Action(Type::SHUFFLE).SwapGems.size(), 3u);
}

// An empty list counts as out of moves, yet the last word must bring neither a drop nor a shuffle,
// so OnFoundWord has to treat the finished board separately.
TEST(WSLetterBoardManager, NoDropWhenNoWordRemains) {
  BoardFixture f({"cat"}, Board({"cat"}), {});
  f.board->OnFoundWord("cat", {{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(f.recorder.LastTypes(), (std::vector<Type>{Type::DESTROY_LETTER}));
}

// The owner's list is consulted on each call, so a change to it takes effect without telling the
// board. CAT can be read here; DOG cannot, with 'o' above 'd' instead of between 'd' and 'g'.
TEST(WSLetterBoardManager, OutOfMovesOnlyWhenNoRemainingWordReads) {
  BoardFixture f({"cat", "dog"}, Board({"o....", "dgcat"}), {"cat", "dog"});
  EXPECT_FALSE(f.board->IsOutOfMove());
  f.owner.remaining = {"dog"};
  EXPECT_TRUE(f.board->IsOutOfMove());
  f.owner.remaining = {};
  EXPECT_TRUE(f.board->IsOutOfMove());
}

// Eleven letters do not fit along the floor, so the builder logs this and turns the word upright:
// width 1, height 11, and an original height of 12 with the spare row.
TEST(WSLetterBoardManager, ASingleLongWordStandsUpInColumnZero) {
  LogCapture log;
  Random::SeedAll(1);
  FixedOwner owner;
  const WSLetterBoardManager board(test::GeneratedLevel({"abcdefghijk"}), owner, nullptr, std::nullopt,
                                   Random::Engine());
  EXPECT_TRUE(log.Contains("Can't place horizontal -> try vertical instead"));
  EXPECT_EQ(board.Width(), 1);
  EXPECT_EQ(board.Height(), 11);
  EXPECT_EQ(board.OriginalHeight(), 12);
  const auto read = board.CanMakeThisWord(0, 0, "abcdefghijk");
  const auto readBack = board.CanMakeThisWord(0, 10, "abcdefghijk");
  // Either orientation is accepted, with the first letter at the bottom or at the top.
  EXPECT_TRUE(read || readBack);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Building gives up with logged errors and does not throw. Thirteen rows are numbered 0 to 12, so
// the fourteenth letter would go to (0, 13), the first cell outside; the position is reported
// instead of written.
TEST(WSLetterBoardManager, AWordTooTallForAnyBoardFailsEveryAttemptWithoutLeavingTheGrid) {
  LogCapture log;
  FixedOwner owner;
  const WSLetterBoardManager board(test::GeneratedLevel({"abcdefghijklmn"}), owner, nullptr, std::nullopt,
                                   Random::Engine());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Init WSLetterBoardManager failed WS_002"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "pos (0, 13) maxWidth 10 maxHeight 13 factor (0, 1)"));
  EXPECT_EQ(board.Height(), 13);
}

TEST(WSLetterBoardManager, OfTwoWordsTheFirstLiesOnTheFloorAndTheOtherStandsUp) {
  // Placement is random, so the properties are checked over 30 seeds rather than one expected
  // layout.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Random::SeedAll(seed);
    FixedOwner owner;
    const WSLetterBoardManager board(test::GeneratedLevel({"cat", "frog"}), owner, nullptr, std::nullopt,
                                     Random::Engine());
    const auto& grid = board.LetterList();
    EXPECT_EQ(test::BoardLetters(board), test::SortedLetters({"cat", "frog"})) << seed;
    // One column stands up with the second word in it; the extent covers the floor and that column.
    int tall = 0;
    int tallest = 0;
    for (int x = 0; x < board.Width(); ++x) {
      const int h = WSLetterBoardManager::GetCurrentMaxHeightOfThisColumn(grid, x);
      tall += h > 1 ? 1 : 0;
      tallest = std::max(tallest, h);
    }
    // A second tall column would mean that letters were stacked outside the column of the standing
    // word.
    EXPECT_EQ(tall, 1) << seed;
    // The floor run counted from column 0 equals the width, so the floor has no gap.
    EXPECT_EQ(board.Width(), WSLetterBoardManager::GetMaxLetterOfThisRow(grid, 0)) << seed;
    EXPECT_EQ(board.Height(), tallest) << seed;
    bool standing = false;
    // Which of the two words stands is left open, and so is the cell where it can be read; one
    // vertical reading is enough.
    for (const std::string word : {"cat", "frog"}) {
      for (int x = 0; x < board.Width(); ++x) {
        for (int y = 0; y < board.Height(); ++y) {
          const auto info = board.CanMakeThisWord(x, y, word);
          standing = standing || (info && info->Direction == WSBoardWordDirection::VERTICAL);
        }
      }
    }
    EXPECT_TRUE(standing) << seed;
  }
}

// The two widths differ on purpose: the board width counts across the gap up to column 3 and gives
// 4, while the row measure stops at the first empty cell and gives 2.
TEST(WSLetterBoardManager, MeasuresOfAGrid) {
  BoardFixture f({"x"}, Board({"a...", "ab.c"}), {"x"});
  const auto& grid = f.board->LetterList();
  EXPECT_EQ(WSLetterBoardManager::GetCurrentMaxBoardWidth(grid), 4);
  EXPECT_EQ(WSLetterBoardManager::GetCurrentMaxHeightOfThisColumn(grid, 0), 2);
  EXPECT_EQ(WSLetterBoardManager::GetCurrentMaxHeightOfThisColumn(grid, 2), 0);
  EXPECT_EQ(WSLetterBoardManager::GetMaxLetterOfThisRow(grid, 0), 2);
  EXPECT_EQ(WSLetterBoardManager::GetCurrentMaxBoardHeight(grid), 2);
  // An empty grid still has height 1, not 0.
  EXPECT_EQ(WSLetterBoardManager::GetCurrentMaxBoardHeight(WSLetterGrid(3, 3)), 1);
  // A column outside the grid counts as empty.
  EXPECT_EQ(WSLetterBoardManager::GetCurrentMaxHeightOfThisColumn(grid, 99), 0);
}

// PUSH_UP frees a cell by raising its column one step, INSERT by moving the row from that cell one
// step to the right. Both refuse when the last letter would leave the grid.
TEST(WSLetterBoardManager, PlacementRulesMakeRoomOrRefuse) {
  WSLetterGrid grid(3, 3);
  grid.Put(0, 0, 'a');
  grid.Put(0, 1, 'b');
  grid.Put(1, 0, 'c');
  ASSERT_TRUE(WSLetterBoardManager::ApplyPlacementRule(grid, {0, 0}, WSPlacementRule::PUSH_UP));
  EXPECT_FALSE(grid.HasLetter(0, 0));
  EXPECT_EQ(grid.Get(0, 1)->Letter(), 'a');
  // The moved letter's stored position has to follow it to the new cell.
  EXPECT_EQ(grid.Get(0, 2)->Pos(), (Vector2Int{0, 2}));
  // Column 0 is full now: pushing it up again would leave the grid.
  grid.Put(0, 0, 'd');
  EXPECT_FALSE(WSLetterBoardManager::ApplyPlacementRule(grid, {0, 0}, WSPlacementRule::PUSH_UP));
  WSLetterGrid row(3, 1);
  row.Put(0, 0, 'a');
  row.Put(1, 0, 'b');
  ASSERT_TRUE(WSLetterBoardManager::ApplyPlacementRule(row, {0, 0}, WSPlacementRule::INSERT));
  EXPECT_FALSE(row.HasLetter(0, 0));
  EXPECT_EQ(row.Get(1, 0)->Letter(), 'a');
  EXPECT_EQ(row.Get(2, 0)->Letter(), 'b');
  // The row now reads gap, 'a', 'b': with 'b' in the last column, nothing can move right.
  EXPECT_FALSE(WSLetterBoardManager::ApplyPlacementRule(row, {1, 0}, WSPlacementRule::INSERT));
}

TEST(WSLetterBoardManager, CandidateCellsFollowTheirRules) {
  // Heights 2, 1, 3: PUSH_UP vertical keeps the two lowest heights, lowest first.
  WSLetterGrid grid(4, 5);
  for (const auto& [x, h] : std::vector<std::pair<int, int>>{{0, 2}, {1, 1}, {2, 3}}) {
    for (int y = 0; y < h; ++y) grid.Put(x, y, 'a');
  }
  using M = WSLetterBoardManager;
  // Within a column the candidates run from the floor up to the cell on top of the stack: y = 0 to
  // 1 for height 1, y = 0 to 2 for height 2.
  EXPECT_EQ(M::GetAllPossiblePositionToPlaceWordVertical(2, WSPlacementRule::PUSH_UP, grid, 4, 5),
            (std::vector<Vector2Int>{{1, 0}, {1, 1}, {0, 0}, {0, 1}, {0, 2}}));
  // Column 2 (height 3) cannot take 3 more within 5 rows.
  EXPECT_EQ(M::GetAllPossiblePositionToPlaceWordVertical(3, WSPlacementRule::INSERT, grid, 4, 5),
            (std::vector<Vector2Int>{{0, 0}, {1, 0}}));
  // Inserting a standing word needs one new column, and the three in use already fill a width
  // limit of 3.
  EXPECT_TRUE(M::GetAllPossiblePositionToPlaceWordVertical(3, WSPlacementRule::INSERT, grid, 3, 5).empty());
  // The floor holds 3 letters, so one more just fits the width of 4. The free cell at x = 3 is not
  // offered.
  EXPECT_EQ(M::GetAllPossiblePositionToPlaceWordHorizontal(1, WSPlacementRule::INSERT, grid, 4, 5),
            (std::vector<Vector2Int>{{0, 0}, {1, 0}, {2, 0}}));
  // Two more letters would need 3 + 2 = 5 columns of the 4 allowed.
  EXPECT_TRUE(M::GetAllPossiblePositionToPlaceWordHorizontal(2, WSPlacementRule::INSERT, grid, 4, 5).empty());
  // Row 0 from x = 0..2 where the word fits; row 1 needs a row 0 run of at least the length.
  EXPECT_EQ(M::GetAllPossiblePositionToPlaceWordHorizontal(2, WSPlacementRule::PUSH_UP, grid, 4, 5),
            (std::vector<Vector2Int>{{0, 0}, {1, 0}, {2, 0}, {0, 1}}));
}

}  // namespace
}  // namespace wg
