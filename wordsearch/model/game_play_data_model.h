// The saved word-search level in progress ("ngp"): mode, board, words, found words and butterfly counters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/json.h"
#include "wordsearch/model/board_tile_model.h"
#include "wordsearch/model/word_model.h"

namespace wg {

struct GamePlayDataModel {
  int32_t gameMode = 0;
  // The board is square: this is its width and its height.
  int32_t boardSize = 0;
  std::vector<WordDataModel> words;
  // Column by column: the tile at (x, y) is entry x × boardSize + y.
  std::vector<BoardTileDataModel> boardTileData;
  std::vector<std::string> foundWords;
  int32_t butterflyFound = 0;
  bool butterflyBoxOpened = false;
};
WG_JSON_RECORD(GamePlayDataModel, gameMode, boardSize, words, boardTileData, foundWords, butterflyFound,
               butterflyBoxOpened)

// The record's saved text, the same bytes as its JSON document's dump, written straight from the record: a
// large level is saved with every found word, and the document would cost more than the write.
[[nodiscard]] std::string GamePlayDataText(const GamePlayDataModel& data);

// Parses a saved level and checks that it can be played: a known mode, a board of boardSize² letters
// in column order, every word a–z lying on the board and reading its letters there, found words listed.
// On failure returns nullopt and says why.
[[nodiscard]] std::optional<GamePlayDataModel> ParseGamePlayData(std::string_view text, std::string* error = nullptr);

}  // namespace wg
