// Saving and restoring a level in progress under "ngp", refusing corrupt saves, and the timed modes' empty saves.
#include <gtest/gtest.h>

#include "core/dictionary_manager.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "tests/support/test_paths.h"
#include "tests/wordsearch/model/word_search_test_support.h"
#include "wordsearch/model/butterfly_game_play_model.h"
#include "wordsearch/model/game_play_model_factory.h"
#include "wordsearch/model/puzzle_generator_manager.h"

namespace wg {
namespace {

// Saves levels into a store, restores them and compares the two, then feeds in damaged saves that
// must be refused. PlayedLevel makes a generated level with some progress, ExpectSameLevel
// compares two levels field by field, and ValidSave gives a minimal save that tests can damage in
// one place. Normal levels are kept under "ngp" and time challenges under "tcgp". Members are
// built in order, so the rules and the dictionary exist before the generator that uses them.
class GamePlaySaveTest : public ::testing::Test {
 protected:
  // Fixes the seed before each test, so the generated boards and random choices are the same on
  // every run.
  void SetUp() override { Random::SeedAll(21); }

  // A generated level of `mode` with a word found at its place, a hint and the clear boost used.
  std::unique_ptr<BaseGamePlayModel> PlayedLevel(GameMode mode) {
    std::vector<std::string> words = generator.GeneratePuzzleWords(40, 3, 6);
    Vector2Int size{10, 10};
    PuzzleWordList models;
    // Fills `models` with the placed words while returning the board; the two belong together and
    // are both moved into the level below.
    BoardTileGrid board = generator.GeneratePuzzleBoard(size, words, false, models);
    auto level = CreateGamePlayModel(mode, test::LiveRules());
    level->Init(mode, size, std::move(models), std::move(board), 0, false, false);
    level->ResumeGame();
    // A found word, a hint and a used boost give the save values other than the defaults; a field
    // lost on the way would go unnoticed in an untouched level.
    WordModel* found = level->GetRandomUnsolvedWord();
    EXPECT_EQ(test::FindPlaced(*level, *found), ConnectActionStatus::CORRECT_WORD);
    EXPECT_EQ(level->UseHintBoost(), UseBoostErrorCode::SUCCESS);
    EXPECT_EQ(level->UseClearBoost(), UseBoostErrorCode::SUCCESS);
    return level;
  }

