// Level generation: table look-ups and extrapolation, word choice, direction order, board growth, filler letters.
#include "wordsearch/model/puzzle_generator_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/dictionary_manager.h"
#include "core/game_config_manager.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "tests/support/test_paths.h"
#include "wordsearch/model/base_game_play_model.h"
#include "wordsearch/model/time_challenge_game_play_model.h"

namespace wg {
namespace {

// 20 rows: row i has Point 10 + i, lengths 3..min(3 + i / 3, 10), board from 6 to 13, and the modes in turn.
std::string FixtureTable(int rows) {
  // The index is i % 5, so row 1 is BUTTERFLY, row 4 is HIDDEN_LETTER and rows 5, 10, 15 and 20
  // are NORMAL. Tests that read a mode from the table rely on this offset.
  static const char* modes[] = {"NORMAL", "BUTTERFLY", "TIME_PER_WORD", "TIME_PER_LEVEL", "HIDDEN_LETTER"};
  std::string text = R"({"items": [)";
  for (int i = 1; i <= rows; ++i) {
    // Integer division raises the longest word by one letter every third row: row 1 gives 3, row 3
    // gives 4 and row 19 gives 3 + 6 = 9.
    const int maxLetters = std::min(3 + i / 3, 10);
    const int board = std::max(6, std::min(6 + i / 3, 13));
    text += (i > 1 ? "," : "") + std::string(R"({"Level": )") + std::to_string(i) + R"(, "Point": )" +
            std::to_string(10 + i) + R"(, "MinLetters": 3, "MaxLetters": )" + std::to_string(maxLetters) +
            R"(, "BoardSize": )" + std::to_string(board) + R"(, "GameMode": ")" + modes[i % 5] + R"("})";
  }
  return text + "]}";
}

// Each test gets a fresh generator over the twenty-row fixture table in a temporary folder, the
// shipped dictionary and a small time challenge configuration. Seeding the engine source makes the
// draws repeatable, and tests that need particular boards or several runs seed it again
// themselves.
class PuzzleGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::SeedAll(7);
    folder.Write("GameData/Levels.json", FixtureTable(20));
    generator.SetLevelData(std::nullopt);
    generator.LoadLevelData(Resources(folder.Path()));
    ASSERT_TRUE(generator.LevelData().has_value());
  }
  void TearDown() override { generator.SetLevelData(std::nullopt); }

  // Levels count from 1 and items from 0, so level 1 is items[0]. There is no range check: the
  // level must lie within the table loaded at the time of the call, which some tests replace.
  LevelDataModel Row(int level) const { return generator.LevelData()->items[level - 1]; }

  // Members are built in this order and destroyed in reverse. The log comes first so that it
  // captures what set-up writes, and config and dictionary must precede the generator, whose
  // initialiser uses both.
  LogCapture log;
  test::TempDir folder;
  std::unique_ptr<GameConfigManager> config = GameConfigManager::FromJsonText(
      R"({"TIME_CHALLENGE_CONFIG": {"unlockLevel": 1, "minLetter": 3, "maxLetter": 3, "minBoardSize": 4,
          "maxBoardSize": 6, "timeSeconds": 90}})");
  DictionaryManager dictionary{Resources(test::ShippedDataDir())};
  PuzzleGeneratorManager generator{dictionary, *config, Random::Engine()};
};

