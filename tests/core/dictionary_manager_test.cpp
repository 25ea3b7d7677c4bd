// Word lists: exact word checks in both sets, line endings, distinct random draws from the puzzle words.
#include "core/dictionary_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Runs DictionaryManager against small word lists written to a temporary folder and checks what it
// accepts, stores and draws. Before each test the fixture writes two sets for the lengths 3 to 10,
// puzzle words under Dictionary and a wider set under Dictionary/accepted. A test that needs other
// lists rewrites or removes files before it builds Resources and the manager, so the manager meets
// the changed folder. Tests that draw seed the shared Random engine first, which makes their
// results repeatable.
class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Windows line ends and a blank line in the middle: the words read from this list must still
    // be just cat, dog and owl, with no carriage return and no empty entry.
    dir.Write("Dictionary/EN_3.txt", "cat\r\ndog\r\n\r\nowl\r\n");
    dir.Write("Dictionary/EN_4.txt", "bird\nfish\nfrog\nlion\nmole\n");
    dir.Write("Dictionary/EN_5.txt", "apple\nmango\n");
    // One word per length, made of k letters z. With a single entry for length 6, a draw of that
    // length has one possible answer, "zzzzzz".
    for (int k = 6; k <= 10; ++k) dir.Write("Dictionary/EN_" + std::to_string(k) + ".txt", std::string(k, 'z') + "\n");
    // The accepted words hold the puzzle words and more.
    dir.Write("Dictionary/accepted/EN_3.txt", "cat\ndog\nemu\nowl\n");
    dir.Write("Dictionary/accepted/EN_4.txt", "bird\nfish\nfrog\nlion\nmole\nnewt\n");
    dir.Write("Dictionary/accepted/EN_5.txt", "apple\nmango\n");
    // "fridge" stands in the accepted set and not among the puzzle words, so it tells the two sets
    // apart in the tests below.
    dir.Write("Dictionary/accepted/EN_6.txt", "fridge\nzzzzzz\n");
    for (int k = 7; k <= 10; ++k) {
      dir.Write("Dictionary/accepted/EN_" + std::to_string(k) + ".txt", std::string(k, 'z') + "\n");
    }
  }
  test::TempDir dir;
};

TEST_F(DictionaryTest, IsAWordIsExactAndLimitedToThreeToTenLetters) {
  const Resources resources(dir.Path());
  DictionaryManager dictionary(resources);
  EXPECT_TRUE(dictionary.IsAWord("cat"));
  EXPECT_TRUE(dictionary.IsAWord("owl"));
  EXPECT_TRUE(dictionary.IsAWord("zzzzzzzzzz"));
  // The entries fail for different reasons: case, emptiness, too few letters, a space inside, a
  // four-letter string in no list, eleven letters, and a carriage return left on a listed word.
  for (const char* no : {"CAT", "Cat", "", "ca", "ca t", "cats", "zzzzzzzzzzz", "apple\r"}) {
    EXPECT_FALSE(dictionary.IsAWord(no)) << no;
  }
}

TEST_F(DictionaryTest, IsAWordAcceptsEitherSetButDrawsOnlyPuzzleWords) {
  const Resources resources(dir.Path());
  DictionaryManager dictionary(resources);
  const struct {
    const char* text;
    bool word;
  } cases[] = {
      {"dog", true},           // puzzle word
      {"fridge", true},        // accepted only
      {"newt", true},          // accepted only
      {"emu", true},           // accepted only
      {"FRIDGE", false},       // upper case
      {"Fridge", false},       // capitalised
      {"fr", false},           // two letters
      {"fridgefridg", false},  // eleven letters
      {"bastard", false},      // in neither set
  };
  for (const auto& c : cases) EXPECT_EQ(dictionary.IsAWord(c.text), c.word) << c.text;
  Random::SeedAll(3);
  // Repeated rounds give a stray accepted word many chances to show. Drawing from the accepted
  // list of length 6 would give "fridge" about half the time, and three draws out of four words of
  // length 3 would include "emu" in about three rounds of four.
  for (int i = 0; i < 20; ++i) {
    for (const auto& word : dictionary.GetRandomWordsByLength(6, 1, Random::Engine())) EXPECT_EQ(word, "zzzzzz");
    for (const auto& word : dictionary.GetRandomWordsByLength(3, 3, Random::Engine())) EXPECT_NE(word, "emu");
  }
}

TEST_F(DictionaryTest, AMissingAcceptedListStillAcceptsThePuzzleWords) {
  std::filesystem::remove(dir / "Dictionary/accepted/EN_4.txt");
  const Resources resources(dir.Path());
  LogCapture log;
  DictionaryManager dictionary(resources);
  // A missing list is reported by its resource name, without the .txt ending.
  EXPECT_EQ(dictionary.MissingLists(), std::vector<std::string>{"Dictionary/accepted/EN_4"});
  // "frog" is still in the puzzle list of length 4, while "newt" stood only in the removed file
  // and is lost with it. "fridge" shows that the other lengths keep their accepted words.
  EXPECT_TRUE(dictionary.IsAWord("frog"));
  EXPECT_FALSE(dictionary.IsAWord("newt"));
  EXPECT_TRUE(dictionary.IsAWord("fridge"));
}

