// Hidden-letter mode: half of the words show '?' for their first letter until found or hinted.
#pragma once

#include "wordsearch/model/base_game_play_model.h"

namespace wg {

class HiddenLetterGamePlayModel : public BaseGamePlayModel {
 public:
  void Init(GameMode gameMode, Vector2Int boardSize, PuzzleWordList puzzleWords, BoardTileGrid boardTileModels,
            int32_t butterflyFoundCount, bool butterflyBoxOpened, bool isOldLevel) override;
};

}  // namespace wg
