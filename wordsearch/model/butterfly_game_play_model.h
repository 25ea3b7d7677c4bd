// Butterfly mode: a butterfly sits on one listed word at a time; catching enough of them opens a chest.
#pragma once

#include "wordsearch/model/base_game_play_model.h"

namespace wg {

class ButterflyGamePlayModel : public BaseGamePlayModel {
 public:
  void Init(GameMode gameMode, Vector2Int boardSize, PuzzleWordList puzzleWords, BoardTileGrid boardTileModels,
            int32_t butterflyFoundCount, bool butterflyBoxOpened, bool isOldLevel) override;
  [[nodiscard]] WordModel* GetCurrentButterflyWord() const;
  void RandomAWordToBeButterfly();
  // The hint goes to the butterfly word first.
  [[nodiscard]] UseBoostErrorCode UseHintBoost() override;

 protected:
  void OnFoundAWordCallback(const std::string& word) override;
};

}  // namespace wg
