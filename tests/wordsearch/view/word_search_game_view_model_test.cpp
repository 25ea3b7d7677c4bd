// The controller with its views: found words and their lines, letters flying into the list, hints, restored
// levels, the timer and the popup pause, the end handled once and the exit.
#include "wordsearch/view/word_search_game_view_model.h"

#include "tests/wordsearch/view/word_search_view_fixture.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/main_words_view_model.h"
#include "wordsearch/view/timer_view_model.h"
#include "wordsearch/view/word_view_model.h"

namespace wg::test {
namespace {

using WordSearchController = WordSearchViewTest;

// Twelve four-letter words, one per row of a 12 × 12 board.
std::vector<PlacedWord> RowWords(int count) {
  // The first and last letters come from the row and the middle is shared: row 0 gives "aqya", row
  // 11 gives "lqyl". Word i is placed in row i, so the count must not pass the number of rows on
  // the board.
  std::vector<PlacedWord> words;
  for (int i = 0; i < count; ++i) {
    const char c = static_cast<char>('a' + i);
    words.push_back({std::string{c, 'q', 'y', c}, 0, i, WordDirection::RIGHT});
  }
  return words;
}

// Alpha is compared like the other channels, so a line at 0.6 can't pass for an opaque one. The
// default tolerance of 0.01 is about two and a half steps of 255, which leaves room for rounding.
bool Near(Color a, Color b, float tolerance = 0.01f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance &&
         std::fabs(a.a - b.a) <= tolerance;
}

TEST_F(WordSearchController, FoundWordsKeepTranslucentLinesInTheTenColoursAndTheEleventhTakesTheFirstAgain) {
  Play(MakeLevel(GameMode::NORMAL, 12, RowWords(12)));
  // Eleven of the twelve words are found, because finding the last would end the level and leave
  // nothing to drag on below.
  for (int i = 0; i < 11; ++i)
    DragWord(*controller->GamePlayModel()->HasThisWord(RowWords(12)[static_cast<size_t>(i)].word));
  ASSERT_EQ(board->SolvedLines().size(), 11u);
  const Color blue = Color::Bytes(0, 143, 255).WithAlpha(0.6f);
  EXPECT_TRUE(Near(board->SolvedLines()[0]->LineImage()->GetColor(), blue));
  EXPECT_TRUE(Near(board->SolvedLines()[1]->LineImage()->GetColor(), Color::Bytes(255, 222, 23).WithAlpha(0.6f)));
  EXPECT_TRUE(Near(board->SolvedLines()[10]->LineImage()->GetColor(), blue));
  // While dragging, the twelfth word's line is the opaque second colour.
  const WordModel& twelfth = *controller->GamePlayModel()->HasThisWord("lqyl");
  // The drag covers three of the four letters and isn't released, so the word stays unfound and
  // its line is still the drag line. With eleven lines laid the next index is 11, and 11 % 10 = 1
  // gives the second colour, here with full alpha.
  Drag(Centre(Tile(0, twelfth.StartPos().y)), Centre(Tile(2, twelfth.StartPos().y)), false);
  EXPECT_TRUE(Near(board->DragLine()->LineImage()->GetColor(), Color::Bytes(255, 222, 23)));
}

// The flight is sampled twice: at 0.47 s the letters must be close to their places in the list
// label and near its size, and by 0.67 s they must be gone and the label grey. A change to the
// length of the flight or the pop has to keep to both points.
TEST_F(WordSearchController, AFoundWordsLettersFlyIntoItsLabelWhichPopsGreyAsTheyLand) {
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  WordViewModel* label = controller->mainWordsViewModel->Find("xghi");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->WordLabel()->Text(), "XGHI");
  EXPECT_EQ(label->WordLabel()->GetColor(), WordViewModel::ACTIVE_COLOR);
  DragWord(*controller->GamePlayModel()->HasThisWord("xghi"));
  Node* overlay = board->OverlayLayer();
  ASSERT_EQ(overlay->ChildCount(), 4u);
  host.StepSeconds(0.47f);
  for (size_t i = 0; i < 4; ++i) {
    // Letter i has its own target, the place of character i inside the label, so the overlay's
    // children must be in word order.
    const Vector2 target = label->CharacterLayoutPosition(static_cast<int>(i));
    const Vector2 at = overlay->Child(i)->LayoutPosition();
    EXPECT_LT((at - target).Length(), 12.0f) << "letter " << i;
    EXPECT_NEAR(overlay->Child(i)->GetComponent<Label>()->FontSize(), label->FontSize(), 3.0f);
  }
  EXPECT_EQ(label->WordLabel()->GetColor(), WordViewModel::ACTIVE_COLOR);  // not yet: it pops as they land
  host.StepSeconds(0.2f);
  EXPECT_EQ(overlay->ChildCount(), 0u);
  EXPECT_EQ(label->WordLabel()->GetColor(), WordViewModel::FOUND_COLOR);
  // Whatever the pop does to the label's scale, it has to be back at 1 by now.
  EXPECT_NEAR(label->GetNode()->LocalScale().x, 1.0f, 1e-4f);
}

// One boost is spent on a live level, then the same level is saved and loaded. The live path waits
// for the projectile; the restored one has to show red without a frame stepped by the test in
// between.
TEST_F(WordSearchController, AHintsProjectileTurnsTheLetterRedOnArrivalWhileARestoredLevelShowsItRedAtOnce) {
  // The level session checks the boost: a player past the hint's unlock level holding one.
  ASSERT_EQ(services->account->MoveToLevel(services->config->ConfigDataModel().UNLOCK_BOOST_HINT), StoreResult::OK);
  services->inventory->AdjustCommodity(CommodityType::BOOST_HINT, 1, "test", false);
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  ASSERT_EQ(controller->UseHintBoost(), UseBoostErrorCode::SUCCESS);
  const WordModel* hinted = nullptr;
  // The hint picks the word, not the test, so the word is found by its flag.
  for (const auto& word : controller->GamePlayModel()->PuzzleWords()) {
    if (word->Hinted()) hinted = word.get();
  }
  ASSERT_NE(hinted, nullptr);
  // The cell is copied by value because it is used again after the load, when the controller has
  // rebuilt its level from the saved text.
  const BoardPositionModel cell = hinted->StartPos();
  BoardTileViewModel* tile = Tile(cell.x, cell.y);
  ASSERT_EQ(board->OverlayLayer()->ChildCount(), 1u);  // the projectile
  // Flight time is distance over speed, measured in world positions from the hint button to the
  // tile. Checking 0.05 s before arrival and 0.25 s after it brackets the colour change whichever
  // word was picked.
  const float seconds = (tile->GetNode()->WorldPosition() - panel->hintButton->WorldPosition()).Length() /
                        BoardTileViewModel::HINT_PROJECTILE_SPEED;
  host.StepSeconds(seconds - 0.05f);
  EXPECT_EQ(tile->LetterLabel()->GetColor(), BoardTileViewModel::NORMAL_COLOR);
  host.StepSeconds(0.3f);
  EXPECT_EQ(tile->LetterLabel()->GetColor(), BoardTileViewModel::HINTED_COLOR);
  EXPECT_EQ(board->OverlayLayer()->ChildCount(), 0u);

  // The load gets the very text that Save stored, so the hint has to survive the trip through
  // JSON.
  controller->Save();
  const auto saved = services->store->GetText(BaseGamePlayModel::kSaveKey);
  ASSERT_TRUE(saved);
  ASSERT_TRUE(controller->InitOldGameProgress(*saved, screen.get(), {}));
  BoardTileViewModel* again = Tile(cell.x, cell.y);
  EXPECT_EQ(again->LetterLabel()->GetColor(), BoardTileViewModel::HINTED_COLOR);
  EXPECT_EQ(board->OverlayLayer()->ChildCount(), 0u);
}

TEST_F(WordSearchController, ARestoredLevelShowsItsFoundWordsGreyWithTheirLinesAndNoFlyingLetters) {
  std::vector<PlacedWord> seven = StarWords();
  // Seven of the eight words stay and three get found, so four labels must keep a colour other
  // than grey.
  seven.pop_back();
  auto level = MakeLevel(GameMode::NORMAL, 7, seven);
  // No controller starts this level, so the test resumes it itself before finding words in the
  // model directly.
  level->ResumeGame();
  for (const char* found : {"xabc", "xjkl", "xstu"}) {
    ASSERT_EQ(FindPlaced(*level, *level->HasThisWord(found)), ConnectActionStatus::CORRECT_WORD);
  }
  const std::string saved = Json(level->ToGamePlayData()).dump();
  ASSERT_TRUE(controller->InitOldGameProgress(saved, screen.get(), {}));
  host.Step();
  ASSERT_EQ(board->SolvedLines().size(), 3u);
  EXPECT_TRUE(Near(board->SolvedLines()[2]->LineImage()->GetColor(), ConnectLineSpriteViewModel::GetFoundLineColor(2)));
  // The third found word's line lies over its letters: from (3, 3) to the left edge.
  EXPECT_NEAR(board->SolvedLines()[2]->EndLayoutPosition().x, Centre(Tile(0, 3)).x, 0.01f);
  int grey = 0;
  for (WordViewModel* label : controller->mainWordsViewModel->WordViewModels()) {
    grey += label->WordLabel()->GetColor() == WordViewModel::FOUND_COLOR ? 1 : 0;
  }
  EXPECT_EQ(grey, 3);
  EXPECT_EQ(controller->mainWordsViewModel->WordViewModels().size(), 7u);
  host.StepSeconds(1.0f);
  EXPECT_EQ(board->OverlayLayer()->ChildCount(), 0u);
}

TEST_F(WordSearchController, TheTimerShowsMinutesAndSecondsAndTurnsOrangeAtTenAndRedAtFive) {
  Play(MakeLevel(GameMode::TIME_PER_LEVEL, 7, StarWords()));
  TimerViewModel* timer = controller->Timer();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->GetNode()->ActiveInHierarchy());
  screen->popupOpen = true;  // the model's own clock stands still: only the times sent here are shown
  struct Case {
    float seconds;
    const char* text;
    Color color;
  };
  // The order matters: the last case, 75 s as 1 × 60 + 15, leaves 01:15 on the label for the
  // tutorial check below. The first two share the text 00:10 but not the colour, since 10.4 is
  // still above the limit and 10.0 is on it. A time below zero shows as 00:00.
  for (const Case& c :
       {Case{10.4f, "00:10", TimerViewModel::NORMAL_TIME_COLOR},
        Case{10.0f, "00:10", TimerViewModel::WARNING_TIME_COLOR}, Case{5.0f, "00:05", TimerViewModel::ALERT_TIME_COLOR},
        Case{-0.3f, "00:00", TimerViewModel::ALERT_TIME_COLOR},
        Case{75.0f, "01:15", TimerViewModel::NORMAL_TIME_COLOR}}) {
    // Invoking the event by hand sends the view a time without waiting for the clock to reach it.
    controller->GamePlayModel()->OnTimeChangedEvent.Invoke(c.seconds);
    host.StepSeconds(0.25f);
    EXPECT_EQ(timer->timerText->Text(), c.text) << c.seconds;
    EXPECT_TRUE(Near(timer->timerText->GetColor(), c.color)) << c.seconds;
    EXPECT_TRUE(Near(timer->clockImage->GetColor(), c.color)) << c.seconds;
  }
  // During the time-level tutorial it stays white and still.
  controller->OnTutorialGameModeTimeLevelStart();
  // Outside the tutorial 3 s would read 00:03 in the alert colour; here the old 01:15 must stay.
  controller->GamePlayModel()->OnTimeChangedEvent.Invoke(3.0f);
  host.StepSeconds(0.25f);
  EXPECT_EQ(timer->timerText->Text(), "01:15");
  EXPECT_TRUE(Near(timer->timerText->GetColor(), TimerViewModel::TUTORIAL_TIME_COLOR));
}

