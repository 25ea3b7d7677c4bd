// The rules of one word-stack level: judging selections, the win, saving and restoring.
#include "wordstack/model/word_stack_game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/dictionary_manager.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_key_value_store.h"
#include "engine/platform/random.h"
#include "tests/support/test_paths.h"
#include "tests/wordstack/model/ws_test_boards.h"

namespace wg {
namespace {

using test::Board;
using Type = WSPuzzleActionType;

// One game judges the whole table, so each verdict depends on the words accepted before it.
TEST(WordStackGameManager, JudgesListedBonusAndWrongWords) {
  const test::WordSetValidator dictionary{"cat", "dog", "act", "at", "god"};
  test::ActionRecorder recorder;
  // The one-letter "d" is listed but never selected, so it must still be among the remaining words
  // at the end.
  WordStackGameManager game(test::LevelWithBoard({"cat", "dog", "d"}, Board({"catdog"})), recorder.Callback(),
                            std::nullopt, &dictionary, Random::Engine());
  struct Case {
    std::string word;
    std::vector<Vector2Int> cells;
    ConnectActionStatus expected;
  };
  // The order of the rows matters: the second "cat" and the second "act" are repeats only because
  // the rows above them were accepted. Cells are given only for the first "cat"; the other
  // verdicts come out the same way with an empty selection. "tac" shows that a listed word read
  // backwards earns nothing unless the dictionary has it, as it has "god".
  const std::vector<Case> cases = {
      {"cat", {{0, 0}, {1, 0}, {2, 0}}, ConnectActionStatus::CORRECT_WORD},
      {"cat", {}, ConnectActionStatus::ALREADY_FOUND_WORD},
      {"at", {}, ConnectActionStatus::WRONG_WORD},  // a two-letter dictionary word
      {"tac", {}, ConnectActionStatus::WRONG_WORD},
      {"act", {}, ConnectActionStatus::CORRECT_BONUS_WORD},
      {"act", {}, ConnectActionStatus::ALREADY_FOUND_BONUS_WORD},
      {"god", {}, ConnectActionStatus::CORRECT_BONUS_WORD},  // a listed word read backwards that is a word too
      {"o", {}, ConnectActionStatus::WRONG_WORD},
      {"DOG", {}, ConnectActionStatus::WRONG_WORD},  // exact comparison
  };
  for (const auto& c : cases) EXPECT_EQ(game.ValidateWord(c.word, c.cells), c.expected) << c.word;
  EXPECT_EQ(game.FoundWords(), (std::vector<std::string>{"cat"}));
  EXPECT_EQ(game.BonusWords(), (std::vector<std::string>{"act", "god"}));
  // "god" counted as a bonus, so "dog" is still to be found, and the remaining words keep the
  // level's order.
  EXPECT_EQ(game.GetRemainWords(), (std::vector<std::string>{"dog", "d"}));
  // Without a validator no extra word counts.
  WordStackGameManager plain(test::LevelWithBoard({"cat"}, Board({"cat"})), nullptr, std::nullopt, nullptr,
                             Random::Engine());
  EXPECT_EQ(plain.ValidateWord("act", {}), ConnectActionStatus::WRONG_WORD);
}

// The shipped lists: a word found only among the accepted words (never on a word-search board) still pays.
TEST(WordStackGameManager, AnAcceptedWordThatIsNoPuzzleWordCountsAsABonusWord) {
  LogCapture quiet;
  const Resources resources(test::ShippedDataDir());
  const DictionaryManager dictionary(resources);
  const auto& puzzleFour = dictionary.WordsByLength().at(4);
  // Both conditions must hold of the shipped lists, or the test would no longer tell an accepted
  // word from a puzzle word.
  ASSERT_EQ(std::count(puzzleFour.begin(), puzzleFour.end(), "swum"), 0);
  ASSERT_TRUE(dictionary.IsAWord("swum"));
  test::ActionRecorder recorder;
  WordStackGameManager game(test::LevelWithBoard({"sum", "mow"}, Board({"swummow"})), recorder.Callback(), std::nullopt,
                            &dictionary, Random::Engine());
  EXPECT_EQ(game.ValidateWord("swum", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}), ConnectActionStatus::CORRECT_BONUS_WORD);
  // No straight run in "swummow" spells "mows", so this verdict rests on the word lists and not on
  // the board.
  EXPECT_EQ(game.ValidateWord("mows", {}), ConnectActionStatus::CORRECT_BONUS_WORD);
  EXPECT_EQ(game.ValidateWord("sucks", {}), ConnectActionStatus::WRONG_WORD);  // blocked in both sets
  EXPECT_EQ(game.BonusWords(), (std::vector<std::string>{"swum", "mows"}));
}

// The first string is the top row and y counts upwards: "h" is at (1, 0) with "i" above it at (1,
// 1). Taking "hi" empties the middle column, and the second selection names (1, 0) for the "b"
// that began at (2, 0), so the gap has to close between the two words.
TEST(WordStackGameManager, TheLastWordDestroysAndWinsWithoutADrop) {
  test::ActionRecorder recorder;
  WordStackGameManager game(test::LevelWithBoard({"hi", "ab"}, Board({".i.", "ahb"})), recorder.Callback(),
                            std::nullopt, nullptr, Random::Engine());
  ASSERT_EQ(game.ValidateWord("hi", {{1, 0}, {1, 1}}), ConnectActionStatus::CORRECT_WORD);
  // After a word that leaves others to find, the drop is reported in the same batch as the
  // destruction, in that order.
  EXPECT_EQ(recorder.LastTypes(), (std::vector<Type>{Type::DESTROY_LETTER, Type::LETTER_DROP_DOWN}));
  EXPECT_EQ(game.State(), WordStackGameManager::GameState::IN_PROGRESS);
  ASSERT_EQ(game.ValidateWord("ab", {{0, 0}, {1, 0}}), ConnectActionStatus::CORRECT_WORD);
  // WIN takes the place of the drop, so a listener must not wait for LETTER_DROP_DOWN after the
  // last word.
  EXPECT_EQ(recorder.LastTypes(), (std::vector<Type>{Type::DESTROY_LETTER, Type::WIN}));
  EXPECT_EQ(game.State(), WordStackGameManager::GameState::WIN);
}

TEST(WordStackGameManager, ShuffleOnDemandReportsOnlyTheShuffle) {
  // A fixed seed gives the same shuffle on every run.
  Random::SeedAll(3);
  test::ActionRecorder recorder;
  WordStackGameManager game(test::LevelWithBoard({"cat"}, Board({"cat"})), recorder.Callback(), std::nullopt, nullptr,
                            Random::Engine());
  EXPECT_EQ(game.UseShuffleBoost(), UseBoostErrorCode::SUCCESS);
  EXPECT_EQ(recorder.LastTypes(), (std::vector<Type>{Type::SHUFFLE}));
  // A board that cannot hold the words refuses.
  WordStackGameManager tight(test::LevelWithBoard({"cats"}, Board({"cat"})), recorder.Callback(), std::nullopt, nullptr,
                             Random::Engine());
  LogCapture log;
  // "cats" needs four letters and the board has three, so no arrangement can work.
  EXPECT_EQ(tight.UseShuffleBoost(), UseBoostErrorCode::CANT_SHUFFLE);
  // Both games report to the same recorder, so a count still at one proves that the refused
  // shuffle sent nothing.
  EXPECT_EQ(recorder.reports.size(), 1u);
}

// The first game is brought into a state with solved words, a bonus word, a hint and a cleared
// board, so that the saved record has something in every part that is compared after restoring.
TEST(WordStackGameManager, ARestoredRecordWithThreeSolvedWordsResumesTheSavedBoard) {
  Random::SeedAll(11);
  const std::vector<std::string> words = {"sun", "moon", "star", "comet", "sky"};
  const test::WordSetValidator dictionary{"nus"};
  WordStackGameManager first(test::GeneratedLevel(words), nullptr, std::nullopt, &dictionary, Random::Engine());
  for (int i = 0; i < 3; ++i) first.CheatSolveOneWord();
  ASSERT_EQ(first.FoundWords().size(), 3u);
  (void)first.ValidateWord("nus", {});
  // The hint comes before the save because the check on the restored mark below reads the first
  // hinted word.
  ASSERT_EQ(first.UseHintBoost(), UseBoostErrorCode::SUCCESS);
  ASSERT_EQ(first.UseClearBoost(), UseBoostErrorCode::SUCCESS);
  const std::string saved = first.Save();

  const auto record = ReadLevelProgress(saved);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Id, "WS_002");
  EXPECT_EQ(record->WordList, words);
  EXPECT_EQ(record->SolvedWords, first.FoundWords());
  EXPECT_EQ(record->BonusWords, (std::vector<std::string>{"nus"}));
  // The level is built anew from the same words; the progress comes from the record alone.
  WordStackGameManager resumed(test::GeneratedLevel(words), nullptr, record, &dictionary, Random::Engine());
  EXPECT_EQ(resumed.FoundWords(), first.FoundWords());
  EXPECT_EQ(resumed.BonusWords(), first.BonusWords());
  EXPECT_EQ(resumed.GetRemainWords(), first.GetRemainWords());
  EXPECT_EQ(resumed.GetRemainWords().size(), 2u);
  // The board must match the first game's at the moment of saving, not the one its level started
  // with.
  EXPECT_EQ(resumed.SaveCurrentLayout(), first.SaveCurrentLayout());
  const auto& mark = resumed.LetterBoardManager().GetHintedWordData().front();
  // The hint has to come back in two places that agree: the list of hinted words and the letter at
  // that position.
  EXPECT_TRUE(resumed.LetterBoardManager().LetterList().Get(mark.PosX, mark.PosY)->Hinted());
  // Saving again must give the identical text, which also catches a field lost in restoring that
  // no check above names.
  EXPECT_EQ(resumed.Save(), saved);
  EXPECT_EQ(resumed.ValidateWord(first.FoundWords()[0], {}), ConnectActionStatus::ALREADY_FOUND_WORD);
}