TEST_F(PuzzleGeneratorTest, LoadingReportsTheRowCountAndAMissingTableIsNamed) {
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Data loaded, levelData contains: 20 entries"));
  test::TempDir empty;
  // Clearing the table first means the check below shows what the failed load leaves behind, not
  // rows kept from set-up.
  generator.SetLevelData(std::nullopt);
  generator.LoadLevelData(Resources(empty.Path()));
  EXPECT_FALSE(generator.LevelData().has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find file!"));
}

// An empty result past the last row is how a caller learns that it has to extrapolate; the level
// sweep further down chooses between the two calls in the same way.
TEST_F(PuzzleGeneratorTest, LookUpCountsLevelZeroAsOneAndStopsAtTheLastRow) {
  ASSERT_TRUE(generator.GetLevelDataModel(0));
  EXPECT_EQ(generator.GetLevelDataModel(0)->Level, 1);
  EXPECT_EQ(generator.GetLevelDataModel(20)->Level, 20);
  EXPECT_FALSE(generator.GetLevelDataModel(21));
}

// A level splits into level / 20, the multiplier, and level % 20, the row whose pattern it
// repeats. Sizes grow from row 19, the base, whatever the pattern row is. With this fixture the
// base has Point 29, MaxLetters 9 and BoardSize 12.
TEST_F(PuzzleGeneratorTest, ExtrapolationRepeatsTheModesEveryTwentyLevelsAndGrowsTowardTheCaps) {
  const LevelDataModel base = Row(19);
  struct Case {
    int level, multiplier, odd;
  };
  for (const Case c : {Case{21, 1, 1}, Case{45, 2, 5}, Case{60, 3, 0}, Case{399, 19, 19}}) {
    SCOPED_TRACE(c.level);
    // Without this the message looked for below could have been logged by an earlier case.
    log.Clear();
    // A remainder of 0 has no row of its own, so level 60 takes row 19 as its pattern, and with it
    // the mode HIDDEN_LETTER.
    const LevelDataModel pattern = c.odd == 0 ? base : Row(c.odd);
    const LevelDataModel row = generator.GenerateLevelDataModel(c.level);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GenerateLevelDataModel== level " + std::to_string(c.level) +
                                                 " levelMultiplier " + std::to_string(c.multiplier) + " levelOdd " +
                                                 std::to_string(c.odd)));
    EXPECT_EQ(row.Level, c.level);
    // Level 21 gives 11 + 1 * 29 = 40. Level 45 would give 15 + 2 * 29 = 73 and is held at 65.
    EXPECT_EQ(row.Point, std::min(65, pattern.Point + c.multiplier * base.Point));
    EXPECT_EQ(row.MinLetters, 3);
    // Once the sum reaches 10 the exact value is no longer fixed, and any length from 8 to 10 is
    // accepted. Level 21 is already there with 9 + 1 = 10.
    const int maxLetters = std::min(base.MaxLetters + c.multiplier, 10);
    if (maxLetters < 10) {
      EXPECT_EQ(row.MaxLetters, maxLetters);
    } else {
      EXPECT_GE(row.MaxLetters, 8);
      EXPECT_LE(row.MaxLetters, 10);
    }
    // Level 21 gets 12 + 1 = 13 and level 60 gets 12 + 3 = 15; level 399 would get 31 and stays at
    // 15.
    EXPECT_EQ(row.BoardSize, std::min(base.BoardSize + c.multiplier, 15));
    EXPECT_EQ(row.GameMode, pattern.GameMode);
  }
}

// Level 47 asks for pattern row 7 and base row 19, and a five-row table has neither. Row 5 stands
// in for both, which gives Point 15 + 2 * 15 = 45, below the cap of 65.
TEST_F(PuzzleGeneratorTest, AShortTableExtrapolatesFromItsLastRowInsteadOfReadingPastIt) {
  test::TempDir shortFolder;
  shortFolder.Write("GameData/Levels.json", FixtureTable(5));
  generator.LoadLevelData(Resources(shortFolder.Path()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "fewer than 19 rows"));
  const LevelDataModel row = generator.GenerateLevelDataModel(47);
  EXPECT_EQ(row.GameMode, Row(5).GameMode);
  EXPECT_EQ(row.Point, std::min(65, Row(5).Point + 2 * Row(5).Point));
  EXPECT_NE(generator.GenerateGamePlayBaseOnLevel(47), nullptr);
}

// With a budget of 20 and lengths 3 to 5, one word of each length uses 12 letters and leaves 8 for
// further words. The loop over seeds checks rules that must hold for whatever words are drawn.
TEST_F(PuzzleGeneratorTest, WordChoiceTakesOneOfEachLengthLongestFirstThenSpendsTheBudget) {
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    Random::SeedAll(seed);
    const auto words = generator.GeneratePuzzleWords(20, 3, 5);
    ASSERT_GE(words.size(), 3u);
    EXPECT_EQ(words[0].size(), 5u);
    int total = 0;
    // Starting at 5 makes the first comparison a check of the longest allowed length as well.
    std::size_t previous = 5;
    std::multiset<std::size_t> lengths;
    for (const std::string& word : words) {
      EXPECT_LE(word.size(), previous) << "longest words come first";
      previous = word.size();
      lengths.insert(word.size());
      total += static_cast<int>(word.size());
    }
    EXPECT_GE(lengths.count(4), 1u);
    EXPECT_GE(lengths.count(3), 1u);
    // Words are added while one still fits. The shortest has 3 letters, so at most 2 of the 20
    // stay unspent.
    EXPECT_GE(total, 18);
    EXPECT_LE(total, 20);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size());
  }
  EXPECT_TRUE(log.Contains(LogLevel::Info, "GeneratePuzzleWords RequirePoint: "));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "5 Letter: "));
  // A budget below the shortest length buys no word, and the result is an empty list.
  EXPECT_TRUE(generator.GeneratePuzzleWords(2, 3, 5).empty());
}