TEST_F(WordSearchController, TheClockStandsStillAndTheBoardIgnoresTouchesWhileAPopupIsOpen) {
  Play(MakeLevel(GameMode::TIME_PER_LEVEL, 7, StarWords()));
  // Use this reference only until the next Play, which gives the controller a new level.
  BaseGamePlayModel& level = *controller->GamePlayModel();
  const float before = level.GetTimeLeftSeconds();
  screen->popupOpen = true;
  host.StepSeconds(2.0f);
  // The equality is exact: under a popup not even one frame's time may be taken off.
  EXPECT_EQ(level.GetTimeLeftSeconds(), before);
  // This is a full drag with its release, over a word that would count if the board were
  // listening.
  Drag(Centre(Tile(3, 3)), Centre(Tile(6, 3)));
  EXPECT_FALSE(level.HasThisWord("xghi")->IsSolved());
  EXPECT_EQ(board->DragLine(), nullptr);
  screen->popupOpen = false;
  host.StepSeconds(1.0f);
  // A second of stepping may be off by up to two frames of 1/60 s.
  EXPECT_NEAR(level.GetTimeLeftSeconds(), before - 1.0f, 2.0f / 60);
  // The next normal level on the same screen hides the timer.
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  EXPECT_FALSE(controller->Timer()->GetNode()->ActiveSelf());
}

