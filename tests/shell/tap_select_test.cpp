// Selecting by taps instead of a drag, through the real board in the whole shell: each line judged as the same
// drag, the first letter's mark, a cancel, a tap off the line, and a level of each game type won by taps alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/game_flow.h"
#include "tests/shell/play_without_drag_fixture.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"

namespace wg::test {
namespace {

// What the game flow judged when a selection was let go.
struct Judged {
  std::string word;
  ConnectActionStatus status = ConnectActionStatus::NOTHING;
  std::vector<Vector2Int> cells;
  bool operator==(const Judged&) const = default;
};

class TapSelectTest : public PlayWithoutDragTest {
 protected:
  void EnterWordSearch() {
    LaunchPastConsent();
    Enter(GameType::WORD_SEARCH);
    if (HasFatalFailure()) return;
    _released = services->flow->OnFingerReleasedEvent.Subscribe(
        [this](const std::string& word, ConnectActionStatus status, const std::vector<ISelectableTile*>& tiles) {
          Judged judged{word, status, {}};
          for (ISelectableTile* tile : tiles) {
            const BoardPositionModel at = tile->GetBoardTileModel().Position();
            judged.cells.push_back({at.x, at.y});
          }
          judgedLog.push_back(judged);
        });
  }
  static BoardViewModel& Board() { return *Search()->boardViewModel; }
  static Vector2 Centre(Vector2Int cell) { return TileCentre(GameType::WORD_SEARCH, cell); }
  // The one judgement made since the last call (none: nullopt).
  std::optional<Judged> TakeJudged() {
    host.StepSeconds(0.6f);
    EXPECT_LE(judgedLog.size(), 1u) << "one selection, one judgement";
    if (judgedLog.empty()) return std::nullopt;
    Judged judged = judgedLog.back();
    judgedLog.clear();
    return judged;
  }
  std::optional<Judged> ByDrag(Vector2Int from, Vector2Int to) {
    Drag(Centre(from), Centre(to));
    return TakeJudged();
  }
  std::optional<Judged> ByTaps(Vector2Int from, Vector2Int to) {
    TapCell(GameType::WORD_SEARCH, from);
    EXPECT_EQ(Board().TapStart(), Board().GetBoardTileViewModelByPos(from.x, from.y)) << "the first letter is marked";
    EXPECT_TRUE(judgedLog.empty()) << "a first tap judges nothing";
    TapCell(GameType::WORD_SEARCH, to);
    EXPECT_EQ(Board().TapStart(), nullptr) << "the mark goes with the selection";
    return TakeJudged();
  }
  bool OnBoard(Vector2Int cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < Board().Width() && cell.y < Board().Height();
  }
  // The lines drawn on the board now (found words, the drag, the mark's dot).
  static size_t LinesDrawn() {
    size_t count = 0;
    for (const auto& child : Board().LineLayer()->Children()) count += child->ActiveSelf() && !child->IsDestroyed();
    return count;
  }

  std::vector<Judged> judgedLog;

