// The word-search level table: one row per level (letter budget, word lengths, board size, mode).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/json.h"
#include "engine/platform/resources.h"

namespace wg {

struct LevelDataModel {
  int32_t Level = 0;
  int32_t Point = 0;
  int32_t MinLetters = 0;
  int32_t MaxLetters = 0;
  int32_t BoardSize = 0;
  std::string GameMode;
};
WG_JSON_RECORD(LevelDataModel, Level, Point, MinLetters, MaxLetters, BoardSize, GameMode)

struct LevelDataModelWrapper {
  std::vector<LevelDataModel> items;
};
WG_JSON_RECORD(LevelDataModelWrapper, items)

inline constexpr const char* kLevelDataFilePath = "GameData/Levels";

// Reads the level table; nullopt with the reason when the file is missing or not a table.
std::optional<LevelDataModelWrapper> LoadLevelTable(const Resources& resources, std::string* error = nullptr);
// Problems of a table against its format: at least 19 rows, sane numbers, known table modes.
std::vector<std::string> ValidateLevelTable(const LevelDataModelWrapper& table);

}  // namespace wg
