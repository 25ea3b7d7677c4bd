// A level of either game type played by finger in the whole shell on a canvas of any shape: entered from home,
// its listed words dragged one by one, its parts measured as they are drawn.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/random.h"
#include "shell/screens/game_screen_view_model.h"
#include "tests/shell/shell_fixture.h"
#include "tests/wordstack/model/word_stack_runs.h"
#include "ui/boost/boost_item_view_model.h"
#include "ui/boost/boost_view_model.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/main_words_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"
#include "wordstack/view/ws_main_word_item_view_model.h"
#include "wordstack/view/ws_main_word_panel_view_model.h"

namespace wg::test {

// The smallest rectangle holding both (an empty first one holds nothing).
inline Rect UnionOf(const Rect& a, const Rect& b) {
  if (a.width <= 0 && a.height <= 0) return b;
  const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
  return {left, bottom, std::max(a.x + a.width, b.x + b.width) - left,
          std::max(a.y + a.height, b.y + b.height) - bottom};
}
inline bool Intersect(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
inline bool Within(const Rect& inner, const Rect& outer, float slack = 1) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}
inline std::string ShowRect(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
         std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height));
}

class LevelByFingerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Random::SeedAll(23);  // the same boards every run
  }
  static GameScreenViewModel* Screen() { return GameScreenViewModel::Instance(); }
  static WordSearchGameViewModel* Search() { return Screen() ? Screen()->WordSearch() : nullptr; }
  static WordStackGameViewModel* Stack() { return Screen() ? Screen()->WordStack() : nullptr; }
  static bool Settled(GameType type) {
    if (type == GameType::WORD_SEARCH)
      return Search() && Search()->GamePlayModel() && Search()->GamePlayModel()->Status() == GameStatus::PLAYING;
    return Stack() && Stack()->Board() && Stack()->Board()->QueuedActionCount() == 0 &&
           Stack()->Board()->State() == WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE;
  }
  static bool Ended(GameType type) {
    return type == GameType::WORD_SEARCH ? Search() && Search()->LevelEnded() : Stack() && Stack()->LevelEnded();
  }
  // The home screen's button of the game type, then frames until the level takes drags and its boosts are in.
  void Enter(GameType type) {
    TapNode(type == GameType::WORD_SEARCH ? "LevelButton" : "WordStackButton");
    for (int frame = 0; frame < 600 && !Settled(type); ++frame) host.Step();
    ASSERT_TRUE(Settled(type)) << "the level never became playable";
    CloseAutoOpenedDailyQuest();
    host.StepSeconds(1.5f);
  }
  // The finger's path across one listed word not yet found, first letter to last; false when none is left.
  static bool NextWordPath(GameType type, Vector2& from, Vector2& to) {
    if (type == GameType::WORD_SEARCH) {
      const BaseGamePlayModel* model = Search()->GamePlayModel();
      if (model == nullptr) return false;
      for (const auto& word : model->PuzzleWords()) {
        if (model->IsFoundThisWord(word->Word())) continue;
        const BoardPositionModel first = word->CellOfLetter(0), last = word->CellOfLetter(word->Length() - 1);
        const BoardViewModel& board = *Search()->boardViewModel;
        from = board.GetBoardTileViewModelByPos(first.x, first.y)->GetNode()->LayoutPosition();
        to = board.GetBoardTileViewModelByPos(last.x, last.y)->GetNode()->LayoutPosition();
        return true;
      }
      return false;
    }
    const WordStackGameManager& manager = *Stack()->Manager();
    const auto cells = FindRun(manager.LetterBoardManager(), [&](const std::string& text) {
      const auto& found = manager.FoundWords();
      return manager.HasThisWord(text) && std::find(found.begin(), found.end(), text) == found.end();
    });
    if (!cells) return false;
    from = Stack()->Board()->Tile(cells->front().x, cells->front().y)->GetNode()->LayoutPosition();
    to = Stack()->Board()->Tile(cells->back().x, cells->back().y)->GetNode()->LayoutPosition();
    return true;
  }
  [[nodiscard]] static size_t FoundCount(GameType type) {
    if (type == GameType::WORD_SEARCH) return Search()->GamePlayModel()->FoundWords().size();
    return Stack()->Manager()->FoundWords().size();
  }
  // One more listed word found by a finger drag, then the board left to settle.
  void FindOneWord(GameType type) {
    Vector2 from, to;
    ASSERT_TRUE(NextWordPath(type, from, to)) << "no listed word left to drag";
    const size_t before = FoundCount(type);
    Drag(from, to);
    for (int frame = 0; frame < 600 && !Ended(type) && !Settled(type); ++frame) host.Step();
    if (Ended(type)) return;  // the last word: the level has gone on to its end
    host.StepSeconds(0.3f);
    if (!Ended(type)) {
      ASSERT_EQ(FoundCount(type), before + 1) << "the drag found nothing";
    }
  }
  // Every word left dragged by finger until the level is won, and then its level-end screen.
  void WinByFinger(GameType type) {
    for (int words = 0; words < 40 && !Ended(type); ++words) {
      FindOneWord(type);
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(Ended(type)) << "the level was not won";
    for (int frame = 0; frame < 900 && Node::Find("LevelEndScreen") == nullptr; ++frame) host.Step();
    EXPECT_NE(Node::Find("LevelEndScreen"), nullptr);
  }
  // A boost's button pressed by a finger.
  void TapBoost(CommodityType type) {
    Node* button = Screen()->BoostPanel()->GetBoostButton(type);
    ASSERT_NE(button, nullptr);
    host.Tap(CanvasPoint(button->LayoutPosition()));
    host.StepSeconds(0.5f);
  }

  // The level's board, word list and boost panel as drawn on the canvas.
  struct LevelRects {
    Rect board, words, boosts;
  };
  static LevelRects Measure(GameType type) {
    LevelRects rects;
    if (type == GameType::WORD_SEARCH) {
      Node* background = Search()->boardViewModel->GetNode()->FindChild("Background");
      rects.board = UnionOf(CanvasRectOf(*background->FindChild("Face")), CanvasRectOf(*background->FindChild("Rim")));
      rects.words = CanvasRectOf(*Search()->mainWordsViewModel->GetNode()->FindChild("Wrapper"));
    } else {
      for (WSLetterTileViewModel* tile : Stack()->Board()->Tiles())
        rects.board = UnionOf(rects.board, CanvasRectOf(*tile->GetNode()));
      for (WSMainWordItemViewModel* item : Stack()->WordPanel()->Items())
        rects.words = UnionOf(rects.words, CanvasRectOf(*item->GetNode()));
    }
    for (BoostItemViewModel* item : Screen()->BoostPanel()->boostItemViewModels)
      rects.boosts = UnionOf(rects.boosts, CanvasRectOf(*item->GetNode()));
    return rects;
  }
  // The drawn rectangles of the level's tiles.
  static std::vector<Rect> TileRects(GameType type) {
    std::vector<Rect> tiles;
    if (type == GameType::WORD_SEARCH) {
      const BoardViewModel& board = *Search()->boardViewModel;
      for (int x = 0; x < board.Width(); ++x) {
        for (int y = 0; y < board.Height(); ++y)
          tiles.push_back(CanvasRectOf(*board.GetBoardTileViewModelByPos(x, y)->GetNode()));
      }
    } else {
      for (WSLetterTileViewModel* tile : Stack()->Board()->Tiles()) tiles.push_back(CanvasRectOf(*tile->GetNode()));
    }
    return tiles;
  }
};

inline void ExpectSameRect(const Rect& a, const Rect& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1) << what << " " << ShowRect(a) << " against " << ShowRect(b);
  EXPECT_NEAR(a.y, b.y, 1) << what << " " << ShowRect(a) << " against " << ShowRect(b);
  EXPECT_NEAR(a.width, b.width, 1) << what << " " << ShowRect(a) << " against " << ShowRect(b);
  EXPECT_NEAR(a.height, b.height, 1) << what << " " << ShowRect(a) << " against " << ShowRect(b);
}

}  // namespace wg::test
