// A 15 × 15 word-search level packed with its longest words (seeded, so every run measures the same board):
// the level the save benchmarks write, made by `generator`.
#pragma once

#include <memory>

#include "engine/platform/random.h"
#include "wordsearch/model/game_play_model_factory.h"
#include "wordsearch/model/puzzle_generator_manager.h"

namespace wg::bench {

inline std::unique_ptr<BaseGamePlayModel> FullBoardLevel(GameMode mode, PuzzleGeneratorManager& generator) {
  Random::SeedAll(3);
  const auto words = generator.GeneratePuzzleWords(65, 3, 10);
  Vector2Int size{15, 15};
  PuzzleWordList models;
  BoardTileGrid board = generator.GeneratePuzzleBoard(size, words, false, models);
  auto level = CreateGamePlayModel(mode, generator.Rules());
  level->Init(mode, size, std::move(models), std::move(board), 0, false, false);
  return level;
}

}  // namespace wg::bench