TEST_F(PuzzleGeneratorTest, TheFirstWordIsTriedTopRightAndTheNextWordTurnsOnClockwise) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Random::SeedAll(seed);
    // The size is passed as a variable because the generator writes a grown size back into it.
    Vector2Int size{15, 15};
    PuzzleWordList models;
    // One-letter words fit in their first direction, so the directions show the turning order.
    (void)generator.GeneratePuzzleBoard(size, {"a", "b", "c"}, false, models);
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models[0]->Direction(), WordDirection::TOP_RIGHT);
    EXPECT_EQ(models[1]->Direction(), WordDirection::RIGHT);
    EXPECT_EQ(models[2]->Direction(), WordDirection::BOTTOM_RIGHT);
  }
}

// Start cells are drawn only where the word fits, so a word is laid in the first direction of the turn it fits at
// all, from a cell it can start from, and never grows a board it fits.
TEST_F(PuzzleGeneratorTest, AWordIsLaidInTheFirstDirectionItFitsFromACellWhereItFits) {
  // Marks a coordinate that several start cells may share; no cell on the board has the value -1.
  constexpr int kAny = -1;
  struct Case {
    Vector2Int size;
    std::string word;
    WordDirection direction;
    int startX, startY;
  };
  // A six-letter diagonal on a 6 by 6 board can only run from the bottom left corner. On 8 by 3 a
  // diagonal lacks rows, so the word lies to the right in any row. On 3 by 8 the top right, right
  // and bottom right directions all lack columns, which leaves downward from row 0 in any column.
  for (const Case& c :
       {Case{{6, 6}, "planet", WordDirection::TOP_RIGHT, 0, 5}, Case{{8, 3}, "elephant", WordDirection::RIGHT, 0, kAny},
        Case{{3, 8}, "elephant", WordDirection::BOTTOM, kAny, 0}}) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      SCOPED_TRACE(c.word + " seed " + std::to_string(seed));
      Random::SeedAll(seed);
      Vector2Int size = c.size;
      PuzzleWordList models;
      const BoardTileGrid board = generator.GeneratePuzzleBoard(size, {c.word}, false, models);
      // An unchanged size shows that the board did not grow for a word that already fits.
      EXPECT_EQ(size, c.size);
      ASSERT_EQ(models.size(), 1u);
      EXPECT_EQ(models[0]->Direction(), c.direction);
      if (c.startX != kAny) {
        EXPECT_EQ(models[0]->StartPos().x, c.startX);
      }
      if (c.startY != kAny) {
        EXPECT_EQ(models[0]->StartPos().y, c.startY);
      }
      for (int i = 0; i < models[0]->Length(); ++i) {
        const BoardTileModel* tile = board.At(models[0]->CellOfLetter(i));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetCharacter(), c.word[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(tile->IsFakeTile());
      }
    }
  }
}

// A board known by its seed must stay that board: a change that moves it bumps the version and these rows.
TEST_F(PuzzleGeneratorTest, ASeedGivesTheBoardOfThisGeneratorVersion) {
  Random::SeedAll(7);
  Vector2Int size{6, 6};
  PuzzleWordList models;
  const BoardTileGrid board = generator.GeneratePuzzleBoard(size, {"planet", "bird", "cat", "dog"}, false, models);
  std::vector<std::string> rows;
  for (int y = 0; y < board.Height(); ++y) {
    std::string row;
    // Rows are read top to bottom, so y = 0 is the first string of the expected board.
    for (int x = 0; x < board.Width(); ++x) row += board.At(x, y)->GetCharacter();
    rows.push_back(row);
  }
  EXPECT_EQ(kGeneratorVersion, 2);
  // The words can be traced here: planet climbs from the bottom left corner to the top right, bird
  // ends the last row, cat runs down the diagonal from the top left, and dog goes down the first
  // column from row 2. The other cells are filler, so a change in the order or number of random
  // draws can also alter these strings.
  EXPECT_EQ(rows, (std::vector<std::string>{"cmzjxt", "eaxrer", "dctnfb", "odaxot", "gllzev", "pvbird"}));
}

