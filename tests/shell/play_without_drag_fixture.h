// A level of either game type played without a drag, in the whole shell: by taps on the letters, or by keys
// alone (arrows over the board, Enter, Tab through the buttons, Escape).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/focus_manager.h"
#include "tests/shell/level_by_finger_fixture.h"

namespace wg::test {

class PlayWithoutDragTest : public LevelByFingerTest {
 protected:
  FocusManager& Focus() { return host.GetEngine().Focus(); }
  std::string FocusedName() {
    Node* focused = Focus().Focused();
    return focused && Focus().RingShown() ? focused->Name() : "";
  }
  // Tab until the node of that name has the focus; false when it was not reached in a round and more.
  bool TabTo(const std::string& name) {
    for (int i = 0; i < 60; ++i) {
      if (FocusedName() == name) return true;
      host.Key(NavKey::Next);
    }
    return false;
  }
  void PressByKey(const std::string& name) {
    ASSERT_TRUE(TabTo(name)) << name << " was never focused";
    host.Key(NavKey::Activate);
  }
  // The names of what Tab reaches now.
  std::vector<std::string> Reachable() {
    std::vector<std::string> names;
    for (const FocusItem& item : Focus().Focusables(host.GetEngine())) names.push_back(item.node->Name());
    return names;
  }

  static Node* BoardNode(GameType type) {
    return type == GameType::WORD_SEARCH ? Search()->boardViewModel->GetNode() : Stack()->Board()->GetNode();
  }
  static Vector2Int CursorOf(GameType type) {
    return type == GameType::WORD_SEARCH ? Search()->boardViewModel->Cursor() : Stack()->Board()->Cursor();
  }
  static Vector2 TileCentre(GameType type, Vector2Int cell) {
    if (type == GameType::WORD_SEARCH)
      return Search()->boardViewModel->GetBoardTileViewModelByPos(cell.x, cell.y)->GetNode()->LayoutPosition();
    return Stack()->Board()->Tile(cell.x, cell.y)->GetNode()->LayoutPosition();
  }
  void TapCell(GameType type, Vector2Int cell) { host.Tap(CanvasPoint(TileCentre(type, cell))); }

  // The cells of one listed word not yet found, first letter to last.
  static std::vector<Vector2Int> NextWordCells(GameType type) {
    std::vector<Vector2Int> cells;
    if (type == GameType::WORD_SEARCH) {
      const BaseGamePlayModel* model = Search()->GamePlayModel();
      for (const auto& word : model->PuzzleWords()) {
        if (model->IsFoundThisWord(word->Word())) continue;
        for (int i = 0; i < word->Length(); ++i) {
          const BoardPositionModel cell = word->CellOfLetter(i);
          cells.push_back({cell.x, cell.y});
        }
        return cells;
      }
      return cells;
    }
    const WordStackGameManager& manager = *Stack()->Manager();
    const auto run = FindRun(manager.LetterBoardManager(), [&](const std::string& text) {
      const auto& found = manager.FoundWords();
      return manager.HasThisWord(text) && std::find(found.begin(), found.end(), text) == found.end();
    });
    return run ? *run : cells;
  }

  // The keyboard's focus on the board, then its cursor walked to the cell by arrows.
  void CursorTo(GameType type, Vector2Int cell) {
    // A lesson's tap to continue in the way (it has the keys while it shows) is pressed, as a player would.
    for (int i = 0; i < 5; ++i) {
      const std::vector<std::string> reachable = Reachable();
      if (std::find(reachable.begin(), reachable.end(), "TutorialDim") == reachable.end()) break;
      PressByKey("TutorialDim");
      host.StepSeconds(0.5f);
    }
    for (int i = 0; i < 60 && !(Focus().RingShown() && Focus().Focused() == BoardNode(type)); ++i)
      host.Key(NavKey::Next);
    ASSERT_EQ(Focus().Focused(), BoardNode(type)) << "the board never took the focus; Tab reaches " << [&] {
      std::string names;
      for (const std::string& name : Reachable()) names += name + " ";
      return names;
    }();
    const auto walk = [&](NavKey key, auto done) {
      for (int i = 0; i < 40 && !done(); ++i) host.Key(key);
    };
    if (type == GameType::WORD_SEARCH) {
      walk(cell.x > CursorOf(type).x ? NavKey::Right : NavKey::Left, [&] { return CursorOf(type).x == cell.x; });
      walk(cell.y > CursorOf(type).y ? NavKey::Down : NavKey::Up, [&] { return CursorOf(type).y == cell.y; });
    } else {
      // Stacks stand on the floor: along the floor to the column, then up it.
      walk(NavKey::Down, [&] { return CursorOf(type).y == 0; });
      walk(cell.x > CursorOf(type).x ? NavKey::Right : NavKey::Left, [&] { return CursorOf(type).x == cell.x; });
      walk(NavKey::Up, [&] { return CursorOf(type).y == cell.y; });
    }
    ASSERT_EQ(CursorOf(type), cell);
  }

  // One listed word by the chosen hand: taps, or keys. Word search: its first letter and its last; word stack:
  // each letter in order, then the last again.
  void FindOneWordWithout(GameType type, bool byKeys) {
    const std::vector<Vector2Int> cells = NextWordCells(type);
    ASSERT_GE(cells.size(), 2u) << "no listed word left";
    const size_t before = FoundCount(type);
    std::vector<Vector2Int> presses;
    if (type == GameType::WORD_SEARCH) {
      presses = {cells.front(), cells.back()};
    } else {
      presses = cells;
      presses.push_back(cells.back());
    }
    for (const Vector2Int& cell : presses) {
      if (byKeys) {
        CursorTo(type, cell);
        if (HasFatalFailure()) return;
        host.Key(NavKey::Activate);
      } else {
        TapCell(type, cell);
      }
    }
    for (int frame = 0; frame < 600 && !Ended(type) && !Settled(type); ++frame) host.Step();
    if (Ended(type)) return;
    host.StepSeconds(0.3f);
    if (!Ended(type)) {
      ASSERT_EQ(FoundCount(type), before + 1) << (byKeys ? "the keys" : "the taps") << " found nothing";
    }
  }
  void WinWithout(GameType type, bool byKeys) {
    for (int words = 0; words < 40 && !Ended(type); ++words) {
      FindOneWordWithout(type, byKeys);
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(Ended(type)) << "the level was not won";
    for (int frame = 0; frame < 900 && Node::Find("LevelEndScreen") == nullptr; ++frame) host.Step();
    ASSERT_NE(Node::Find("LevelEndScreen"), nullptr);
  }
};

}  // namespace wg::test