// The record holds three solved entries for a level of two words. Counted as they stand they would
// reach the win, but the repeated "cat" and the unlisted "zebra" are dropped, leaving one found
// word and "dog" to find.
TEST(WordStackGameManager, StrayWordsInARecordDoNotCountTowardTheWin) {
  WSLevelProgressDataModel record;
  record.Id = "WS_001";
  // The record's board differs from the level's own "x".
  record.Layout = Board({"cat"});
  record.SolvedWords = {"cat", "cat", "zebra"};
  WordStackGameManager game(test::LevelWithBoard({"cat", "dog"}, Board({"x"})), nullptr, record, nullptr,
                            Random::Engine());
  EXPECT_EQ(game.FoundWords(), (std::vector<std::string>{"cat"}));
  EXPECT_EQ(game.GetRemainWords(), (std::vector<std::string>{"dog"}));
}

TEST(ReadLevelProgress, BrokenRecordsAreIgnoredWithALoggedError) {
  // In turn: empty text, text that does not parse, valid JSON that is not an object, a missing
  // board, and rows of unequal length.
  const std::vector<std::string> texts = {
      "",
      "{not json",
      "[1,2]",
      "\"text\"",
      R"({"Id":"WS_001"})",  // no board
      R"({"Id":"WS_001","Layout":{"Rows":[{"Letters":["a","b"]},{"Letters":["c"]}]}})",
  };
  for (const auto& text : texts) {
    // A fresh capture for each text keeps the count to that text's own errors: exactly one, even
    // for the empty text.
    LogCapture log;
    EXPECT_FALSE(ReadLevelProgress(text)) << text;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
  }
  // A member of the wrong type makes the record unusable, and the error names it.
  const std::vector<std::pair<std::string, std::string>> odd = {
      {R"({"Id":"WS_001","Layout":{"Rows":[{"Letters":["a",null,3]}]}})", "Layout.Rows[0].Letters[1]"},
      {R"({"Id":"WS_001","Layout":{"Rows":[{"Letters":["a"]}]},"SolvedWords":5})", "SolvedWords"},
      {R"({"Id":7,"Layout":{"Rows":[{"Letters":["a"]}]}})", "Id"},
      {R"({"Id":"WS_001","Layout":{"Rows":[{"Letters":["a"]}]},"HintedWords":[{"Word":"a","PosX":1e300}]})",
       "HintedWords[0].PosX"},
  };
  // The name is matched with its quotes, so a short one such as Id cannot match inside a longer
  // word. In the first record both null and 3 are wrong, and the error must name the null at index
  // 1.
  for (const auto& [text, member] : odd) {
    LogCapture log;
    EXPECT_FALSE(ReadLevelProgress(text)) << text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + member + "\"")) << text;
  }
}

