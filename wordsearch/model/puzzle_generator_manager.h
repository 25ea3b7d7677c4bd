// Turns a level number into a playable word-search level: level table, word choice, hiding words, filler letters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config_data_model.h"
#include "core/dictionary_manager.h"
#include "core/game_config_manager.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"
#include "engine/platform/vector.h"
#include "wordsearch/model/board_tile_grid.h"
#include "wordsearch/model/game_play_config.h"
#include "wordsearch/model/level_data_model.h"
#include "wordsearch/model/word_model.h"

namespace wg {

class BaseGamePlayModel;
class TimeChallengeGamePlayModel;

using PuzzleWordList = std::vector<std::unique_ptr<WordModel>>;

// The version of the board generator: bump it whenever the same seed and words give another board, so that a
// board known by its seed also names the generator that makes it.
inline constexpr int kGeneratorVersion = 2;

// Owned by GameServices: the level table, once loaded, is kept for the generator's life. It draws its words
// from the dictionary and everything else from the random source it is handed.
class PuzzleGeneratorManager {
 public:
  static constexpr const char* levelDataFilePath = kLevelDataFilePath;
  // The period of the extrapolation beyond the table.
  static constexpr int MAX_SAMPLE_LEVEL = 20;

  // All three must outlive the generator.
  PuzzleGeneratorManager(const DictionaryManager& dictionary, const GameConfigManager& config, RandomSource& random);
  PuzzleGeneratorManager(const PuzzleGeneratorManager&) = delete;
  PuzzleGeneratorManager& operator=(const PuzzleGeneratorManager&) = delete;

  // From the process-wide data folder, or from the given one.
  void LoadLevelData();
  void LoadLevelData(const Resources& resources);
  // Replaces the loaded table (tools and tests); nullopt forgets it.
  void SetLevelData(std::optional<LevelDataModelWrapper> table);
  [[nodiscard]] const std::optional<LevelDataModelWrapper>& LevelData() const { return _levelData; }

  // The row of `level` (0 counts as 1), or nothing beyond the table.
  [[nodiscard]] std::optional<LevelDataModel> GetLevelDataModel(int level) const;
  [[nodiscard]] LevelDataModel GenerateLevelDataModel(int level);

  // Null (with an error logged) when no table is loaded or no word can be drawn.
  [[nodiscard]] std::unique_ptr<BaseGamePlayModel> GenerateGamePlayBaseOnLevel(int level);
  [[nodiscard]] std::unique_ptr<TimeChallengeGamePlayModel> GenerateTimeChallengePlayMode(
      const TimeChallengeConfigModel& configModel);

  // Longest words first; their letters add up to `points` less a remainder of at most 2.
  [[nodiscard]] std::vector<std::string> GeneratePuzzleWords(int points, int minLetters, int maxLetters);
  [[nodiscard]] std::vector<std::string> GenerateRandomWordByLength(int minLetter, int maxLetter, int maxCount);
  // `boardSize` grows when a word cannot be placed; `wordModels` gets one placed word per entry of `words`.
  [[nodiscard]] BoardTileGrid GeneratePuzzleBoard(Vector2Int& boardSize, const std::vector<std::string>& words,
                                                  bool forceOtherLetterAsChosenWord, PuzzleWordList& wordModels);

  [[nodiscard]] static Vector2Int GetCharPasFactorBaseOnWordDirection(int direction);
  [[nodiscard]] static BoardPositionModel GetPosFromArrayIndex(int index, int width, int height);
  [[nodiscard]] BoardPositionModel RandomPositionOnBoard(int width, int height);

  // How many times this generator's boards have grown (a measure for tuning the level table).
  [[nodiscard]] int64_t BoardGrowthCount() const { return _boardGrowthCount; }

  // What the levels it makes read and draw from.
  [[nodiscard]] WordSearchRules Rules() const { return {&_config, &_random}; }

 private:
  const DictionaryManager& _dictionary;
  const GameConfigManager& _config;
  RandomSource& _random;
  std::optional<LevelDataModelWrapper> _levelData;
  int64_t _boardGrowthCount = 0;
};

}  // namespace wg
