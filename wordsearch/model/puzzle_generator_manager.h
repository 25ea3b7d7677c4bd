// Turns a level number into a playable word-search level: level table, word choice, hiding words, filler letters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config_data_model.h"
#include "engine/platform/resources.h"
#include "engine/platform/vector.h"
#include "wordsearch/model/board_tile_grid.h"
#include "wordsearch/model/level_data_model.h"
#include "wordsearch/model/word_model.h"

namespace wg {

class BaseGamePlayModel;
class TimeChallengeGamePlayModel;

using PuzzleWordList = std::vector<std::unique_ptr<WordModel>>;

// A static class: the level table, once loaded, is kept for the life of the process.
class PuzzleGeneratorManager {
 public:
  static constexpr const char* levelDataFilePath = kLevelDataFilePath;
  // The period of the extrapolation beyond the table.
  static constexpr int MAX_SAMPLE_LEVEL = 20;

  // From the process-wide data folder, or from the given one.
  static void LoadLevelData();
  static void LoadLevelData(const Resources& resources);
  // Replaces the loaded table (tools and tests); nullopt forgets it.
  static void SetLevelData(std::optional<LevelDataModelWrapper> table);
  [[nodiscard]] static const std::optional<LevelDataModelWrapper>& levelData();

  // The row of `level` (0 counts as 1), or nothing beyond the table.
  [[nodiscard]] static std::optional<LevelDataModel> GetLevelDataModel(int level);
  [[nodiscard]] static LevelDataModel GenerateLevelDataModel(int level);

  // Null (with an error logged) when no table is loaded or no word can be drawn.
  [[nodiscard]] static std::unique_ptr<BaseGamePlayModel> GenerateGamePlayBaseOnLevel(int level);
  [[nodiscard]] static std::unique_ptr<TimeChallengeGamePlayModel> GenerateTimeChallengePlayMode(
      const TimeChallengeConfigModel& configModel);

  // Longest words first; their letters add up to `points` less a remainder of at most 2.
  [[nodiscard]] static std::vector<std::string> GeneratePuzzleWords(int points, int minLetters, int maxLetters);
  [[nodiscard]] static std::vector<std::string> GenerateRandomWordByLength(int minLetter, int maxLetter, int maxCount);
  // `boardSize` grows when a word cannot be placed; `wordModels` gets one placed word per entry of `words`.
  [[nodiscard]] static BoardTileGrid GeneratePuzzleBoard(Vector2Int& boardSize, const std::vector<std::string>& words,
                                                         bool forceOtherLetterAsChosenWord, PuzzleWordList& wordModels);

  [[nodiscard]] static Vector2Int GetCharPasFactorBaseOnWordDirection(int direction);
  [[nodiscard]] static BoardPositionModel GetPosFromArrayIndex(int index, int width, int height);
  [[nodiscard]] static BoardPositionModel RandomPositionOnBoard(int width, int height);

  // How many times boards have grown since start (a measure for tuning the level table).
  [[nodiscard]] static int64_t BoardGrowthCount();
};

}  // namespace wg
