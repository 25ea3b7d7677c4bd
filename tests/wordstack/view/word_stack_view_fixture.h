// A word-stack level on the headless host (the shared view fixture), levels with boards made to order, and
// pointer drags between tile centres.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/account_manager.h"
#include "engine/scene/node.h"
#include "tests/ui/view_test_fixture.h"
#include "wordstack/view/word_stack_game_view_model.h"
#include "wordstack/view/word_stack_templates.h"
#include "wordstack/view/ws_letter_board_view_model.h"
#include "wordstack/view/ws_letter_tile_view_model.h"

namespace wg::test {

// A level of the given words whose starting board is the given rows, floor row first ("." = empty).
inline WSLevelModel MakeStackLevel(const std::vector<std::string>& words, const std::vector<std::string>& rows,
                                   int number = 1) {
  WSLevelModel level(number, "Test", words, "WS_", "");
  WSLayoutDataModel layout;
  for (const std::string& row : rows) {
    WSLayoutRowDataModel r;
    for (char c : row) r.Letters.push_back(c == '.' ? "" : std::string(1, c));
    layout.Rows.push_back(r);
  }
  level.PrefixLayout = layout;
  return level;
}

class WordStackViewTest : public ViewTest {
 protected:
  void SetUp() override {
    RegisterWordStackTemplates();
    Node* node = StartController(WordStackGameViewModel::kTemplate);
    ASSERT_NE(node, nullptr);
    controller = node->GetComponent<WordStackGameViewModel>();
    panel->hintButton = AddBoostButton("HintButton", {-300, -800});
    panel->clearButton = AddBoostButton("ClearButton", {0, -800});
    controller->SetBoostPanel(panel);
    board = controller->Board();
  }

  // The account's level through the session, as the game screen starts it.
  bool StartAccountLevel() {
    return controller->StartLevel(
        screen.get(),
        [this](const LevelEndResult& result) {
          screen->ends.push_back(result.status);
          screen->wsgpWhenTold.push_back(
              services->store->GetText(AccountManager::kWordStackInProgressKey).value_or("(none)"));
        },
        [this](ConnectActionStatus status, const std::string& word) { screen->found.emplace_back(status, word); });
  }
  // A level outside the account (as the editor starts one), stepped until it can be played.
  void PlayLevel(const WSLevelModel& level) {
    controller->StartLevel(level, std::nullopt, services->dictionary.get(), services->random);
    StepUntilPlayable();
  }
  void StepUntilPlayable(float limit = 5) {
    for (float t = 0; t < limit && board->State() != WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE;
         t += HeadlessHost::kFrame) {
      host.Step();
    }
    ASSERT_EQ(board->State(), WSLetterBoardViewModel::PuzzleBoardState::SWAPPABLE);
  }

  WSLetterTileViewModel* Tile(int x, int y) const { return board->Tile(x, y); }
  static Vector2 Centre(const WSLetterTileViewModel* tile) { return tile->GetNode()->LayoutPosition(); }

  void DragCells(Vector2Int from, Vector2Int to, bool release = true) {
    ASSERT_NE(Tile(from.x, from.y), nullptr);
    ASSERT_NE(Tile(to.x, to.y), nullptr);
    Drag(Centre(Tile(from.x, from.y)), Centre(Tile(to.x, to.y)), release);
  }
  // The outcome of the last release, as the letters bubble heard it.
  void ListenToReleases() {
    _release = board->OnUpdateSelectedLetters.Subscribe(
        [this](const std::string& letters, ConnectActionStatus status, const std::string& word) {
          if (letters.empty()) releases.emplace_back(status, word);
        });
  }

  WordStackGameViewModel* controller = nullptr;
  WSLetterBoardViewModel* board = nullptr;
  std::vector<std::pair<ConnectActionStatus, std::string>> releases;

 private:
  Subscription _release;
};

}  // namespace wg::test