TEST_F(WordSearchController, TheEndIsHandledOnceThenTheExitFadesEverythingAndTheNextLevelReusesTheTiles) {
  Play(MakeLevel(GameMode::NORMAL, 6, {{"cat", 0, 0, WordDirection::RIGHT}, {"dog", 0, 2, WordDirection::RIGHT}}));
  const int levelBefore = services->account->Level();
  // A save is planted first, or its removal at the end of the level couldn't be seen.
  services->store->SetText(BaseGamePlayModel::kSaveKey, "{}");
  controller->CheatWinLevel();
  EXPECT_EQ(screen->ends, std::vector<GameStatus>{GameStatus::WIN});
  EXPECT_EQ(controller->GamePlayModel(), nullptr);
  EXPECT_TRUE(controller->LevelEnded());
  EXPECT_EQ(services->account->Level(), levelBefore + 1);
  EXPECT_FALSE(services->store->Has(BaseGamePlayModel::kSaveKey));
  controller->CheatLooseLevel();  // no model: nothing
  EXPECT_EQ(screen->ends.size(), 1u);
  // Without a model Save must write nothing, otherwise a level already won could be loaded again.
  controller->Save();
  EXPECT_FALSE(services->store->Has(BaseGamePlayModel::kSaveKey));

  // Both node lists are gathered column by column, so equal vectors mean that each cell kept its
  // old node.
  std::vector<Node*> tiles;
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) tiles.push_back(Tile(x, y)->GetNode());
  }
  // Input is blocked as soon as the exit starts, before a frame is stepped. The routine still runs
  // at 2.0 s and must be done by 2.6 s.
  RoutineHandle exit = controller->TransitionOut();
  EXPECT_TRUE(screen->inputBlocked);
  host.StepSeconds(2.0f);
  EXPECT_TRUE(exit.IsRunning());
  host.StepSeconds(0.6f);
  EXPECT_FALSE(exit.IsRunning());
  EXPECT_EQ(board->wrapperCanvasGroup->Alpha(), 0.0f);
  EXPECT_EQ(Tile(5, 5)->LetterGroup()->Alpha(), 0.0f);
  EXPECT_EQ(board->LineLayer()->ChildCount(), 0u);

  // The new word runs downwards, so cell (0, 1), below the C, must now read O: the nodes are the
  // old ones but their letters are new.
  Play(MakeLevel(GameMode::NORMAL, 6, {{"cow", 0, 0, WordDirection::BOTTOM}}));
  std::vector<Node*> reused;
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) reused.push_back(Tile(x, y)->GetNode());
  }
  EXPECT_EQ(reused, tiles);
  EXPECT_EQ(Tile(0, 1)->LetterLabel()->Text(), "O");
  EXPECT_EQ(controller->mainWordsViewModel->WordViewModels().size(), 1u);
}

TEST_F(WordSearchController, TheTitleNamesTheLevelAndShuffleIsLockedOnEveryLevel) {
  Play(MakeLevel(GameMode::NORMAL, 6, {{"cat", 0, 0, WordDirection::RIGHT}}));
  // The expected number is read from the player's account, not from the level data passed to Play.
  EXPECT_EQ(controller->GetGameTitle(), "Level " + std::to_string(services->account->Level()));
  EXPECT_EQ(controller->UseShuffleBoost(), UseBoostErrorCode::LOCKED);
  EXPECT_EQ(controller->GetBonusWordList(), nullptr);
  EXPECT_EQ(controller->GetConnectWordTextUI()->Text(), "");
}

}  // namespace
}  // namespace wg::test