 private:
  Subscription _released;
};

TEST_F(TapSelectTest, EveryLineByTwoTapsIsJudgedAsTheSameDragInEachDirectionBothWaysAcrossAFoundWord) {
  EnterWordSearch();
  ASSERT_FALSE(HasFatalFailure());
  // A listed word found by taps first, so that every line below crosses a found word at its middle letter.
  const std::vector<Vector2Int> word = NextWordCells(GameType::WORD_SEARCH);
  ASSERT_GE(word.size(), 2u);
  const std::optional<Judged> found = ByTaps(word.front(), word.back());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->status, ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(found->cells, word);
  const Vector2Int middle = word[word.size() / 2];

  const Vector2Int directions[] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  int lines = 0;
  for (const Vector2Int& step : directions) {
    int length = 0;
    while (length < 3 && OnBoard({middle.x + step.x * (length + 1), middle.y + step.y * (length + 1)})) ++length;
    if (length == 0) continue;
    const Vector2Int end{middle.x + step.x * length, middle.y + step.y * length};
    for (const bool reversed : {false, true}) {
      const Vector2Int from = reversed ? end : middle, to = reversed ? middle : end;
      SCOPED_TRACE(testing::Message() << "from (" << from.x << "," << from.y << ") to (" << to.x << "," << to.y << ")");
      const std::optional<Judged> taps = ByTaps(from, to);
      const std::optional<Judged> drag = ByDrag(from, to);
      ASSERT_TRUE(taps && drag);
      EXPECT_EQ(taps->word, drag->word);
      EXPECT_EQ(taps->cells, drag->cells);
      EXPECT_EQ(static_cast<int>(taps->cells.size()), length + 1);
      // A line that happened to be a listed word was found by the taps; the drag then finds it found already.
      if (taps->status != ConnectActionStatus::CORRECT_WORD) {
        EXPECT_EQ(taps->status, drag->status);
      }
      ++lines;
    }
  }
  EXPECT_GE(lines, 6) << "too few directions fit round the word's middle letter";
}

TEST_F(TapSelectTest, ASecondTapOnTheMarkCancelsAndATapOffTheLineMovesTheMark) {
  EnterWordSearch();
  ASSERT_FALSE(HasFatalFailure());
  const Vector2Int first{1, 1}, offLine{2, 3}, inLine{2, 1};
  const size_t linesBefore = LinesDrawn();

  TapCell(GameType::WORD_SEARCH, first);
  EXPECT_EQ(Board().TapStart(), Board().GetBoardTileViewModelByPos(first.x, first.y));
  EXPECT_EQ(LinesDrawn(), linesBefore + 1) << "the first letter shows its dot";
  TapCell(GameType::WORD_SEARCH, first);
  EXPECT_EQ(Board().TapStart(), nullptr) << "a second tap on the mark cancels";
  EXPECT_FALSE(TakeJudged()) << "a cancel judges nothing and says nothing";
  EXPECT_EQ(LinesDrawn(), linesBefore);

  // Off every line from the mark: the player meant to start there.
  TapCell(GameType::WORD_SEARCH, first);
  TapCell(GameType::WORD_SEARCH, offLine);
  EXPECT_FALSE(TakeJudged());
  EXPECT_EQ(Board().TapStart(), Board().GetBoardTileViewModelByPos(offLine.x, offLine.y));
  // From the moved mark a line is judged as the drag from there.
  TapCell(GameType::WORD_SEARCH, inLine);
  const std::optional<Judged> taps = TakeJudged();
  const std::optional<Judged> drag = ByDrag(offLine, inLine);
  ASSERT_TRUE(taps && drag);
  EXPECT_EQ(taps->cells, drag->cells);
  EXPECT_EQ(taps->cells.front(), offLine);

  // A drag still works while a mark waits, and the mark goes with it.
  TapCell(GameType::WORD_SEARCH, first);
  ASSERT_NE(Board().TapStart(), nullptr);
  EXPECT_TRUE(ByDrag(first, inLine));
  EXPECT_EQ(Board().TapStart(), nullptr);
}

TEST_F(TapSelectTest, AWordSearchLevelIsWonByTapsAlone) {
  LaunchPastConsent();
  Enter(GameType::WORD_SEARCH);
  ASSERT_FALSE(HasFatalFailure());
  WinWithout(GameType::WORD_SEARCH, false);
}

TEST_F(TapSelectTest, AWordStackLevelIsWonByTappingEachLetterThenTheLastAgain) {
  LaunchPastConsent();
  Enter(GameType::WORD_STACK);
  ASSERT_FALSE(HasFatalFailure());
  // The first word letter by letter, looked at on the way: the letters stay selected between taps.
  const std::vector<Vector2Int> cells = NextWordCells(GameType::WORD_STACK);
  ASSERT_GE(cells.size(), 2u);
  const size_t before = FoundCount(GameType::WORD_STACK);
  for (size_t i = 0; i < cells.size(); ++i) {
    TapCell(GameType::WORD_STACK, cells[i]);
    EXPECT_TRUE(Stack()->Board()->Tapping());
    EXPECT_EQ(Stack()->Board()->SelectingWord()->CurrentSelectedTiles().size(), i + 1);
  }
  EXPECT_EQ(FoundCount(GameType::WORD_STACK), before) << "nothing is judged before the last letter's second tap";
  // A tap on the first letter would cancel; the last one again submits.
  TapCell(GameType::WORD_STACK, cells.back());
  for (int frame = 0; frame < 600 && !Settled(GameType::WORD_STACK); ++frame) host.Step();
  EXPECT_EQ(FoundCount(GameType::WORD_STACK), before + 1);
  EXPECT_FALSE(Stack()->Board()->Tapping());

  // A started word cancelled by a tap on its first letter.
  const std::vector<Vector2Int> next = NextWordCells(GameType::WORD_STACK);
  ASSERT_GE(next.size(), 2u);
  TapCell(GameType::WORD_STACK, next[0]);
  TapCell(GameType::WORD_STACK, next[1]);
  TapCell(GameType::WORD_STACK, next[0]);
  EXPECT_FALSE(Stack()->Board()->IsConnectingWord());
  EXPECT_EQ(FoundCount(GameType::WORD_STACK), before + 1);

  WinWithout(GameType::WORD_STACK, false);
}

}  // namespace
}  // namespace wg::test