  LogCapture log;
  test::RulesConfig rules;
  DictionaryManager dictionary{Resources(test::ShippedDataDir())};
  PuzzleGeneratorManager generator{dictionary, *rules.config, Random::Engine()};
};

// The ASSERT checks on the sizes guard the indexing in the loops. They leave only this function
// when they fail; the calling test carries on.
void ExpectSameLevel(BaseGamePlayModel& restored, BaseGamePlayModel& original) {
  EXPECT_EQ(restored.Mode(), original.Mode());
  EXPECT_EQ(restored.BoardSize(), original.BoardSize());
  ASSERT_EQ(restored.GetMaxWordCount(), original.GetMaxWordCount());
  for (std::size_t i = 0; i < original.PuzzleWords().size(); ++i) {
    const WordModel& a = *restored.PuzzleWords()[i];
    const WordModel& b = *original.PuzzleWords()[i];
    SCOPED_TRACE(b.Word());
    EXPECT_EQ(a.Word(), b.Word());
    EXPECT_EQ(a.StartPos(), b.StartPos());
    EXPECT_EQ(a.Direction(), b.Direction());
    EXPECT_EQ(a.Type(), b.Type());
    EXPECT_EQ(a.Hinted(), b.Hinted());
    EXPECT_EQ(a.IsSolved(), b.IsSolved());
    EXPECT_EQ(a.SolvedDirection(), b.SolvedDirection());
    EXPECT_EQ(a.SolvedStartPosX(), b.SolvedStartPosX());
    EXPECT_EQ(a.SolvedStartPosY(), b.SolvedStartPosY());
  }
  const auto& cellsA = restored.BoardTileModels().Cells();
  const auto& cellsB = original.BoardTileModels().Cells();
  ASSERT_EQ(cellsA.size(), cellsB.size());
  for (std::size_t i = 0; i < cellsB.size(); ++i) {
    // Passing true compares the real letters, so a hidden tile that lost its letter would show.
    // Whether it is hidden is compared separately through DisplayType.
    EXPECT_EQ(cellsA[i]->GetCharacter(true), cellsB[i]->GetCharacter(true));
    EXPECT_EQ(cellsA[i]->Position(), cellsB[i]->Position());
    EXPECT_EQ(cellsA[i]->IsFakeTile(), cellsB[i]->IsFakeTile());
    EXPECT_EQ(cellsA[i]->DisplayType(), cellsB[i]->DisplayType());
  }
  EXPECT_EQ(restored.FoundWords(), original.FoundWords());
  EXPECT_EQ(restored.ButterflyWordFound(), original.ButterflyWordFound());
  EXPECT_EQ(restored.ButterflyBoxOpened(), original.ButterflyBoxOpened());
  // Checked against a fixed value, not the original, which is still in play: a restored level
  // waits until it is resumed.
  EXPECT_EQ(restored.Status(), GameStatus::PAUSE);
}

TEST_F(GamePlaySaveTest, SaveThenRestoreGivesBackEveryWordTileAndCounterPaused) {
  for (GameMode mode : {GameMode::NORMAL, GameMode::BUTTERFLY, GameMode::HIDDEN_LETTER}) {
    SCOPED_TRACE(EnumName(mode));
    auto original = PlayedLevel(mode);
    original->Save(rules.store);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "BaseGamePlayModel Save: "));
    const std::string text = rules.store.GetTextOr("ngp", "");
    // The keys are checked as literal text. Renaming one in both the writer and the reader would
    // still pass a round trip, yet leave saves already on a device unreadable.
    for (const char* key : {"\"solvedstartPosX\"", "\"solvedstartPosY\"", "\"boardTileData\"", "\"butterflyFound\""}) {
      EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    auto restored = LoadSavedGamePlay(rules.store, test::LiveRules());
    ASSERT_NE(restored, nullptr);
    ExpectSameLevel(*restored, *original);
    EXPECT_FALSE(restored->ClearBoostUsed()) << "the clear boost's flag is not saved";
    // As the flag is not stored, a restored level allows the clear boost once more.
    EXPECT_EQ(restored->UseClearBoost(), UseBoostErrorCode::SUCCESS);
  }
}

// GamePlayDataText has to give exactly what the JSON library's dump gives, so the library serves
// as the reference. A change to the fields or their order has to be made on both sides.
TEST_F(GamePlaySaveTest, TheSavedTextIsTheRecordsJsonDumpByteForByte) {
  const auto dump = [](const GamePlayDataModel& data) {
    Json json;
    to_json(json, data);
    return json.dump();
  };
  std::vector<GamePlayDataModel> records;
  for (GameMode mode : {GameMode::NORMAL, GameMode::BUTTERFLY, GameMode::HIDDEN_LETTER}) {
    records.push_back(PlayedLevel(mode)->ToGamePlayData());
  }
  // Texts the document escapes, or cannot write at all, take its own path.
  GamePlayDataModel odd = records.front();
  // Quotes and backslashes need escaping in JSON. The lines below add a tab, a two-byte UTF-8
  // letter and a quote as a tile's character.
  odd.words.front().word = "a\"b\\c";
  odd.foundWords = {"caf\xc3\xa9", "tab\there"};
  odd.boardTileData.front().character = '"';
  records.push_back(odd);
  // A record with nothing filled in covers the default values.
  records.push_back(GamePlayDataModel{});
  for (const auto& record : records) EXPECT_EQ(GamePlayDataText(record), dump(record));
}

TEST_F(GamePlaySaveTest, AButterflyLevelComesBackWithItsButterflyAndCounters) {
  auto original = test::MakeRowLevel(GameMode::BUTTERFLY, {"cat", "dog", "owl", "bee", "ant", "elk"});
  auto& butterfly = dynamic_cast<ButterflyGamePlayModel&>(*original);
  // One catch moves the butterfly to another word, so the save holds both a count of 1 and a
  // butterfly that is no longer where the level began.
  EXPECT_EQ(test::FindPlaced(*original, *butterfly.GetCurrentButterflyWord()), ConnectActionStatus::CORRECT_WORD);
  ASSERT_EQ(original->ButterflyWordFound(), 1);
  original->Save(rules.store);
  auto restored = RestoreGamePlayModel(rules.store.GetTextOr("ngp", ""), test::LiveRules());
  ASSERT_NE(restored, nullptr);
  ExpectSameLevel(*restored, *original);
  // The butterfly has to come back on the same word; choosing a new one at restore would usually
  // give a different one.
  EXPECT_EQ(dynamic_cast<ButterflyGamePlayModel&>(*restored).GetCurrentButterflyWord()->Word(),
            butterfly.GetCurrentButterflyWord()->Word());
}

// A small valid save: "cat" along row 0 of a 3 × 3 board.
Json ValidSave() {
  Json tiles = Json::array();
  const std::string rows[3] = {"cat", "zzz", "zzz"};
  // Columns are the outer loop because tiles are stored column by column: (x, y) is entry x * 3 +
  // y. The letter is still read as rows[y][x], since each string is a row.
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      tiles.push_back({{"character", std::string(1, rows[y][x])},
                       {"posX", x},
                       {"posY", y},
                       {"isFakeTile", y != 0},
                       {"displayType", 0}});
    }
  }
  return {{"gameMode", 0},
          {"boardSize", 3},
          {"words", {{{"wordType", 0}, {"word", "cat"}, {"startPosX", 0}, {"startPosY", 0}, {"direction", 2}}}},
          {"boardTileData", tiles},
          {"foundWords", Json::array()},
          {"butterflyFound", 0},
          {"butterflyBoxOpened", false}};
}

