// A word-search level on the headless host (the shared view fixture), boards made to order, and pointer drags
// between tile centres.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/word_search_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/widgets.h"
#include "tests/ui/view_test_fixture.h"
#include "tests/wordsearch/model/word_search_test_support.h"
#include "ui/audio/audio_manager.h"
#include "wordsearch/model/game_play_model_factory.h"
#include "wordsearch/view/board_tile_view_model.h"
#include "wordsearch/view/board_view_model.h"
#include "wordsearch/view/word_search_game_view_model.h"
#include "wordsearch/view/word_search_templates.h"

namespace wg::test {

// A board of `size` filled with 'z' with the words written in: no generator, so every cell is known.
inline std::unique_ptr<BaseGamePlayModel> MakeLevel(GameMode mode, int size, const std::vector<PlacedWord>& words) {
  std::vector<std::string> rows(static_cast<size_t>(size), std::string(static_cast<size_t>(size), 'z'));
  for (const PlacedWord& w : words) {
    const Vector2Int step = DirectionStep(w.direction);
    for (size_t i = 0; i < w.word.size(); ++i) {
      const int y = w.y + step.y * static_cast<int>(i), x = w.x + step.x * static_cast<int>(i);
      rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = w.word[i];
    }
  }
  return MakeLevel(mode, rows, words);
}

// Eight words from the centre of a 7 × 7 board, one in each direction, each reaching the edge.
inline std::vector<PlacedWord> StarWords() {
  return {{"xabc", 3, 3, WordDirection::TOP},    {"xdef", 3, 3, WordDirection::TOP_RIGHT},
          {"xghi", 3, 3, WordDirection::RIGHT},  {"xjkl", 3, 3, WordDirection::BOTTOM_RIGHT},
          {"xmno", 3, 3, WordDirection::BOTTOM}, {"xpqr", 3, 3, WordDirection::BOTTOM_LEFT},
          {"xstu", 3, 3, WordDirection::LEFT},   {"xvwy", 3, 3, WordDirection::TOP_LEFT}};
}

class WordSearchViewTest : public ViewTest {
 protected:
  void SetUp() override {
    RegisterWordSearchTemplates();
    Node* node = StartController(WordSearchGameViewModel::kTemplate);
    ASSERT_NE(node, nullptr);
    controller = node->GetComponent<WordSearchGameViewModel>();
    panel->hintButton = AddBoostButton("HintButton", {300, -800});
    controller->SetBoostPanel(panel);
    board = controller->boardViewModel;
  }

  // Starts the level and steps through its entrance, so it is being played.
  void Play(std::unique_ptr<BaseGamePlayModel> level) {
    controller->StartGame(std::move(level), screen.get(),
                          [this](const LevelEndResult& result) { screen->ends.push_back(result.status); });
    host.StepSeconds(1.0f);
    ASSERT_EQ(controller->GamePlayModel()->Status(), GameStatus::PLAYING);
  }

  BoardTileViewModel* Tile(int x, int y) const { return board->GetBoardTileViewModelByPos(x, y); }
  static Vector2 Centre(const BoardTileViewModel* tile) { return tile->GetCenterPosition(); }

  void DragWord(const WordModel& word) {
    const BoardPositionModel last = word.CellOfLetter(word.Length() - 1);
    Drag(Centre(Tile(word.StartPos().x, word.StartPos().y)), Centre(Tile(last.x, last.y)));
  }
  [[nodiscard]] std::string Selected() const { return board->SelectingWord()->CurrentWord(); }
  // The step sounds started since `from`, as their numbers.
  [[nodiscard]] std::vector<int> StepSoundsSince(size_t from) {
    std::vector<int> numbers;
    const auto& started = host.Audio().Started();
    for (size_t i = from; i < started.size(); ++i) {
      for (int n = 1; n <= 12; ++n) {
        if (started[i] == AudioDataReference::GetAudioData(AudioDataReference::TileConnect(n)).name)
          numbers.push_back(n);
      }
    }
    return numbers;
  }

  WordSearchGameViewModel* controller = nullptr;
  BoardViewModel* board = nullptr;
};

}  // namespace wg::test
