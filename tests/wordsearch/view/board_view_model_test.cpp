// The board's touch selection: directions, the edge, drawing back, direction changes, two fingers, wrong words.
#include "wordsearch/view/board_view_model.h"

#include <algorithm>
#include <cmath>

#include "tests/wordsearch/view/word_search_view_fixture.h"
#include "ui/widgets/face_tint.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/word_search_look.h"

namespace wg::test {
namespace {

using BoardTouch = WordSearchViewTest;

TEST_F(BoardTouch, ADragAcrossAWordInEachOfTheEightDirectionsFindsIt) {
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  const BaseGamePlayModel& level = *controller->GamePlayModel();
  for (const PlacedWord& placed : StarWords()) {
    SCOPED_TRACE(placed.word);
    const WordModel* word = level.HasThisWord(placed.word);
    ASSERT_NE(word, nullptr);
    const size_t linesBefore = board->SolvedLines().size();
    DragWord(*word);
    if (controller->GamePlayModel() == nullptr) break;  // the last word ended the level
    EXPECT_TRUE(word->IsSolved());
    EXPECT_EQ(board->SolvedLines().size(), linesBefore + 1);
  }
  EXPECT_EQ(screen->ends, std::vector<GameStatus>{GameStatus::WIN});
  EXPECT_EQ(board->SolvedLines().size(), 8u);
}

TEST_F(BoardTouch, ADragPastTheEdgeStopsAtTheEdgeTileAndItsLineEndsOnThatCentre) {
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  const Vector2 start = Centre(Tile(3, 3));
  const Vector2 beyond = Centre(Tile(6, 3)) + Vector2{400, 0};
  Drag(start, beyond, false);
  EXPECT_EQ(Selected(), "xghi");
  ConnectLineSpriteViewModel* line = board->DragLine();
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->EndLayoutPosition().x, Centre(Tile(6, 3)).x, 0.01f);
  EXPECT_NEAR(line->EndLayoutPosition().y, Centre(Tile(6, 3)).y, 0.01f);
  // Resting on a tile the pill covers both end letters whole: their distance plus one letter.
  const float letter = static_cast<float>(board->GetFontSize());
  EXPECT_NEAR(line->Length(), (Centre(Tile(6, 3)) - start).Length() + letter, 0.5f);
  // Pulling back shortens it again, with the finger.
  MoveTo(beyond, Centre(Tile(4, 3)));
  EXPECT_EQ(Selected(), "xg");
  EXPECT_NEAR(line->EndLayoutPosition().x, Centre(Tile(4, 3)).x, 0.01f);
}

TEST_F(BoardTouch, DrawingBackDropsTilesWithTheirStepSoundsAndAChangedDirectionReselectsSilently) {
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  const size_t before = host.Audio().Started().size();
  // The first move turns the drag from its resting direction, which is silent: it stays on the root's half.
  const Vector2 turned = Centre(Tile(3, 3)) + Vector2{static_cast<float>(board->GetTileWidth()) / 4, 0};
  Drag(Centre(Tile(3, 3)), turned, false);
  MoveTo(turned, Centre(Tile(6, 3)));
  EXPECT_EQ(StepSoundsSince(before), (std::vector<int>{1, 2, 3, 4}));
  const size_t back = host.Audio().Started().size();
  MoveTo(Centre(Tile(6, 3)), Centre(Tile(4, 3)));
  EXPECT_EQ(Selected(), "xg");
  // Each dropped tile plays its own number again: the fourth, then the third.
  EXPECT_EQ(StepSoundsSince(back), (std::vector<int>{4, 3}));
  EXPECT_EQ(Tile(5, 3)->LetterLabel()->GetColor(), BoardTileViewModel::NORMAL_COLOR);
  EXPECT_EQ(Tile(4, 3)->LetterLabel()->GetColor(), BoardTileViewModel::SELECTING_COLOR);

  const size_t turn = host.Audio().Started().size();
  // One move straight into the new direction: the root and the tiles within reach come back without a sound.
  host.PointerMove(Pixel(Centre(Tile(3, 5))));
  host.Step();
  EXPECT_EQ(Selected(), "xmn");
  EXPECT_TRUE(StepSoundsSince(turn).empty());
  EXPECT_EQ(Tile(4, 3)->LetterLabel()->GetColor(), BoardTileViewModel::NORMAL_COLOR);
}

TEST_F(BoardTouch, ADragThatStopsAFewPixelsShortOfTheLastCentreFindsTheWholeWord) {
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  const WordModel& word = *controller->GamePlayModel()->HasThisWord("xghi");
  Drag(Centre(Tile(3, 3)), Centre(Tile(6, 3)) - Vector2{6, 0});
  EXPECT_TRUE(word.IsSolved());
}

TEST_F(BoardTouch, ASecondFingerFreezesTheDragUntilItIsLifted) {
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  const Vector2 start = Centre(Tile(3, 3));
  Drag(start, Centre(Tile(4, 3)), false, 1);
  EXPECT_EQ(Selected(), "xg");
  host.PointerDown(Pixel({-400, -700}), 2);
  host.Step();
  MoveTo(Centre(Tile(4, 3)), Centre(Tile(6, 3)), 1);
  EXPECT_EQ(Selected(), "xg");
  host.PointerUp(Pixel({-400, -700}), 2);
  host.Step();
  host.PointerMove(Pixel(Centre(Tile(6, 3))), 1);
  host.Step();
  EXPECT_EQ(Selected(), "xghi");
}

TEST_F(BoardTouch, AWrongWordRestoresTheTilesAtOnceAndLeavesNoLine) {
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  Drag(Centre(Tile(3, 3)), Centre(Tile(5, 3)));
  EXPECT_TRUE(board->SolvedLines().empty());
  EXPECT_EQ(board->DragLine(), nullptr);
  EXPECT_EQ(board->LineLayer()->ChildCount(), 0u);
  for (int x = 3; x <= 5; ++x) {
    EXPECT_EQ(Tile(x, 3)->LetterLabel()->GetColor(), BoardTileViewModel::NORMAL_COLOR);
    EXPECT_EQ(Tile(x, 3)->LetterLabel()->GetNode()->LocalScale().x, 1.0f);
  }
  // A word found a second time changes nothing either, and plays no found-word sound.
  DragWord(*controller->GamePlayModel()->HasThisWord("xghi"));
  const size_t before = host.Audio().Started().size();
  DragWord(*controller->GamePlayModel()->HasThisWord("xghi"));
  EXPECT_EQ(board->SolvedLines().size(), 1u);
  const auto& started = host.Audio().Started();
  const std::string solved = AudioDataReference::GetAudioData(AudioDataReference::AudioID::SOLVED_WORD).name;
  EXPECT_EQ(std::count(started.begin() + static_cast<long>(before), started.end(), solved), 0);
}

TEST_F(BoardTouch, TileAndLetterSizesFollowTheBoardWidthAndTheLetterSetting) {
  EXPECT_EQ(BoardViewModel::TileWidthFor(10), 98);
  EXPECT_EQ(BoardViewModel::FontSizeFor(10, false), 60);
  EXPECT_EQ(BoardViewModel::FontSizeFor(10, true), 90);
  services->account->SetLetterSize(LetterSize::LARGE);
  Play(MakeLevel(GameMode::NORMAL, 10, {{"cat", 0, 0, WordDirection::RIGHT}}));
  EXPECT_EQ(Tile(0, 0)->LetterLabel()->FontSize(), 90.0f);
  EXPECT_NEAR(board->GetTileScaleFactor(), 98.0f / 163.0f, 1e-6f);
  EXPECT_NEAR(Centre(Tile(1, 0)).x - Centre(Tile(0, 0)).x, 98.0f, 1e-3f);
}

TEST_F(BoardTouch, TheEntranceOfASixBoardTakesTheBackgroundFadePlusThreeTenths) {
  controller->StartGame(MakeLevel(GameMode::NORMAL, 6, {{"cat", 0, 0, WordDirection::RIGHT}}), screen.get(), {});
  const double started = host.GetEngine().Time();
  host.StepSeconds(1.0f);
  ASSERT_GE(panel->transitionInAt, 0);
  EXPECT_NEAR(panel->transitionInAt - started, board->backgroundInDuration + 0.3, 1.5 / 60);
  EXPECT_EQ(screen->transitionsIn, 1);
  EXPECT_EQ(controller->GamePlayModel()->Status(), GameStatus::PLAYING);
}

}  // namespace
}  // namespace wg::test

namespace wg::test {
namespace {

TEST_F(BoardTouch, TheLettersFlyingIntoTheWordListReadOnItsWhitePanel) {
  Play(MakeLevel(GameMode::NORMAL, 7, StarWords()));
  DragWord(*controller->GamePlayModel()->HasThisWord("xghi"));
  const auto flying = [this] {
    std::vector<const Label*> letters;
    for (const auto& child : board->OverlayLayer()->Children()) {
      if (child->Name() == "FlyingLetter" && !child->IsDestroyed()) letters.push_back(child->GetComponent<Label>());
    }
    return letters;
  };
  ASSERT_EQ(flying().size(), 4u);
  // From the first half of the flight to the landing, over the panel, each letter reads as body text would.
  for (const float wait : {0.2f, 0.2f}) {
    host.StepSeconds(wait);
    const auto letters = flying();
    ASSERT_EQ(letters.size(), 4u);
    for (const Label* letter : letters) {
      EXPECT_GE(Ui::ContrastRatio(letter->GetColor(), WordSearchLook::BoardColors().wordPanel), 4.5f) << letter->Text();
      EXPECT_EQ(letter->GetColor().a, 1.0f);
    }
  }
}

}  // namespace
}  // namespace wg::test