TEST_F(GamePlaySaveTest, ASaveThatIsNotAPlayableLevelIsRefusedWithAnError) {
  // Shows first that the unchanged save is accepted; otherwise every case below could be refused
  // for a reason unrelated to its change.
  ASSERT_NE(RestoreGamePlayModel(ValidSave().dump(), test::LiveRules()), nullptr);
  struct Case {
    const char* name;
    std::string text;
  };
  // Applies one change to a fresh copy, so the cases do not build on each other.
  auto changed = [](auto change) {
    Json save = ValidSave();
    change(save);
    return save.dump();
  };
  // Most cases break one rule. A board size of 4 needs 16 tiles and the save has 9; "cat" from
  // column 1 would need column 3, which a board of three does not have; "cot" differs from the
  // letters on its tiles.
  const std::vector<Case> cases = {
      {"not JSON", "{\"gameMode\": 0, "},
      {"not an object", "[1, 2]"},
      {"no board", changed([](Json& s) { s.erase("boardTileData"); })},
      {"board larger than its tiles", changed([](Json& s) { s["boardSize"] = 4; })},
      {"tiles out of order", changed([](Json& s) { std::swap(s["boardTileData"][0], s["boardTileData"][1]); })},
      {"huge board", changed([](Json& s) { s["boardSize"] = 100000; })},
      {"word outside the board", changed([](Json& s) { s["words"][0]["startPosX"] = 1; })},
      {"word in no direction", changed([](Json& s) { s["words"][0]["direction"] = 9; })},
      {"word that does not read", changed([](Json& s) { s["words"][0]["word"] = "cot"; })},
      {"no words", changed([](Json& s) { s["words"] = Json::array(); })},
      {"unknown mode", changed([](Json& s) { s["gameMode"] = 9; })},
      {"challenge under the level's key", changed([](Json& s) { s["gameMode"] = 5; })},
      {"unknown display type", changed([](Json& s) { s["boardTileData"][4]["displayType"] = 7; })},
      {"found word not listed", changed([](Json& s) { s["foundWords"] = {"dog"}; })},
      {"words of the wrong kind", changed([](Json& s) { s["words"] = "cat"; })},
      // A float far beyond an int: converting it would be undefined behaviour.
      {"tile row of 1.18e20", changed([](Json& s) { s["boardTileData"][1]["posY"] = 1.18e20; })},
      {"word start of -1e300", changed([](Json& s) { s["words"][0]["startPosX"] = -1e300; })},
      {"board size as text", changed([](Json& s) { s["boardSize"] = "3"; })},
      {"found flag as a number", changed([](Json& s) { s["words"][0]["isSolved"] = 1; })},
      {"nested a thousand deep", "{\"gameMode\":" + std::string(1000, '[') + std::string(1000, ']') + "}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the error logged for an earlier case would satisfy the check for this one.
    log.Clear();
    EXPECT_EQ(RestoreGamePlayModel(c.text, test::LiveRules()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be restored"));
  }
}

// The refused text is copied to "ngp.corrupt" and also stays under "ngp", and the player's other
// data keeps its value. An empty text or a missing key means there is no level, which gives null
// without an error.
TEST_F(GamePlaySaveTest, ACorruptSaveIsKeptAsideAndNothingElseIsTouched) {
  rules.store.SetText("ngp", "{broken");
  rules.store.SetText("pd", "{\"level\": 7}");
  EXPECT_EQ(LoadSavedGamePlay(rules.store, test::LiveRules()), nullptr);
  EXPECT_EQ(rules.store.GetTextOr("ngp.corrupt", ""), "{broken");
  EXPECT_EQ(rules.store.GetTextOr("ngp", ""), "{broken");
  EXPECT_EQ(rules.store.GetTextOr("pd", ""), "{\"level\": 7}");

  log.Clear();
  rules.store.SetText("ngp", "");
  EXPECT_EQ(LoadSavedGamePlay(rules.store, test::LiveRules()), nullptr);
  rules.store.Delete("ngp");
  EXPECT_EQ(LoadSavedGamePlay(rules.store, test::LiveRules()), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "no saved level is not an error";
}

// Deleting the save is not enough, because a later Save on the same model could bring the finished
// level back. A model that has ended therefore writes nothing, and the key stays absent.
TEST_F(GamePlaySaveTest, AFinishedLevelIsNotWrittenBackAfterItsEnd) {
  auto level = test::MakeRowLevel(GameMode::NORMAL, {"cat"});
  level->ResumeGame();
  EXPECT_EQ(test::FindPlaced(*level, *level->HasThisWord("cat")), ConnectActionStatus::CORRECT_WORD);
  EXPECT_EQ(level->CheckLevelStatus(), GameStatus::WIN);
  DeleteSavedLevelAfterEnd(rules.store, level->Mode());
  level->Save(rules.store);  // the account's save may still reach the model
  EXPECT_FALSE(rules.store.Has("ngp"));
}

TEST_F(GamePlaySaveTest, TimedLevelsSaveAnEmptyTextAndAChallengeLeavesTheNormalLevelAlone) {
  auto normal = test::MakeRowLevel(GameMode::NORMAL, {"cat", "dog"});
  normal->Save(rules.store);
  const std::string normalSave = rules.store.GetTextOr("ngp", "");
  ASSERT_FALSE(normalSave.empty());

  auto challenge = test::MakeRowLevel(GameMode::TIME_CHALLENGE, {"cat"});
  challenge->Save(rules.store);
  // GetText tells an empty text from a missing key, which GetTextOr with an empty default cannot.
  // Here the key exists and is empty.
  EXPECT_EQ(rules.store.GetText("tcgp"), std::optional<std::string>(""));
  EXPECT_EQ(rules.store.GetTextOr("ngp", ""), normalSave);
  // The mode decides which key is deleted: a challenge removes "tcgp" and leaves "ngp" alone.
  DeleteSavedLevelAfterEnd(rules.store, challenge->Mode());
  EXPECT_FALSE(rules.store.Has("tcgp"));
  EXPECT_EQ(rules.store.GetTextOr("ngp", ""), normalSave) << "the level the player left is still there";

  for (GameMode mode : {GameMode::TIME_PER_WORD, GameMode::TIME_PER_LEVEL}) {
    // Put back in each round, so that the empty text seen afterwards must come from this mode's
    // Save. These two modes share the normal level's key and overwrite it.
    rules.store.SetText("ngp", normalSave);
    test::MakeRowLevel(mode, {"cat", "dog"})->Save(rules.store);
    EXPECT_EQ(rules.store.GetText("ngp"), std::optional<std::string>("")) << EnumName(mode);
    EXPECT_EQ(LoadSavedGamePlay(rules.store, test::LiveRules()), nullptr);
  }

  // The loop left "ngp" empty, so a real save is put back before checking that ending a normal
  // level removes the key.
  rules.store.SetText("ngp", normalSave);
  DeleteSavedLevelAfterEnd(rules.store, GameMode::NORMAL);
  EXPECT_FALSE(rules.store.Has("ngp"));
}

}  // namespace
}  // namespace wg
