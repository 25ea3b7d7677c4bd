// Shared set-up of the word-search rule tests: hand-made levels, the configuration and a memory store.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_config_manager.h"
#include "core/word_search_utils.h"
#include "engine/platform/memory_key_value_store.h"
#include "wordsearch/model/base_game_play_model.h"
#include "wordsearch/model/game_play_model_factory.h"

namespace wg::test {

struct PlacedWord {
  std::string word;
  int x = 0;
  int y = 0;
  WordDirection direction = WordDirection::RIGHT;
};

// A board from its rows (rows[y][x]); tiles that no placed word covers are filler tiles.
inline BoardTileGrid MakeBoard(const std::vector<std::string>& rows, const std::vector<PlacedWord>& words) {
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows.front().size());
  std::vector<bool> covered(static_cast<std::size_t>(width * height), false);
  for (const PlacedWord& word : words) {
    const Vector2Int step = DirectionStep(word.direction);
    for (int i = 0; i < static_cast<int>(word.word.size()); ++i) {
      const int cell = (word.y + i * step.y) * width + word.x + i * step.x;
      covered[static_cast<std::size_t>(cell)] = true;
    }
  }
  BoardTileGrid board(width, height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      board.Set(x, y, CharacterModel{rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]},
                BoardPositionModel{x, y},
                !covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)],
                TileDisplayType::NORMAL);
    }
  }
  return board;
}

// What a test's levels play by: the live configuration (the one made last) and the engine random source.
inline WordSearchRules LiveRules() { return {GameConfigManager::Instance(), &Random::Engine()}; }

// A new level of `mode` on that board, initialised as the generator does (paused).
inline std::unique_ptr<BaseGamePlayModel> MakeLevel(GameMode mode, const std::vector<std::string>& rows,
                                                    const std::vector<PlacedWord>& words) {
  PuzzleWordList models;
  for (const PlacedWord& word : words) {
    auto model = std::make_unique<WordModel>(word.word);
    model->SetPosition({word.x, word.y}, word.direction);
    models.push_back(std::move(model));
  }
  BoardTileGrid board = MakeBoard(rows, words);
  const Vector2Int size = board.Size();
  auto level = CreateGamePlayModel(mode, LiveRules());
  level->Init(mode, size, std::move(models), std::move(board), 0, false, false);
  return level;
}

// One word per row, read to the right from column 0; the rest of each row is 'z'.
inline std::unique_ptr<BaseGamePlayModel> MakeRowLevel(GameMode mode, const std::vector<std::string>& words) {
  std::size_t width = 0;
  for (const std::string& word : words) width = std::max(width, word.size() + 1);
  width = std::max(width, words.size());
  std::vector<std::string> rows;
  std::vector<PlacedWord> placed;
  for (std::size_t i = 0; i < width; ++i) {
    std::string row(width, 'z');
    if (i < words.size()) {
      row.replace(0, words[i].size(), words[i]);
      placed.push_back({words[i], 0, static_cast<int>(i), WordDirection::RIGHT});
    }
    rows.push_back(row);
  }
  return MakeLevel(mode, rows, placed);
}

// Finds a listed word where it was placed.
inline ConnectActionStatus FindPlaced(BaseGamePlayModel& level, const WordModel& word) {
  return level.CheckThisWord(word.Word(), word.Direction(), word.StartPos());
}

// The configuration the rules read (the boosts' prices, the modes' clocks) and a memory store for saves.
struct RulesConfig {
  // `members`: configuration members as JSON text without the braces.
  explicit RulesConfig(const std::string& members = "")
      : config(GameConfigManager::FromJsonText("{" + members + "}")) {}
  std::unique_ptr<GameConfigManager> config;
  MemoryKeyValueStore store;
};

}  // namespace wg::test