TEST_F(PuzzleGeneratorTest, AWordLongerThanTheBoardGrowsItAndTheCallerSeesTheGrownSize) {
  // The test compares a difference, so growth counted before this call does not matter.
  const int64_t growthsBefore = generator.BoardGrowthCount();
  Vector2Int size{3, 3};
  PuzzleWordList models;
  const BoardTileGrid board = generator.GeneratePuzzleBoard(size, {"abcdef", "xyz"}, false, models);
  EXPECT_GE(size.x, 6);
  EXPECT_EQ(size.x, size.y);
  EXPECT_EQ(board.Width(), size.x);
  EXPECT_EQ(board.Height(), size.y);
  // Each growth adds one to both sides: going from 3 to 6 counts as 3 growths.
  EXPECT_EQ(generator.BoardGrowthCount() - growthsBefore, size.x - 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cant place this word: abcdef"));
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0]->Word(), "abcdef");
}

// The configuration allows only three-letter words, and the model holds one word. Filler is drawn
// from that word's own letters, so every tile must be found in it. The model starts paused with
// the full 90 seconds.
TEST_F(PuzzleGeneratorTest, ATimeChallengeBoardIsMadeOnlyOfItsWordsLetters) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Random::SeedAll(seed);
    auto model = generator.GenerateTimeChallengePlayMode(*config->ConfigDataModel().TIME_CHALLENGE_CONFIG);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Mode(), GameMode::TIME_CHALLENGE);
    EXPECT_EQ(model->Status(), GameStatus::PAUSE);
    EXPECT_FLOAT_EQ(model->GetTimeLeftSeconds(), 90.0f);
    ASSERT_EQ(model->GetMaxWordCount(), 1);
    const std::string& word = model->PuzzleWords()[0]->Word();
    EXPECT_EQ(word.size(), 3u);
    EXPECT_GE(model->BoardSize().x, 4);
    for (const auto& tile : model->BoardTileModels().Cells()) {
      EXPECT_NE(word.find(tile->GetCharacter()), std::string::npos) << word << " / " << tile->GetCharacter();
    }
  }
  EXPECT_TRUE(log.Contains(LogLevel::Info, "GenerateTimeChallengePlayMode"));
}

TEST_F(PuzzleGeneratorTest, EveryGeneratedLevelReadsItsWordsHasFillerExactlyElsewhereAndMeetsItsBudget) {
  for (uint64_t seed : {11u, 12u, 13u}) {
    for (int level = 1; level <= 300; ++level) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " level " + std::to_string(level));
      // Each level has its own seed, 11001 for seed 11 and level 1, so a failing level can be
      // repeated alone. Levels stay below 1000, which keeps the three ranges apart.
      Random::SeedAll(seed * 1000 + static_cast<uint64_t>(level));
      const auto tableRow = generator.GetLevelDataModel(level);
      // This row is worked out apart from the one the generator uses for the model. Only mode,
      // board size and Point are compared, since an extrapolated MaxLetters is not a fixed number
      // near its cap.
      const LevelDataModel row = tableRow ? *tableRow : generator.GenerateLevelDataModel(level);
      const auto model = generator.GenerateGamePlayBaseOnLevel(level);
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(EnumName(model->Mode()), row.GameMode);
      const BoardTileGrid& board = model->BoardTileModels();
      ASSERT_EQ(board.Size(), model->BoardSize());
      // The board may be larger than its row says, because it grows when a word cannot be placed.
      EXPECT_GE(board.Width(), row.BoardSize);

      // A set, because words may cross and share a cell.
      std::set<std::pair<int, int>> covered;
      std::set<std::string> texts;
      int letters = 0;
      int specialWords = 0;
      for (const auto& word : model->PuzzleWords()) {
        texts.insert(word->Word());
        letters += word->Length();
        if (word->Type() != WordType::NORMAL) ++specialWords;
        for (int i = 0; i < word->Length(); ++i) {
          const BoardPositionModel cell = word->CellOfLetter(i);
          const BoardTileModel* tile = board.At(cell);
          ASSERT_NE(tile, nullptr) << word->Word() << " leaves the board";
          EXPECT_EQ(tile->GetCharacter(true), word->Word()[static_cast<std::size_t>(i)]);
          covered.insert({cell.x, cell.y});
        }
      }
      EXPECT_EQ(texts.size(), model->PuzzleWords().size()) << "all words differ";
      // BUTTERFLY marks exactly one word and HIDDEN_LETTER half of them, rounded down, so five
      // words give two. Other modes mark none.
      const int expectedSpecial = model->Mode() == GameMode::BUTTERFLY       ? 1
                                  : model->Mode() == GameMode::HIDDEN_LETTER ? model->GetMaxWordCount() / 2
                                                                             : 0;
      EXPECT_EQ(specialWords, expectedSpecial);
      EXPECT_LE(letters, row.Point);
      // Up to 2 letters of the budget may remain, as in the word choice test: a row with Point 40
      // must place 38 to 40 letters.
      EXPECT_GE(letters, row.Point - 2);
      for (const auto& tile : board.Cells()) {
        ASSERT_NE(tile, nullptr);
        const BoardPositionModel cell = tile->Position();
        // Checks both ways: a tile under a word must not be filler, and a tile outside every word
        // must be.
        EXPECT_EQ(tile->IsFakeTile(), !covered.contains({cell.x, cell.y}));
        const char letter = tile->GetCharacter(true);
        EXPECT_TRUE(letter >= 'a' && letter <= 'z');
      }
    }
  }
}

