// The saved state of a word-stack level in progress ("wsgp") and its boost marks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_types.h"
#include "engine/platform/json.h"
#include "engine/platform/key_value_store.h"
#include "wordstack/model/ws_level_model.h"

namespace wg {

// One boost mark: a first-letter hint (with the cell of that letter) or a whole-word reveal.
struct WSHintDataModel {
  std::string Word;
  int32_t PosX = 0;
  int32_t PosY = 0;
  CommodityType BoostType = CommodityType::BOOST_HINT;
  bool operator==(const WSHintDataModel&) const = default;
};
WG_JSON_RECORD(WSHintDataModel, Word, PosX, PosY, BoostType)

struct WSLevelProgressDataModel {
  std::string Id;
  WSLayoutDataModel Layout;
  std::vector<std::string> WordList;
  std::vector<std::string> SolvedWords;
  std::vector<WSHintDataModel> HintedWords;
  std::vector<std::string> BonusWords;
  bool operator==(const WSLevelProgressDataModel&) const = default;
};
WG_JSON_RECORD(WSLevelProgressDataModel, Id, Layout, WordList, SolvedWords, HintedWords, BonusWords)

// Reads a saved record. A text that is not a JSON object, or whose board is missing or malformed,
// is logged and yields nullopt, so the level starts fresh instead of from a broken board.
[[nodiscard]] std::optional<WSLevelProgressDataModel> ReadLevelProgress(std::string_view text);

// The level in progress under "wsgp"; nullopt when none is saved (absent or empty text)
// or it cannot be used, in which case the text is kept under a side key.
[[nodiscard]] std::optional<WSLevelProgressDataModel> LoadLevelProgress(KeyValueStore& store);

}  // namespace wg
