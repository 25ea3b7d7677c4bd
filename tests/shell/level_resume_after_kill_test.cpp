// A game killed in the middle of a level (no quit, no pause, no home: only what reached storage survives)
// comes back to the same level with the word the player dragged and the boost the player tapped.
#include <functional>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "shell/screens/game_screen_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/wordstack/model/word_stack_runs.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {
namespace {

class LevelResumeAfterKillTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Random::SeedAll(4);
    LaunchPastConsent();
    // The hint unlocks at level 3 of either game.
    ASSERT_EQ(services->account->MoveToLevel(3), StoreResult::OK);
    ASSERT_EQ(services->account->MoveToWordStackLevel(3), StoreResult::OK);
  }
  static WordSearchGameViewModel* Search() {
    GameScreenViewModel* screen = GameScreenViewModel::Instance();
    return screen ? screen->WordSearch() : nullptr;
  }
  static WordStackGameViewModel* Stack() {
    GameScreenViewModel* screen = GameScreenViewModel::Instance();
    return screen ? screen->WordStack() : nullptr;
  }
  // A home button pressed, then frames until the level takes drags.
  void Enter(const std::string& button, const std::function<bool()>& playable) {
    TapNode(button);
    for (int frame = 0; frame < 600 && !playable(); ++frame) host.Step();
    ASSERT_TRUE(playable()) << "the level never became playable";
    host.StepSeconds(0.5f);
  }
  void EnterSearch() {
    Enter("LevelButton", [] {
      return Search() && Search()->GamePlayModel() && Search()->GamePlayModel()->Status() == GameStatus::PLAYING;
    });
  }
  void EnterStack() {
    Enter("WordStackButton", [] {
      return Stack() && Stack()->Board() &&
             Stack()->Board()->State() == WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE;
    });
  }
  // The process dies: the next launch sees only what the store had written.
  void KillAndLaunch() {
    saved = dynamic_cast<MemoryKeyValueStore&>(*services->store).Written();
    Launch();
    host.StepSeconds(3);
  }
};

TEST_F(LevelResumeAfterKillTest, AWordSearchLevelComesBackWithTheDraggedWordAndTheTappedHint) {
  EnterSearch();
  BaseGamePlayModel* model = Search()->GamePlayModel();
  const int hints = services->inventory->GetQuantity(CommodityType::BOOST_HINT);
  TapNode(EnumName(CommodityType::BOOST_HINT));
  host.StepSeconds(1);
  ASSERT_EQ(services->inventory->GetQuantity(CommodityType::BOOST_HINT), hints - 1);
  // The last word, clear of the hint that marked the first.
  const WordModel& word = *model->PuzzleWords().back();
  BoardViewModel& board = *Search()->boardViewModel;
  const BoardPositionModel end = word.CellOfLetter(word.Length() - 1);
  Drag(board.GetBoardTileViewModelByPos(word.StartPos().x, word.StartPos().y)->GetNode()->LayoutPosition(),
       board.GetBoardTileViewModelByPos(end.x, end.y)->GetNode()->LayoutPosition());
  host.StepSeconds(0.5f);
  const std::string found = word.Word();
  ASSERT_TRUE(model->IsFoundThisWord(found));
  Json before;
  to_json(before, model->ToGamePlayData());

  KillAndLaunch();
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::BOOST_HINT), hints - 1);
  EnterSearch();
  BaseGamePlayModel* resumed = Search()->GamePlayModel();
  ASSERT_NE(resumed, nullptr);
  EXPECT_TRUE(resumed->IsFoundThisWord(found));
  Json after;
  to_json(after, resumed->ToGamePlayData());
  EXPECT_EQ(after, before) << "the same board, words, hint and found word";
}

// A challenge is never saved under the level's key; one found there must not be played as today's level,
// below the challenge's unlock level and without its energy.
TEST_F(LevelResumeAfterKillTest, AChallengeBoardUnderTheLevelsKeyIsRefusedAndAFreshLevelStarts) {
  EnterSearch();
  Json board;
  to_json(board, Search()->GamePlayModel()->ToGamePlayData());
  board["gameMode"] = static_cast<int>(GameMode::TIME_CHALLENGE);
  TapNode("HomeButton");
  host.StepSeconds(2);
  KillAndLaunch();
  saved[BaseGamePlayModel::kSaveKey] = board.dump();
  Launch();
  host.StepSeconds(3);
  const int energy = services->inventory->GetQuantity(CommodityType::ENERGY);
  LogCapture log;

  EnterSearch();
  BaseGamePlayModel* level = Search()->GamePlayModel();
  EXPECT_NE(level->Mode(), GameMode::TIME_CHALLENGE);
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::ENERGY), energy);
  EXPECT_EQ(services->account->Level(), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "TIME_CHALLENGE board is never saved there"));
  EXPECT_EQ(services->store->GetTextOr(std::string(BaseGamePlayModel::kSaveKey) + ".corrupt", ""), board.dump())
      << "the refused record is kept aside";
}

TEST_F(LevelResumeAfterKillTest, AWordStackLevelComesBackWithTheDraggedWordAndTheTappedHint) {
  EnterStack();
  WordStackGameManager& manager = *Stack()->Manager();
  const int hints = services->inventory->GetQuantity(CommodityType::BOOST_HINT);
  TapNode(EnumName(CommodityType::BOOST_HINT));
  host.StepSeconds(1.5f);
  ASSERT_EQ(services->inventory->GetQuantity(CommodityType::BOOST_HINT), hints - 1);
  const auto cells =
      FindRun(manager.LetterBoardManager(), [&](const std::string& text) { return manager.HasThisWord(text); });
  ASSERT_TRUE(cells);
  const std::string word = RunText(manager.LetterBoardManager(), *cells);
  Drag(Stack()->Board()->Tile(cells->front().x, cells->front().y)->GetNode()->LayoutPosition(),
       Stack()->Board()->Tile(cells->back().x, cells->back().y)->GetNode()->LayoutPosition());
  host.StepSeconds(2);
  ASSERT_EQ(manager.FoundWords(), std::vector<std::string>{word});
  const std::string before = manager.Save();

  KillAndLaunch();
  EXPECT_EQ(services->inventory->GetQuantity(CommodityType::BOOST_HINT), hints - 1);
  EnterStack();
  ASSERT_NE(Stack()->Manager(), nullptr);
  EXPECT_EQ(Stack()->Manager()->FoundWords(), std::vector<std::string>{word});
  EXPECT_EQ(Stack()->Manager()->Save(), before) << "the same board, found word and hint marks";
}

}  // namespace
}  // namespace wg::test
