// The controller over the level session: shipped levels played to a win by drags, the win's end reported once
// after "wsgp" is emptied, fresh and resumed starts, boosts and what they cost.
#include "wordstack/view/word_stack_game_view_model.h"

#include "account/inventory_manager.h"
#include "engine/scene/widgets.h"
#include "tests/wordstack/view/word_stack_view_fixture.h"
#include "wordstack/view/ws_main_word_item_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg::test {
namespace {

using Controller = WordStackViewTest;
using State = WSLetterBoardViewModel::PuzzleBoardState;

// Each level is played by asking the engine for a word it can find and dragging over that word's
// cells, so the win comes through the same input path a player uses. The fixture's callback
// records each reported end together with the saved progress at that moment.
TEST_F(Controller, ShippedLevelsOfDifferentChaptersArePlayedToAWinByDragsAndTheWinIsReportedOnce) {
  for (const int level : {1, 27, 113, 200}) {
    SCOPED_TRACE(level);
    ASSERT_EQ(services->account->MoveToWordStackLevel(level), StoreResult::OK);
    // The same screen serves all four levels, so what it recorded for the previous one has to go
    // first.
    screen->ends.clear();
    screen->wsgpWhenTold.clear();
    ASSERT_TRUE(StartAccountLevel());
    StepUntilPlayable();
    const size_t words = controller->LevelModel()->WordList.size();
    // The bound ends the loop if drags stop making progress: four words allow 22 rounds. A failure
    // then shows in the word count below instead of hanging the run.
    for (size_t n = 0; n < 3 * words + 10 && controller->Manager()->FoundWords().size() < words; ++n) {
      // Letters may still be falling from the previous word, and the board ignores touches until
      // it is playable again.
      StepUntilPlayable();
      const auto info = controller->Manager()->LetterBoardManager().CheatSolveOneWord();
      ASSERT_TRUE(info.has_value());
      DragCells(info->Positions.front(), info->Positions.back());
      host.StepSeconds(0.1f);
    }
    // Lets the last burst and the win sequence play out, since the end is not expected at the
    // moment of the last release.
    host.StepSeconds(2.0f);
    EXPECT_EQ(controller->Manager()->FoundWords().size(), words);
    ASSERT_EQ(screen->ends, std::vector<GameStatus>{GameStatus::WIN});
    // The fixture records "(none)" for a missing key, so an empty string proves that the record
    // was there and already emptied when the win was reported.
    EXPECT_EQ(screen->wsgpWhenTold, std::vector<std::string>{""});
    EXPECT_EQ(services->account->WordStackLevel(), level + 1);
    // Listed words reached the game screen's found-word handler.
    size_t listed = 0;
    // The handler also hears other outcomes, so only correct words are counted.
    for (const auto& [status, word] : screen->found) listed += status == ConnectActionStatus::CORRECT_WORD ? 1 : 0;
    EXPECT_GE(listed, words);
    screen->found.clear();
    EXPECT_EQ(board->State(), State::WIN);
    // Another second of frames must not bring a second report.
    host.StepSeconds(1.0f);
    EXPECT_EQ(screen->ends.size(), 1u);
  }
}

TEST_F(Controller, AnEmptyRecordStartsFreshWhileTheSameLevelsRecordResumesWithoutThePause) {
  ASSERT_EQ(services->account->MoveToWordStackLevel(5), StoreResult::OK);
  ASSERT_TRUE(StartAccountLevel());
  StepUntilPlayable();
  EXPECT_GE(screen->transitionInAt, 1.0);
  const auto info = controller->Manager()->LetterBoardManager().CheatSolveOneWord();
  ASSERT_TRUE(info);
  DragCells(info->Positions.front(), info->Positions.back());
  host.StepSeconds(2.0f);
  // The hint leaves a mark on one tile, which the resumed board has to show again.
  ASSERT_EQ(controller->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  host.StepSeconds(2.0f);
  // Taken before leaving, to be compared with the layout after the resume.
  const WSLayoutDataModel layout = controller->SaveCurrentLayout();
  controller->Save();
  const std::string saved = services->store->GetText(AccountManager::kWordStackInProgressKey).value_or("");
  ASSERT_FALSE(saved.empty());

  // Home and back: the same board, its found word revealed, its hint mark shown at once, no pause.
  controller->Leave();
  // Engine time runs on between levels, so the start-up delay is measured as a difference. The
  // limit of 0.9 lies under the full second that a fresh start waits.
  const double started = host.GetEngine().Time();
  ASSERT_TRUE(StartAccountLevel());
  StepUntilPlayable();
  EXPECT_LT(screen->transitionInAt - started, 0.9);
  EXPECT_EQ(controller->SaveCurrentLayout(), layout);
  EXPECT_EQ(controller->Manager()->FoundWords(), std::vector<std::string>{info->Word});
  EXPECT_EQ(controller->WordPanel()->Find(info->Word)->GetState(), WSMainWordItemViewModel::State::REVEALED);
  int hinted = 0;
  for (WSLetterTileViewModel* tile : board->Tiles()) {
    if (!tile->Hinted()) continue;
    ++hinted;
    // The tile already has its final hint colour, so the mark was restored and not animated in
    // again.
    EXPECT_EQ(tile->Face()->GetColor(), tile->hintedColor);
  }
  EXPECT_EQ(hinted, 1);

  // An empty record: a fresh board after the pause.
  controller->Leave();
  // The key stays but its text is empty, and that must be treated as no saved game.
  services->store->SetText(AccountManager::kWordStackInProgressKey, "");
  const double fresh = host.GetEngine().Time();
  ASSERT_TRUE(StartAccountLevel());
  StepUntilPlayable();
  EXPECT_GE(screen->transitionInAt - fresh, 1.0);
  EXPECT_TRUE(controller->Manager()->FoundWords().empty());
}

TEST_F(Controller, BoostsPayOnlyWhenTheyDidSomethingAndAHintThatFindsNoWordCostsNothing) {
  ASSERT_EQ(services->account->MoveToWordStackLevel(60), StoreResult::OK);
  ASSERT_TRUE(StartAccountLevel());
  StepUntilPlayable();
  InventoryManager& inventory = *services->inventory;
  // The amount is a change and not a new total: with 3 hints held, 2 - 3 takes one away. Either
  // way exactly 2 remain, so one paid hint leaves 1.
  inventory.AdjustCommodity(CommodityType::BOOST_HINT, 2 - inventory.GetQuantity(CommodityType::BOOST_HINT), "test",
                            false);
  ASSERT_EQ(controller->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_EQ(inventory.GetQuantity(CommodityType::BOOST_HINT), 1);
  // Hint every remaining word until none is left to hint; the refusal is free.
  UseBoostErrorCode result = UseBoostErrorCode::SUCCESS;
  // A hint is added before each use so that the loop cannot end for lack of stock, only because no
  // word is left to hint. Twenty rounds bound it.
  for (int i = 0; i < 20 && result == UseBoostErrorCode::SUCCESS; ++i) {
    inventory.AdjustCommodity(CommodityType::BOOST_HINT, 1, "test", false);
    result = controller->UseHintBoost();
    host.StepSeconds(1.0f);
  }
  ASSERT_EQ(result, UseBoostErrorCode::CANT_FIND_WORD);
  // Both balances are noted because a refused hint may take neither a hint nor coins.
  const int hints = inventory.GetQuantity(CommodityType::BOOST_HINT);
  const int coins = inventory.GetQuantity(CommodityType::COIN);
  EXPECT_EQ(controller->UseHintBoost(), UseBoostErrorCode::CANT_FIND_WORD);
  EXPECT_EQ(inventory.GetQuantity(CommodityType::BOOST_HINT), hints);
  EXPECT_EQ(inventory.GetQuantity(CommodityType::COIN), coins);
  EXPECT_EQ(controller->GetGameMode(), GameMode::TOTAL);
  // Pins the numeric value of the mode along with its name, so reordering the enum would be
  // noticed here.
  EXPECT_EQ(static_cast<int>(controller->GetGameMode()), 6);
}

TEST_F(Controller, TheClearBoostsWordFliesInHighlightedAndTurnsToTheFoundColourWhenFound) {
  ASSERT_EQ(services->account->MoveToWordStackLevel(60), StoreResult::OK);
  ASSERT_TRUE(StartAccountLevel());
  StepUntilPlayable();
  services->inventory->AdjustCommodity(CommodityType::BOOST_CLEAR, 1, "test", false);
  ASSERT_EQ(controller->UseClearBoost(), UseBoostErrorCode::SUCCESS);
  // The engine remembers which word the boost cleared, and that names the panel item to watch.
  const std::vector<std::string> cleared =
      controller->Manager()->LetterBoardManager().GetHintedWordByBoost(CommodityType::BOOST_CLEAR);
  ASSERT_EQ(cleared.size(), 1u);
  WSMainWordItemViewModel* item = controller->WordPanel()->Find(cleared.front());
  EXPECT_EQ(item->GetState(), WSMainWordItemViewModel::State::HIGHLIGHT);
  EXPECT_TRUE(item->DotGrid()->ActiveSelf());  // shown when the flying word lands
  // The word needs about a second to fly in; after it lands the dots are hidden and the highlight
  // colour shows.
  host.StepSeconds(1.1f);
  EXPECT_FALSE(item->DotGrid()->ActiveSelf());
  EXPECT_EQ(item->RevealedBackground()->GetColor(), item->_highlightColor);
  const auto info = controller->Manager()->LetterBoardManager().CanMakeThisWord(0, 0, cleared.front());
  // Find it where it can be read now.
  std::optional<WSSearchWordInfoModel> where;
  const WSLetterBoardManager& engine = controller->Manager()->LetterBoardManager();
  // Tries each cell as a possible start. The check on the result in both loop conditions stops the
  // search at the first hit, so a later cell cannot overwrite it.
  for (int x = 0; x < engine.Width() && !where; ++x) {
    for (int y = 0; y < engine.Height() && !where; ++y) where = engine.CanMakeThisWord(x, y, cleared.front());
  }
  // The board is random, and the cleared word may be blocked by other letters; then there is
  // nothing to drag and the rest is skipped.
  if (!where) GTEST_SKIP() << "the cleared word cannot be read on this board yet";
  (void)info;
  DragCells(where->Positions.front(), where->Positions.back());
  // The state changes at the release, while the background takes the found colour only after the
  // next flight has landed.
  EXPECT_EQ(item->GetState(), WSMainWordItemViewModel::State::REVEALED);
  host.StepSeconds(1.1f);
  EXPECT_EQ(item->RevealedBackground()->GetColor(), item->_revealedColor);
}

}  // namespace
}  // namespace wg::test
