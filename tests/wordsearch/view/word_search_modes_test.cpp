// The modes in the views: the butterfly bar's fill and chest, blue butterfly words, hidden letters and timed levels.
#include "tests/wordsearch/view/word_search_view_fixture.h"
#include "ui/reward/commodity_reward_view_model.h"
#include "wordsearch/view/butterfly_progress_bar_view_model.h"
#include "wordsearch/view/main_words_view_model.h"
#include "wordsearch/view/timer_view_model.h"
#include "wordsearch/view/word_view_model.h"

namespace wg::test {
namespace {

using WordSearchModes = WordSearchViewTest;

// Gives the first word carrying the flag, or null when none does. The flag moves on after a catch,
// so callers ask again before the next drag instead of keeping the pointer.
const WordModel* ButterflyWord(const BaseGamePlayModel& level) {
  for (const auto& word : level.PuzzleWords()) {
    if (word->IsButterflyWord()) return word.get();
  }
  return nullptr;
}

TEST_F(WordSearchModes, TheButterflyBarFillsAtHalfABarASecondAndTheChestLetsItsRewardsFly) {
  Play(MakeLevel(GameMode::BUTTERFLY, 7, StarWords()));
  ButterflyProgressBarViewModel* bar = controller->ButterflyBar();
  ASSERT_NE(bar, nullptr);
  const BaseGamePlayModel& level = *controller->GamePlayModel();
  // Eight words times 0.8 is 6.4, and the target is the whole number 6, so two words stay unfound
  // and the level is still running when the chest opens.
  const int target = static_cast<int>(level.GetTargetWordCountForButterfly());
  ASSERT_EQ(target, 6);  // 80 % of eight words
  const WordModel* first = ButterflyWord(level);
  ASSERT_NE(first, nullptr);
  WordViewModel* label = controller->mainWordsViewModel->Find(first->Word());
  EXPECT_EQ(label->WordLabel()->GetColor(), WordViewModel::BUTTERFLY_COLOR);

  DragWord(*first);
  // One catch is worth 1/6 of the bar, about 0.167. Half the fill has to take half the time, which
  // tells an even fill from a jump; at a speed of 0.5 bars a second each half lasts about 0.17 s.
  const float step = 1.0f / static_cast<float>(target);
  host.StepSeconds(step / 2 / ButterflyProgressBarViewModel::FILL_SPEED);
  EXPECT_NEAR(bar->progressImage->FillAmount(), step / 2, 0.02f);
  host.StepSeconds(step / 2 / ButterflyProgressBarViewModel::FILL_SPEED + 0.05f);
  EXPECT_NEAR(bar->progressImage->FillAmount(), step, 1e-4f);
  // The butterfly moved on: the new word turns blue, the caught one grey.
  const WordModel* second = ButterflyWord(level);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(controller->mainWordsViewModel->Find(second->Word())->WordLabel()->GetColor(),
            WordViewModel::BUTTERFLY_COLOR);
  // The caught word turns grey later than the bar fills, so it gets extra time here, while the new
  // word had to be blue already.
  host.StepSeconds(0.6f);
  EXPECT_EQ(label->WordLabel()->GetColor(), WordViewModel::FOUND_COLOR);

  // The list of started sounds keeps growing, so its length is noted here and the chest's sound is
  // searched for only past this point.
  const size_t soundsBefore = host.Audio().Started().size();
  // The count starts at 1 for the word caught above, leaving five more. The model opens the box
  // with the last catch, while the bar may still be filling, so the model's state is checked
  // before the fill is waited for.
  for (int caught = 1; caught < target; ++caught) {
    const WordModel* word = ButterflyWord(level);
    ASSERT_NE(word, nullptr) << caught;
    DragWord(*word);
  }
  ASSERT_TRUE(level.ButterflyBoxOpened());
  ASSERT_FALSE(bar->Rewards().empty());
  // The bar stood at 1/6, so the remaining 5/6 is allowed its full fill time plus 0.1 s.
  host.StepSeconds((1 - step) / ButterflyProgressBarViewModel::FILL_SPEED + 0.1f);
  EXPECT_EQ(bar->progressImage->FillAmount(), 1.0f);
  // Each item shows what it is and how many (without a reward layer they stay under the bar).
  std::vector<const CommodityRewardViewModel*> icons;
  // Rewards are told by their component, since they share this parent with the bar's own parts.
  for (const auto& child : bar->GetNode()->Children()) {
    if (const auto* icon = child->GetComponent<CommodityRewardViewModel>()) icons.push_back(icon);
  }
  ASSERT_EQ(icons.size(), bar->Rewards().size());
  for (size_t i = 0; i < icons.size(); ++i) {
    // Icons come in the order of Rewards(), so index i is the same item in both.
    EXPECT_EQ(icons[i]->rewardItemModel.type, bar->Rewards()[i].type);
    EXPECT_EQ(icons[i]->quantityText->Text(), "x" + std::to_string(bar->Rewards()[i].quantity));
  }
  host.StepSeconds(0.25f);
  EXPECT_EQ(bar->progressImage->GetColor().a, 0.0f);
  EXPECT_EQ(bar->chestImage->GetColor().a, 0.0f);
  // Nothing of the bar is left over the board but the flying rewards: no lid, lock or track.
  std::vector<const Node*> parts{bar->GetNode()};
  // A depth-first walk with its own stack reaches pictures however deep they are nested. A reward
  // is skipped together with everything under it, as it may still be visible in flight.
  while (!parts.empty()) {
    const Node* part = parts.back();
    parts.pop_back();
    if (part->GetComponent<CommodityRewardViewModel>()) continue;
    if (const auto* picture = part->GetComponent<Image>()) {
      EXPECT_EQ(picture->GetColor().a, 0.0f) << part->Name();
    }
    for (const auto& child : part->Children()) parts.push_back(child.get());
  }
  const auto& started = host.Audio().Started();
  const std::string open = AudioDataReference::GetAudioData(AudioDataReference::AudioID::REWARD_BOX_OPEN).name;
  EXPECT_NE(std::find(started.begin() + static_cast<long>(soundsBefore), started.end(), open), started.end());
}

TEST_F(WordSearchModes, AButterflyLevelRestoredAfterItsChestWasEarnedShowsNoBar) {
  auto level = MakeLevel(GameMode::BUTTERFLY, 7, StarWords());
  GamePlayDataModel data = level->ToGamePlayData();
  // The flag is set only in the copied data. The level itself keeps it unset, so the second load
  // below has the same words with the chest still to earn.
  data.butterflyBoxOpened = true;
  // One controller goes through no bar, a bar and no bar again, so each start has to show or drop
  // it by the level's own state.
  ASSERT_TRUE(controller->InitOldGameProgress(Json(data).dump(), screen.get(), {}));
  EXPECT_EQ(controller->ButterflyBar(), nullptr);
  // A level that has not earned it shows the bar, empty.
  ASSERT_TRUE(controller->InitOldGameProgress(Json(level->ToGamePlayData()).dump(), screen.get(), {}));
  ASSERT_NE(controller->ButterflyBar(), nullptr);
  EXPECT_EQ(controller->ButterflyBar()->progressImage->FillAmount(), 0.0f);
  // The next normal level has none.
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  host.Step();
  EXPECT_EQ(controller->ButterflyBar(), nullptr);
}

TEST_F(WordSearchModes, HiddenFirstLettersShowAQuestionMarkAndTheirWordIsFoundAllTheSame) {
  Play(MakeLevel(GameMode::HIDDEN_LETTER, 12, {{"aqya", 0, 0}, {"bqyb", 0, 2}, {"cqyc", 0, 4}, {"dqyd", 0, 6}}));
  const BaseGamePlayModel& level = *controller->GamePlayModel();
  const WordModel* hidden = nullptr;
  // Any hidden word will do, and the loop keeps the last one. The drag below relies on the words
  // running right over four cells.
  for (const auto& word : level.PuzzleWords()) {
    if (word->IsHiddenWord()) hidden = word.get();
  }
  ASSERT_NE(hidden, nullptr);
  BoardTileViewModel* first = Tile(hidden->StartPos().x, hidden->StartPos().y);
  EXPECT_EQ(first->LetterLabel()->Text(), "?");
  Drag(Centre(first), Centre(Tile(hidden->StartPos().x + 3, hidden->StartPos().y)), false);
  // The selection must not give the letter away during the drag: "dqyd" reads "?qyd".
  EXPECT_EQ(Selected(), "?qy" + std::string(1, hidden->Word()[3]));
  Release(Centre(Tile(hidden->StartPos().x + 3, hidden->StartPos().y)));
  EXPECT_TRUE(hidden->IsSolved());
  host.StepSeconds(0.4f);
  // Solving reveals the real letter, in capitals; 0.4 s is allowed for the change.
  EXPECT_EQ(first->LetterLabel()->Text(), std::string(1, static_cast<char>(std::toupper(hidden->Word()[0]))));
  // The tutorial shows the remaining '?' letters red, and gives them back their look.
  controller->OnTutorialGameModeHiddenStart();
  for (BoardTileViewModel* tile : board->GetBoardTileViewModelsByDisplayType(TileDisplayType::HIDDEN)) {
    EXPECT_EQ(tile->LetterLabel()->GetColor(), BoardTileViewModel::HINTED_COLOR);
  }
  controller->OnTutorialGameModeHiddenComplete();
  for (BoardTileViewModel* tile : board->GetBoardTileViewModelsByDisplayType(TileDisplayType::HIDDEN)) {
    EXPECT_EQ(tile->LetterLabel()->GetColor(), BoardTileViewModel::NORMAL_COLOR);
  }
}

TEST_F(WordSearchModes, ATimedLevelRunsOutOnItsClockAndEndsOnceAsALoss) {
  Play(MakeLevel(GameMode::TIME_PER_WORD, 7, StarWords()));
  TimerViewModel* timer = controller->Timer();
  ASSERT_NE(timer, nullptr);
  const float left = controller->GamePlayModel()->GetTimeLeftSeconds();
  // The clock gets half a second more than it has left, so a second end would show as another
  // entry in the list.
  host.StepSeconds(left + 0.5f);
  EXPECT_EQ(screen->ends, std::vector<GameStatus>{GameStatus::LOSE});
  // The timer is read after the end on purpose: the view outlives the model and must rest at zero.
  EXPECT_EQ(timer->timerText->Text(), "00:00");
  EXPECT_EQ(controller->GamePlayModel(), nullptr);
  // No model: the board takes no more drags.
  Drag(Centre(Tile(3, 3)), Centre(Tile(6, 3)));
  EXPECT_EQ(board->DragLine(), nullptr);
}

TEST_F(WordSearchModes, ALevelLeftAloneIsNotDrawnAgainButARunningClockIsEachSecond) {
  struct Case {
    GameMode mode;
    int presentedInThreeSeconds;
  };
  for (const Case c : {Case{GameMode::NORMAL, 0}, Case{GameMode::TIME_PER_LEVEL, 3}}) {
    SCOPED_TRACE(EnumName(c.mode));
    Play(MakeLevel(c.mode, 7, StarWords()));
    host.StepSeconds(1.5f);  // the entrance is over
    // One build before the loop takes in what the entrance left to draw, so the count starts from
    // a picture that is up to date.
    DrawList list;
    (void)host.GetEngine().BuildFrame(list);
    int presented = 0;
    // 180 frames at 60 a second make three seconds. The label shows whole seconds, so such a span
    // crosses three changes wherever within a second it starts.
    for (int frame = 0; frame < 180; ++frame) {
      host.Step();
      presented += host.GetEngine().BuildFrame(list) ? 1 : 0;
    }
    // The clock's label changes once a second; each change is one frame.
    EXPECT_EQ(presented, c.presentedInThreeSeconds);
    // The model must still be there, or the count could come from a level that had already ended.
    ASSERT_NE(controller->GamePlayModel(), nullptr);
  }
}

}  // namespace
}  // namespace wg::test
