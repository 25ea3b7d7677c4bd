// Shared set-up of the word-search rule tests: hand-made levels and a small economy on a memory store.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/account_manager.h"
#include "account/inventory_manager.h"
#include "account/prize_box_manager.h"
#include "core/game_config_manager.h"
#include "engine/platform/memory_key_value_store.h"
#include "services/analytics/analytic_manager.h"
#include "services/analytics/recording_analytics_sink.h"
#include "core/word_search_utils.h"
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
      covered[static_cast<std::size_t>((word.y + i * step.y) * width + word.x + i * step.x)] = true;
    }
  }
  BoardTileGrid board(width, height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      board.Set(x, y,
                std::make_unique<BoardTileModel>(CharacterModel{rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]},
                                                 BoardPositionModel{x, y},
                                                 !covered[static_cast<std::size_t>(y * width + x)],
                                                 TileDisplayType::NORMAL));
    }
  }
  return board;
}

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
  auto level = CreateGamePlayModel(mode);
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
  return level.CheckThisWord(word.word(), word.direction(), word.startPos());
}

// Configuration, analytics, inventory, prize boxes and account on one memory store.
struct Economy {
  explicit Economy(int hints = 0, int clears = 0, int coins = 1000, std::string extraConfig = "") {
    config = GameConfigManager::FromJsonText(
        R"({"NEW_PLAYER_INVENTORY_LIST": [)"
        R"({"type": "ENERGY", "quantity": 5, "maxQuantity": 5},)"
        R"({"type": "BOOST_HINT", "quantity": )" + std::to_string(hints) + R"(},)"
        R"({"type": "BOOST_CLEAR", "quantity": )" + std::to_string(clears) + R"(},)"
        R"({"type": "BOOST_SHUFFLE", "quantity": 0},)"
        R"({"type": "COIN", "quantity": )" + std::to_string(coins) + R"(}])" + extraConfig + "}");
    analytics = std::make_unique<AnalyticManager>(sink);
    inventory = std::make_unique<InventoryManager>(store, *config, *analytics);
    prizeBoxes = std::make_unique<PrizeBoxManager>(std::vector<PrizeBoxDataModel>{
        {"ButterflyPrizeBox", {{CommodityType::COIN, 40, 40, 1}}}});
    account = std::make_unique<AccountManager>(store, *config, *inventory, *prizeBoxes);
    inventory->Init(true);
  }

  [[nodiscard]] int Quantity(CommodityType type) const { return inventory->GetQuantity(type); }
  // The transaction context of every "item_spent" event, in order.
  [[nodiscard]] std::vector<std::string> SpentContexts() const {
    std::vector<std::string> contexts;
    for (const AnalyticsEvent& event : sink.Named("item_spent")) {
      if (const AnalyticsValue* value = event.Find("transaction_context")) {
        contexts.push_back(std::get<std::string>(*value));
      }
    }
    return contexts;
  }

  MemoryKeyValueStore store;
  RecordingAnalyticsSink sink;
  std::unique_ptr<GameConfigManager> config;
  std::unique_ptr<AnalyticManager> analytics;
  std::unique_ptr<InventoryManager> inventory;
  std::unique_ptr<PrizeBoxManager> prizeBoxes;
  std::unique_ptr<AccountManager> account;
};

}  // namespace wg::test