// Every word of every level is on its board (the board grows rather than drop one), over the shipped table and
// the levels extrapolated beyond it.
TEST_F(PuzzleGeneratorTest, NoShippedLevelUpToAThousandMissesAWord) {
  generator.LoadLevelData(Resources(test::ShippedDataDir()));
  ASSERT_TRUE(generator.LevelData().has_value());
  for (uint64_t seed : {1u, 2u, 3u}) {
    // Seeded once for the whole run, so each level depends on the draws made before it. To repeat
    // a failure, start again from level 1 with the same seed.
    Random::SeedAll(seed);
    for (int level = 1; level <= 1000; ++level) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " level " + std::to_string(level));
      const auto tableRow = generator.GetLevelDataModel(level);
      const int points = tableRow ? tableRow->Point : generator.GenerateLevelDataModel(level).Point;
      const auto model = generator.GenerateGamePlayBaseOnLevel(level);
      ASSERT_NE(model, nullptr);
      int letters = 0;
      for (const auto& word : model->PuzzleWords()) {
        letters += word->Length();
        for (int i = 0; i < word->Length(); ++i) {
          const BoardTileModel* tile = model->BoardTileModels().At(word->CellOfLetter(i));
          ASSERT_NE(tile, nullptr) << word->Word();
          ASSERT_EQ(tile->GetCharacter(true), word->Word()[static_cast<std::size_t>(i)]) << word->Word();
        }
      }
      EXPECT_LE(letters, points);
      EXPECT_GE(letters, points - 2);
      // Drops the captured messages after each level so that they do not pile up over 3000 levels.
      log.Clear();
    }
  }
}

// The boards ask only common words; the larger accepted set is for what players find.
TEST_F(PuzzleGeneratorTest, NoLevelEverPlacesAWordOutsideThePuzzleWords) {
  std::map<int, std::set<std::string>> puzzleWords;
  // Grouped by length to match the look-up below. A length the dictionary lacks yields an empty
  // set there, and the word then fails the check.
  for (const auto& [length, words] : dictionary.WordsByLength()) puzzleWords[length].insert(words.begin(), words.end());
  int placed = 0;
  for (int level = 1; level <= 1000; ++level) {
    Random::SeedAll(500000 + static_cast<uint64_t>(level));
    const auto model = generator.GenerateGamePlayBaseOnLevel(level);
    ASSERT_NE(model, nullptr) << "level " << level;
    for (const auto& word : model->PuzzleWords()) {
      EXPECT_TRUE(puzzleWords[word->Length()].count(word->Word())) << word->Word() << " on level " << level;
      ++placed;
    }
  }
  // Guards against a run that passes because hardly any words were placed: 1000 levels must
  // average more than five each.
  EXPECT_GT(placed, 5000);
}

TEST_F(PuzzleGeneratorTest, HelpersMapIndicesDirectionsAndRandomCells) {
  // Cells are numbered row by row: 7 % 5 = 2 is the column and 7 / 5 = 1 the row.
  EXPECT_EQ(PuzzleGeneratorManager::GetPosFromArrayIndex(7, 5, 5), (BoardPositionModel{2, 1}));
  // y grows downward, so a step up and to the right is (1, -1). Index 8 gives no step at all.
  EXPECT_EQ(PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(1), (Vector2Int{1, -1}));
  EXPECT_EQ(PuzzleGeneratorManager::GetCharPasFactorBaseOnWordDirection(8), (Vector2Int{0, 0}));
  for (int i = 0; i < 100; ++i) {
    const BoardPositionModel cell = generator.RandomPositionOnBoard(3, 2);
    // The width and height are exclusive bounds: on 3 by 2, x is at most 2 and y at most 1.
    EXPECT_TRUE(cell.x >= 0 && cell.x < 3 && cell.y >= 0 && cell.y < 2);
  }
}

}  // namespace
}  // namespace wg
