// Level generation: table look-up and extrapolation, word choice, word hiding with board growth, filler letters.
#include "wordsearch/model/puzzle_generator_manager.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "core/dictionary_manager.h"
#include "core/game_constants.h"
#include "core/word_search_utils.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "wordsearch/model/game_play_config.h"
#include "wordsearch/model/game_play_model_factory.h"
#include "wordsearch/model/time_challenge_game_play_model.h"

namespace wg {
namespace {

// Index of a cell in the column-by-column layout of BoardTileGrid.
std::size_t CellIndex(int x, int y, int height) {
  // The height is the stride, so with a height of 5 cell (2, 3) is entry 2 × 5 + 3 = 13.
  return static_cast<std::size_t>(x) * static_cast<std::size_t>(height) + static_cast<std::size_t>(y);
}

struct WordPlacement {
  BoardPositionModel start;
  WordDirection direction = WordDirection::TOP;
  bool placed = false;  // an empty word is not placed anywhere
};

// The first cells [lo, hi) along one axis from which `length` letters with this step stay on a side of `side`.
std::pair<int, int> StartCells(int step, int length, int side) {
  // For 4 letters on a side of 10, step 1 gives [0, 7), since a start at 6 ends at 9; step -1
  // gives [3, 10), since a start at 3 ends at 0; step 0 gives the full side. A word longer than
  // the side gets an empty range for either moving step.
  return {step < 0 ? length - 1 : 0, step > 0 ? side - length + 1 : side};
}

// One round of hiding every word on an empty board of letters (0 = empty): ten directions a word, ten start
// cells in each, drawn only where the word fits. False when a word found no place; `failedWord` names it.
bool TryPlaceAllWords(int width, int height, const std::vector<std::string>& words, bool randomDirections,
                      RandomDrawer& draw, std::vector<char>& cells, std::vector<WordPlacement>& placements,
                      std::string& failedWord) {
  // A failed round leaves letters and placements behind, so both are reset before each new round.
  cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  placements.assign(words.size(), {});
  std::vector<std::size_t> newlyFilled;
  int d = 0;  // carries over from word to word
  for (std::size_t w = 0; w < words.size(); ++w) {
    const std::string& word = words[w];
    const int n = static_cast<int>(word.size());
    // An empty word counts as placed for the loops, while its entry in placements keeps placed =
    // false.
    bool placed = n == 0;
    for (int directionAttempt = 0; directionAttempt < 10 && !placed; ++directionAttempt) {
      // Without random directions the words take turns through the eight directions, each going on
      // from where the previous one stopped. Ten attempts then cover all eight, with two of them
      // tried twice.
      d = randomDirections ? draw.Range(0, 8) : (d + 1) % 8;
      const Vector2Int step = DirectionStep(static_cast<WordDirection>(d));
      const auto [loX, hiX] = StartCells(step.x, n, width);
      const auto [loY, hiY] = StartCells(step.y, n, height);
      if (hiX <= loX || hiY <= loY) continue;  // too long for this direction: no start to try
      for (int positionAttempt = 0; positionAttempt < 10 && !placed; ++positionAttempt) {
        // Braces evaluate their items from left to right, so x is drawn before y and the same
        // random sequence gives the same board.
        const BoardPositionModel start{draw.Range(loX, hiX), draw.Range(loY, hiY)};
        newlyFilled.clear();
        bool clash = false;
        for (int i = 0; i < n; ++i) {
          const std::size_t index = CellIndex(start.x + i * step.x, start.y + i * step.y, height);
          if (cells[index] == 0) {
            cells[index] = word[static_cast<std::size_t>(i)];
            newlyFilled.push_back(index);
          } else if (cells[index] != word[static_cast<std::size_t>(i)]) {
            // Only a different letter is a clash; words may cross or overlap where their letters
            // agree.
            clash = true;
            break;
          }
        }
        if (clash) {
          // Only the cells this attempt filled are emptied. A cell shared with an earlier word was
          // not added to the list and must keep its letter.
          for (std::size_t index : newlyFilled) cells[index] = 0;
          continue;
        }
        placements[w] = {start, static_cast<WordDirection>(d), true};
        placed = true;
      }
    }
    if (!placed) {
      failedWord = word;
      return false;
    }
  }
  return true;
}

}  // namespace

PuzzleGeneratorManager::PuzzleGeneratorManager(const DictionaryManager& dictionary, const GameConfigManager& config,
                                               RandomSource& random)
    : _dictionary(dictionary), _config(config), _random(random) {}

void PuzzleGeneratorManager::LoadLevelData() { LoadLevelData(Resources::Global()); }

void PuzzleGeneratorManager::LoadLevelData(const Resources& resources) {
  if (!resources.Find(levelDataFilePath)) {
    Log::Error("Cannot find file!");
    return;
  }
  std::string error;
  auto table = LoadLevelTable(resources, &error);
  if (!table) {
    Log::Error(std::string("Cannot read the level table ") + levelDataFilePath + ": " + error);
    return;
  }
  if (table->items.empty()) {
    Log::Error(std::string("The level table ") + levelDataFilePath + " has no rows");
    return;
  }
  // A short table is reported but still used, because GenerateLevelDataModel limits its base row
  // to the rows there are.
  if (table->items.size() < static_cast<std::size_t>(MAX_SAMPLE_LEVEL - 1)) {
    Log::Error(std::string("The level table ") + levelDataFilePath + " has fewer than 19 rows; levels beyond it " +
               "are extrapolated from its last row");
  }
  // Assigned only after the checks above, so a failed reload leaves the earlier table in use.
  _levelData = std::move(table);
  Log::Info("Data loaded, levelData contains: " + std::to_string(_levelData->items.size()) + " entries");
}

// Takes the table unchecked. Passing nullopt makes the next GenerateGamePlayBaseOnLevel load it
// from the resources again.
void PuzzleGeneratorManager::SetLevelData(std::optional<LevelDataModelWrapper> table) { _levelData = std::move(table); }

// Levels below 1 get the first row. Nullopt for a level past the last row is the caller's cue to
// extrapolate.
std::optional<LevelDataModel> PuzzleGeneratorManager::GetLevelDataModel(int level) const {
  const auto& table = _levelData;
  if (!table || table->items.empty()) return std::nullopt;
  level = std::max(level, 1);
  if (level > static_cast<int>(table->items.size())) return std::nullopt;
  return table->items[static_cast<std::size_t>(level - 1)];
}

// Beyond the table, levels repeat its rows in cycles of MAX_SAMPLE_LEVEL and get harder with each
// cycle. If that constant is 20, level 47 has multiplier 2 and remainder 7: it takes its mode from
// row 7, and its points are those of row 7 plus twice those of row 19, up to the configured
// maximum.
LevelDataModel PuzzleGeneratorManager::GenerateLevelDataModel(int level) {
  const auto& table = _levelData;
  // A budget of 0 buys no words, so a level made from this row ends as null in
  // GenerateGamePlayBaseOnLevel.
  if (!table || table->items.empty()) return LevelDataModel{level, 0, 3, 3, 3, "NORMAL"};
  const auto& rows = table->items;
  const int rowCount = static_cast<int>(rows.size());
  // A short table (already reported at load) extrapolates from its last row rather than reading past its end.
  const int baseLevel = std::min(MAX_SAMPLE_LEVEL - 1, rowCount);
  const LevelDataModel& base = rows[static_cast<std::size_t>(baseLevel - 1)];
  const int multiplier = std::max(level, 0) / MAX_SAMPLE_LEVEL;
  const int odd = std::max(level, 0) % MAX_SAMPLE_LEVEL;
  // A remainder of 0 has no row of its own and one past a short table has none either; both use
  // the base row.
  const LevelDataModel& pattern = odd != 0 && odd <= rowCount ? rows[static_cast<std::size_t>(odd - 1)] : base;
  Log::Info("GenerateLevelDataModel== level " + std::to_string(level) + " levelMultiplier " +
            std::to_string(multiplier) + " levelOdd " + std::to_string(odd));

  LevelDataModel row;
  row.Level = level;
  row.Point = std::min(_config.ConfigDataModel().MAX_POINT_PER_LEVEL, pattern.Point + multiplier * base.Point);
  row.MinLetters = GameConstants::MIN_WORD_LENGTH;
  row.MaxLetters = std::min(base.MaxLetters + multiplier, GameConstants::MAX_WORD_LENGTH);
  // The upper bound is exclusive, so once the cap is reached the longest length is drawn from 8, 9
  // and 10, and the same level can differ between calls.
  if (row.MaxLetters == GameConstants::MAX_WORD_LENGTH) row.MaxLetters = _random.Range(8, 11);
  row.BoardSize = std::min(base.BoardSize + multiplier, GameConstants::MAX_BOARD_SIZE);
  row.GameMode = pattern.GameMode;
  return row;
}

std::unique_ptr<BaseGamePlayModel> PuzzleGeneratorManager::GenerateGamePlayBaseOnLevel(int level) {
  if (!_levelData) LoadLevelData();
  if (!_levelData) {
    Log::Error("GenerateGamePlayBaseOnLevel: no level table, level " + std::to_string(level) + " cannot be made");
    return nullptr;
  }
  LevelDataModel row;
  if (auto found = GetLevelDataModel(level)) {
    row = *found;
  } else {
    row = GenerateLevelDataModel(level);
  }

  std::vector<std::string> words = GeneratePuzzleWords(row.Point, row.MinLetters, row.MaxLetters);
  if (words.empty()) {
    Log::Error("GenerateGamePlayBaseOnLevel: no words for level " + std::to_string(level));
    return nullptr;
  }
  // GeneratePuzzleBoard takes this by reference and may enlarge it, so Init below must be given
  // this variable and not the row's BoardSize.
  Vector2Int size{row.BoardSize, row.BoardSize};
  PuzzleWordList wordModels;
  BoardTileGrid board = GeneratePuzzleBoard(size, words, false, wordModels);

  auto mode = EnumFromName<GameMode>(row.GameMode);
  if (!mode || *mode == GameMode::TIME_CHALLENGE || *mode == GameMode::TOTAL) {
    Log::Error("GenerateGamePlayBaseOnLevel: level " + std::to_string(level) + " names no playable mode \"" +
               row.GameMode + "\"; it is played as NORMAL");
    mode = GameMode::NORMAL;
  }
  auto model = CreateGamePlayModel(*mode, Rules());
  Log::Info("GenerateGamePlayBaseOnLevel level: " + std::to_string(level) + " gameMode: " + EnumName(*mode));
  model->Init(*mode, size, std::move(wordModels), std::move(board), 0, false, false);
  return model;
}

std::unique_ptr<TimeChallengeGamePlayModel> PuzzleGeneratorManager::GenerateTimeChallengePlayMode(
    const TimeChallengeConfigModel& configModel) {
  // One is added because the upper bound is exclusive, which makes maxBoardSize itself possible;
  // the outer max keeps the board at one cell or more.
  const int side = std::max(1, _random.Range(configModel.minBoardSize, configModel.maxBoardSize + 1));
  std::vector<std::string> words = GenerateRandomWordByLength(configModel.minLetter, configModel.maxLetter, 1);
  if (words.empty()) {
    Log::Error("GenerateTimeChallengePlayMode: no word of " + std::to_string(configModel.minLetter) + " to " +
               std::to_string(configModel.maxLetter) + " letters");
    return nullptr;
  }
  Vector2Int size{side, side};
  PuzzleWordList wordModels;
  // The true flag asks for random directions and for filler letters taken from the chosen word.
  BoardTileGrid board = GeneratePuzzleBoard(size, words, true, wordModels);
  auto model = std::make_unique<TimeChallengeGamePlayModel>();
  model->UseRules(Rules());
  Log::Info("GenerateTimeChallengePlayMode");
  model->Init(GameMode::TIME_CHALLENGE, size, std::move(wordModels), std::move(board), 0, false, false);
  return model;
}

// Turns a letter budget into a count for each length, then asks the dictionary for that many
// words. With 20 points and lengths 3 to 6, the first pass takes 6, 5, 4 and 3, leaving 2, which
// is too little for another word: four words, 18 letters.
std::vector<std::string> PuzzleGeneratorManager::GeneratePuzzleWords(int points, int minLetters, int maxLetters) {
  // Lengths below 1 would never use up the budget; a reversed range means one length.
  minLetters = std::max(minLetters, 1);
  maxLetters = std::max(maxLetters, minLetters);

  std::vector<std::pair<int, int>> countByLength;  // longest first
  for (int k = maxLetters; k >= minLetters; --k) countByLength.emplace_back(k, 0);
  // The list starts with the longest length, so length k sits at index maxLetters - k.
  auto countOf = [&](int k) -> int& { return countByLength[static_cast<std::size_t>(maxLetters - k)].second; };

  // One word of each affordable length comes first, the longest before the shorter ones, so that
  // the random draws below cannot leave a length out while the budget allows it.
  for (int k = maxLetters; k >= minLetters; --k) {
    if (points >= k) {
      ++countOf(k);
      points -= k;
    }
  }
  while (points > 2) {
    // The draw is limited to what is left: 5 points with lengths 3 to 6 allow 3 to 5. When less
    // than minLetters is left, minLetters is still drawn, so the budget can go below zero, which
    // ends the loop.
    const int upper = std::max(minLetters, std::min(maxLetters, points));
    const int k = _random.Range(minLetters, upper + 1);
    ++countOf(k);
    points -= k;
  }

  std::vector<std::string> words;
  std::ostringstream perLength;
  for (const auto& [length, count] : countByLength) {
    if (count > 0) {
      for (std::string& word : _dictionary.GetRandomWordsByLength(length, count, _random)) {
        words.push_back(std::move(word));
      }
    }
    perLength << length << " Letter: " << count << "\n";
  }
  int finalPoint = 0;
  for (const std::string& word : words) finalPoint += static_cast<int>(word.size());
  Log::Info("GeneratePuzzleWords RequirePoint: " + std::to_string(points) + " FinalPoint: " +
            std::to_string(finalPoint) + " WordCount: " + std::to_string(words.size()) + " \n" + perLength.str());
  return words;
}

std::vector<std::string> PuzzleGeneratorManager::GenerateRandomWordByLength(int minLetter, int maxLetter,
                                                                            int maxCount) {
  // One length is drawn for the whole call, so all the words it returns are requested at that
  // length.
  const int length = _random.Range(minLetter, maxLetter + 1);
  return _dictionary.GetRandomWordsByLength(length, maxCount, _random);
}

BoardTileGrid PuzzleGeneratorManager::GeneratePuzzleBoard(Vector2Int& boardSize, const std::vector<std::string>& words,
                                                          bool forceOtherLetterAsChosenWord,
                                                          PuzzleWordList& wordModels) {
  boardSize.x = std::max(boardSize.x, 1);
  boardSize.y = std::max(boardSize.y, 1);
  RandomDrawer draw(_random);  // one lock for the whole board
  std::vector<char> cells;
  std::vector<WordPlacement> placements;
  std::string failedWord;
  // Letters are placed on a plain grid of characters; tiles and words are made once every word has its place.
  while (!TryPlaceAllWords(boardSize.x, boardSize.y, words, forceOtherLetterAsChosenWord, draw, cells, placements,
                           failedWord)) {
    Log::Error("Cant place this word: " + failedWord);
    // Both sides grow by one and every word is placed anew, as the next round starts from an empty
    // grid. More room makes longer words and further starts possible.
    ++boardSize.x;
    ++boardSize.y;
    ++_boardGrowthCount;
  }
  wordModels.clear();
  wordModels.reserve(words.size());
  for (std::size_t w = 0; w < words.size(); ++w) {
    auto model = std::make_unique<WordModel>(words[w]);
    // An empty word has no placement, so its model keeps the position it was constructed with.
    if (placements[w].placed) model->SetPosition(placements[w].start, placements[w].direction);
    wordModels.push_back(std::move(model));
  }

  // With the flag set, fillers come from the first word alone: "cat" is hidden among nothing but
  // c, a and t. An empty list or an empty first word falls back to the general letters.
  const std::string_view fillerLetters = forceOtherLetterAsChosenWord && !words.empty() && !words.front().empty()
                                             ? std::string_view(words.front())
                                             : WordSearch::Utils::allCharacters;
  const int fillerCount = static_cast<int>(fillerLetters.size());
  BoardTileGrid board(boardSize.x, boardSize.y);
  for (int x = 0; x < boardSize.x; ++x) {
    for (int y = 0; y < boardSize.y; ++y) {
      const char letter = cells[CellIndex(x, y, boardSize.y)];
      // Zero still marks a cell no word used. The same flag is stored with the tile, which is how
      // filler is told from word letters afterwards.
      const bool filler = letter == 0;
      const char shown = filler ? fillerLetters[static_cast<std::size_t>(draw.Range(0, fillerCount))] : letter;
      board.Set(x, y, CharacterModel{shown}, BoardPositionModel{x, y}, filler, TileDisplayType::NORMAL);
    }
  }
  return board;
}

Vector2Int PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(int direction) {
  // A number outside the eight directions gives a zero step and is never cast to WordDirection.
  if (direction < 0 || direction > 7) return {0, 0};
  return DirectionStep(static_cast<WordDirection>(direction));
}

BoardPositionModel PuzzleGeneratorManager::GetPosFromArrayIndex(int index, int width, int /*height*/) {
  if (width <= 0) return {0, 0};
  // Counts row by row, unlike CellIndex: with width 5, index 7 is (2, 1) here, while in the column
  // layout of a board 5 high entry 7 is (1, 2).
  return {index % width, index / width};
}

BoardPositionModel PuzzleGeneratorManager::RandomPositionOnBoard(int width, int height) {
  // Two statements fix the order of the draws, x before y; as function arguments their order would
  // be unspecified.
  const int x = _random.Range(0, width);
  const int y = _random.Range(0, height);
  return {x, y};
}

}  // namespace wg