TEST(LoadLevelProgress, ABadSavedLevelIsKeptAsideAndAGoodOneIsRead) {
  MemoryKeyValueStore store;
  // A store without the key and a store with empty text both mean no saved level, and neither
  // leaves a copy under "wsgp.corrupt".
  EXPECT_FALSE(LoadLevelProgress(store));
  store.SetText("wsgp", "");
  EXPECT_FALSE(LoadLevelProgress(store));
  EXPECT_FALSE(store.Has("wsgp.corrupt"));

  // This parses as JSON and has a board; only SolvedWords is wrong, a text where a list belongs.
  const std::string bad = R"({"Id":"WS_001","Layout":{"Rows":[{"Letters":["a"]}]},"SolvedWords":"cow"})";
  store.SetText("wsgp", bad);
  LogCapture log;
  EXPECT_FALSE(LoadLevelProgress(store));
  // The copy is the saved text unchanged, so nothing of the player's record is lost when it cannot
  // be read.
  EXPECT_EQ(store.GetTextOr("wsgp.corrupt", ""), bad);
  // The log must give both the store key and the member that failed.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"wsgp\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"SolvedWords\""));

  // A good record under the same key is read normally, although the copy of the bad one is still
  // in the store.
  store.SetText("wsgp", R"({"Id":"WS_002","Layout":{"Rows":[{"Letters":["a","b"]}]},"SolvedWords":["ab"]})");
  const auto good = LoadLevelProgress(store);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->Id, "WS_002");
  EXPECT_EQ(good->SolvedWords, std::vector<std::string>{"ab"});
}

}  // namespace
}  // namespace wg