TEST_F(DictionaryTest, CarriageReturnLineFeedsGiveTheSameWordsAsLineFeeds) {
  // The first text has no line end after its last word and the second has one, so equality also
  // shows that a final line end adds no empty word.
  EXPECT_EQ(DictionaryManager::SplitLines("cat\r\ndog\r\nowl"), DictionaryManager::SplitLines("cat\ndog\nowl\n"));
  EXPECT_EQ(DictionaryManager::SplitLines("\r\r\n\n"), std::vector<std::string>{});
  const Resources resources(dir.Path());
  DictionaryManager dictionary(resources);
  EXPECT_EQ(dictionary.WordsByLength().at(3), (std::vector<std::string>{"cat", "dog", "owl"}));
  // One entry for each length from 3 to 10, so 10 - 3 + 1 = 8.
  EXPECT_EQ(dictionary.WordsByLength().size(), 8u);
}

TEST_F(DictionaryTest, ListsOutOfOrderWithRepeatsAnswerAsSortedOnesAndKeepTheirOrder) {
  // Neither list is sorted, "cat" and "emu" repeat, and "owls" and "ox" have the wrong length for
  // a list of three-letter words. A lookup that relied on the file order, such as a binary search
  // without a sort first, would miss words here.
  dir.Write("Dictionary/EN_3.txt", "owl\ncat\nowls\ndog\ncat\n");
  dir.Write("Dictionary/accepted/EN_3.txt", "yak\nemu\nant\nemu\nox\n");
  const Resources resources(dir.Path());
  DictionaryManager dictionary(resources);
  for (const char* yes : {"owl", "cat", "dog", "yak", "emu", "ant"}) EXPECT_TRUE(dictionary.IsAWord(yes)) << yes;
  // "owls" is in the three-letter file but not in the four-letter one, so standing in a file of
  // another length does not make it a word.
  for (const char* no : {"owls", "ox", "cow", "zzz"}) EXPECT_FALSE(dictionary.IsAWord(no)) << no;
  // The boards draw by position in the file: its order stays.
  EXPECT_EQ(dictionary.WordsByLength().at(3), (std::vector<std::string>{"owl", "cat", "owls", "dog", "cat"}));
}

TEST_F(DictionaryTest, RandomWordsAreDistinctAndAWholeListComesBackOnce) {
  Random::SeedAll(11);
  const Resources resources(dir.Path());
  DictionaryManager dictionary(resources);
  // A count of zero or below gives an empty result, not an error.
  EXPECT_TRUE(dictionary.GetRandomWordsByLength(5, 0, Random::Engine()).empty());
  EXPECT_TRUE(dictionary.GetRandomWordsByLength(5, -3, Random::Engine()).empty());
  std::set<std::string> firstWords;
  for (int i = 0; i < 50; ++i) {
    auto all = dictionary.GetRandomWordsByLength(4, 5, Random::Engine());
    // Taken before the sort below; afterwards the first entry would be "bird" in each round and
    // the check on random order would fail.
    firstWords.insert(all[0]);
    std::sort(all.begin(), all.end());
    // Five draws from a list of five must give each word once. Sorting removes the random order,
    // so a repeated or lost word shows as a difference.
    ASSERT_EQ(all, (std::vector<std::string>{"bird", "fish", "frog", "lion", "mole"}));
  }
  EXPECT_GT(firstWords.size(), 3u);  // random order, the first entry included
  LogCapture log;
  // Three words asked of a list of two: the result is cut to the two there are, and a warning is
  // logged.
  auto tooMany = dictionary.GetRandomWordsByLength(5, 3, Random::Engine());
  std::sort(tooMany.begin(), tooMany.end());
  EXPECT_EQ(tooMany, (std::vector<std::string>{"apple", "mango"}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "GetRandomWordsByLength"));
}

TEST_F(DictionaryTest, AMissingListLeavesThatLengthEmpty) {
  std::filesystem::remove(dir / "Dictionary/EN_7.txt");
  const Resources resources(dir.Path());
  // Capturing starts before the manager exists, so that messages logged while it loads its lists
  // are seen.
  LogCapture log;
  DictionaryManager dictionary(resources);
  // The length keeps its entry, with an empty list in it, so looking up 7 still works.
  EXPECT_TRUE(dictionary.WordsByLength().at(7).empty());
  EXPECT_EQ(dictionary.MissingLists(), std::vector<std::string>{"Dictionary/EN_7"});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find file!"));
  EXPECT_TRUE(dictionary.GetRandomWordsByLength(7, 1, Random::Engine()).empty());
}

}  // namespace
}  // namespace wg
