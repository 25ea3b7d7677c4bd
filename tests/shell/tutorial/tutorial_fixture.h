// The shell with the shipped tutorial from a fresh install, and the finger moves that follow it.
#pragma once

#include <functional>
#include <string>

#include "shell/screens/game_screen_view_model.h"
#include "shell/tutorial/tutorial_manager.h"
#include "shell/tutorial/tutorial_toast_message_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "wordsearch/model/base_game_play_model.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/connect_line_sprite_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {

class TutorialTest : public ShellTest {
 protected:
  // A fresh install: no tutorial seen, the consent answered.
  void FreshInstall() {
    ClearSaved();
    ForgetTutorials();
    Launch();
    AnswerConsent(true);
    host.Step();
  }
  static TutorialManager& Tutorial() { return *TutorialManager::Instance(); }
  static std::string RunningId() {
    const TutorialData* t = Tutorial().Progress().CurrentTutorial();
    return t ? t->Id : "";
  }
  static std::string BubbleTextOf(const TutorialManager& manager) {
    TutorialToastMessageViewModel* bubble = manager.CurrentBubble();
    return bubble ? bubble->Text() : "";
  }
  static std::string BubbleText() {
    TutorialToastMessageViewModel* bubble = Tutorial().CurrentBubble();
    return bubble ? bubble->Text() : "";
  }
  // Steps until `done` holds or the seconds run out; false then.
  bool StepUntil(const std::function<bool()>& done, float seconds = 10) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (done()) return true;
      host.Step();
    }
    return done();
  }
  Vector2 Pixel(Vector2 layout) { return CanvasPoint(layout); }
  void TapAt(Vector2 layout) {
    host.Tap(Pixel(layout));
    host.Step();
  }
  // A tap on the dim where nothing is lifted: where its tap-to-continue label sits (shown or not).
  void TapDim() { TapAt(Tutorial().Dim()->FindChild("TapToContinue")->LayoutPosition()); }
  void Drag(Vector2 from, Vector2 to) {
    host.PointerDown(Pixel(from));
    host.Step();
    for (int i = 1; i <= 8; ++i) {
      host.PointerMove(Pixel(from + (to - from) * (static_cast<float>(i) / 8)));
      host.Step();
    }
    host.PointerUp(Pixel(to));
    host.Step();
  }
  static WordSearchGameViewModel* WordSearch() {
    GameScreenViewModel* screen = GameScreenViewModel::Instance();
    return screen ? screen->WordSearch() : nullptr;
  }
  static WordStackGameViewModel* WordStack() {
    GameScreenViewModel* screen = GameScreenViewModel::Instance();
    return screen ? screen->WordStack() : nullptr;
  }
  // Drags a finger along a listed word of the running word-search level, from its first letter to its last.
  void DragWord(const WordModel& word) {
    BoardViewModel& board = *WordSearch()->boardViewModel;
    const BoardPositionModel last = word.CellOfLetter(word.Length() - 1);
    BoardTileViewModel* a = board.GetBoardTileViewModelByPos(word.StartPos().x, word.StartPos().y);
    BoardTileViewModel* b = board.GetBoardTileViewModelByPos(last.x, last.y);
    ASSERT_TRUE(a && b);
    Drag(a->GetNode()->LayoutPosition(), b->GetNode()->LayoutPosition());
  }
  // Drags the first word not yet found; false when none is left.
  bool DragNextWord() {
    BaseGamePlayModel* model = WordSearch() ? WordSearch()->GamePlayModel() : nullptr;
    if (model == nullptr) return false;
    for (const auto& word : model->PuzzleWords()) {
      if (word->IsSolved()) continue;
      DragWord(*word);
      host.StepSeconds(0.3f);
      return true;
    }
    return false;
  }
  // Finishes the level by drags alone (a drag may first be taken by a tap-to-continue step).
  void WinByDrags() {
    for (int attempt = 0; attempt < 40 && DragNextWord(); ++attempt) {
    }
  }
  // The word-stack word the controller showed: a drag between its end tiles.
  void DragStackWord(const WSSearchWordInfoModel& info) {
    WSLetterTileViewModel* first = WordStack()->Board()->Tile(info.Positions.front().x, info.Positions.front().y);
    WSLetterTileViewModel* last = WordStack()->Board()->Tile(info.Positions.back().x, info.Positions.back().y);
    ASSERT_TRUE(first && last);
    Drag(first->GetNode()->LayoutPosition(), last->GetNode()->LayoutPosition());
  }
  bool WordStackPlayable() {
    return WordStack() && WordStack()->Board() &&
           WordStack()->Board()->State() == WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE;
  }
};

}  // namespace wg::test
