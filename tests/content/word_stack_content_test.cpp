// The shipped word-stack content: the authoring table's rules, the chapter collections built from it,
// and that every level builds within the board limits and plays to a win whatever the random draws.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/dictionary_manager.h"
#include "core/game_types.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"
#include "tests/support/test_paths.h"
#include "wordstack/model/word_stack_game_manager.h"
#include "wordstack/model/ws_chapter_manager.h"
#include "wordstack/model/ws_letter_board_manager.h"
#include "wordstack/model/ws_level_parser.h"
#include "wordstack/tools/chapter_builder.h"
#include "wordstack/tools/level_table.h"

namespace wg {
namespace {

// Reads the authoring table into level models and holds everything else against them: the words
// against the dictionary, the chapters against each other, the shipped chapter files against a
// fresh build, and the levels served at run time against the table rows. The last part plays the
// served levels through the real game manager with many seeds. A position in the table is the
// level number less one, and the tests turn it into a chapter through ChapterOf. The player itself
// is tested on two boards it must reject.
constexpr int kLevelsPerChapter = WSChapterManager::WS_MAX_LEVEL_PER_CHAPTER;
// Each build uses its own seed, so this is also the number of different random runs a level must
// survive.
constexpr int kBuildsPerLevel = 50;

std::filesystem::path ShippedTable() { return test::ShippedDataDir() / "WordStackLevels" / "Levels.tsv"; }

// Every level of the shipped table, level 1 first.
std::vector<WSLevelModel> ReadShippedTable() {
  // On an unreadable file or line the failure is recorded and what was read so far is returned, so
  // a test goes on with a shorter table but cannot pass.
  std::vector<WSLevelModel> levels;
  const auto lines = ReadTableLines(ShippedTable());
  if (!lines) {
    ADD_FAILURE() << "cannot read " << ShippedTable();
    return levels;
  }
  for (std::size_t n = 1; n < lines->size(); ++n) {
    // Only an empty last line is accepted. An empty line in the middle goes to the parser like any
    // other.
    if (n + 1 == lines->size() && (*lines)[n].empty()) break;  // the final line end
    const WordStackLevelParser parser(static_cast<int>(n), (*lines)[n], true);
    if (!parser.LevelModel) {
      ADD_FAILURE() << "table line " << n << " cannot be read: " << (*lines)[n];
      continue;
    }
    levels.push_back(*parser.LevelModel);
  }
  return levels;
}

int ChapterOf(int level) { return WSChapterManager::GetChapterForWordStackLevel(level); }

// Gives the letters in an order that depends on neither words nor positions, so a board can be
// compared with its word list: cat and dog become acdgot.
std::string SortedLetters(const std::vector<std::string>& words) {
  std::string letters;
  for (const auto& word : words) letters += word;
  std::sort(letters.begin(), letters.end());
  return letters;
}

// Covers the endings s, es and ies by spelling alone, for example cats, boxes and berries.
bool IsPluralOf(const std::string& plural, const std::string& word) {
  if (plural == word + "s" || plural == word + "es") return true;
  // The length test comes first because back() on an empty string is undefined. For berry the stem
  // berr plus ies gives berries.
  return word.size() > 1 && word.back() == 'y' && plural == word.substr(0, word.size() - 1) + "ies";
}

// GoogleTest makes a new fixture for each test, so every test reads the table afresh and none sees
// changes made by another.
class WordStackContentTest : public ::testing::Test {
 protected:
  Resources resources{test::ShippedDataDir()};
  std::vector<WSLevelModel> table = ReadShippedTable();
};

TEST_F(WordStackContentTest, TableHasTheHeaderAndAtLeastTenFullChapters) {
  const auto header = ReadLevelTableLine(ShippedTable(), 0);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(*header, TSV_HEADER);
  EXPECT_GE(table.size(), 200u);
  EXPECT_EQ(table.size() % kLevelsPerChapter, 0u) << "the last chapter is not full";
}

TEST_F(WordStackContentTest, EveryWordIsAPlainDictionaryWordOnceInItsLevel) {
  LogCapture quiet;
  const DictionaryManager dictionary(resources);
  for (const auto& level : table) {
    SCOPED_TRACE(level.Id + " " + level.Title);
    EXPECT_FALSE(level.Title.empty());
    EXPECT_FALSE(level.WordList.empty());
    // insert() reports false in its second value when the word is already there, which is how a
    // repeat is found.
    std::set<std::string> seen;
    for (const auto& word : level.WordList) {
      EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << word;
      EXPECT_TRUE(dictionary.IsAWord(word)) << word << " is not in the word list of its length";
      EXPECT_TRUE(seen.insert(word).second) << word << " twice";
      // The inner loop visits the whole list for every word, so a pair such as cat and cats is
      // found whichever comes first. Comparing a word with itself does no harm, as no word is its
      // own plural.
      for (const auto& other : level.WordList) EXPECT_FALSE(IsPluralOf(other, word)) << other << " and " << word;
    }
  }
}

TEST_F(WordStackContentTest, ThemesAreDistinctWithinEachChapter) {
  std::map<int, std::set<std::string>> themes;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int chapter = ChapterOf(static_cast<int>(i) + 1);
    EXPECT_TRUE(themes[chapter].insert(table[i].Title).second)
        << "theme " << table[i].Title << " twice in chapter " << chapter;
  }
}

// Chapter 1 is three short words on a generated board; the chapters then grow to 7-9 words of up to 8 letters.
TEST_F(WordStackContentTest, DifficultyRisesFromChapterToChapter) {
  // Gathers the extremes of one chapter. The minimum starts high and the maxima at zero, so the
  // first level replaces them.
  struct Span {
    std::size_t minWords = 100, maxWords = 0, maxLength = 0, letters = 0;
  };
  std::map<int, Span> spans;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& level = table[i];
    auto& span = spans[ChapterOf(static_cast<int>(i) + 1)];
    span.minWords = std::min(span.minWords, level.WordList.size());
    span.maxWords = std::max(span.maxWords, level.WordList.size());
    for (const auto& word : level.WordList) {
      span.maxLength = std::max(span.maxLength, word.size());
      span.letters += word.size();
    }
    // The first kLevelsPerChapter rows are chapter 1, which has fixed limits of its own besides
    // the comparison below.
    if (i < static_cast<std::size_t>(kLevelsPerChapter)) {
      SCOPED_TRACE(level.Id);
      EXPECT_FALSE(level.HasPrefixLayout());
      EXPECT_EQ(level.WordList.size(), 3u);
      for (const auto& word : level.WordList) EXPECT_TRUE(word.size() >= 3 && word.size() <= 4) << word;
    }
  }
  // Has to stop the test here, since the loop takes the second chapter and the lines after it the
  // last one.
  ASSERT_GE(spans.size(), 10u);
  // The word counts and the longest word may stay level from one chapter to the next, but the
  // total of letters must grow. Totals compare fairly because all chapters have the same number of
  // levels.
  for (auto it = std::next(spans.begin()); it != spans.end(); ++it) {
    const auto& [chapter, span] = *it;
    const auto& before = std::prev(it)->second;
    EXPECT_GE(span.minWords, before.minWords) << "chapter " << chapter;
    EXPECT_GE(span.maxWords, before.maxWords) << "chapter " << chapter;
    EXPECT_GE(span.maxLength, before.maxLength) << "chapter " << chapter;
    EXPECT_GT(span.letters, before.letters) << "chapter " << chapter << " has no more letters to find";
  }
  // As the maxima never fall between chapters, limits on the last chapter bound all earlier ones
  // too: no level has more than 9 words and no word more than 8 letters.
  const auto& last = spans.rbegin()->second;
  EXPECT_GE(last.minWords, 7u);
  EXPECT_LE(last.maxWords, 9u);
  EXPECT_EQ(last.maxLength, 8u);
}

TEST_F(WordStackContentTest, ShippedChaptersAreWhatTheToolBuildsFromTheTable) {
  LogCapture quiet;
  // The build goes to a temporary directory, so the shipped files are only read and cannot be
  // overwritten by the test.
  const test::TempDir out;
  const auto built = BuildChapters(ShippedTable(), out.Path());
  // front() is evaluated only when the assertion fails, and then there is at least one problem to
  // show.
  ASSERT_TRUE(built.problems.empty()) << built.problems.front();
  EXPECT_EQ(built.levels, static_cast<int>(table.size()));
  ASSERT_EQ(built.written.size(), static_cast<std::size_t>(built.chapters));
  for (const auto& path : built.written) {
    const auto shipped = test::ShippedDataDir() / "WordStackLevels" / path.filename();
    const auto expected = ReadTextFile(path);
    ASSERT_TRUE(expected.has_value());
    // Compares two optionals. expected is known to hold a text, so a shipped file that cannot be
    // read counts as different.
    EXPECT_TRUE(ReadTextFile(shipped) == expected) << shipped << " differs from what the table builds";
  }
}

TEST_F(WordStackContentTest, ChapterManagerServesTheTableAndNothingAfterIt) {
  WSChapterManager chapters(resources);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const auto level = chapters.GetLevel(number);
    ASSERT_TRUE(level.has_value()) << "level " << number;
    EXPECT_EQ(*level, table[i]) << "level " << number;
  }
  // The table ends with a full chapter, so the next level would open a new one, and that whole
  // chapter must be absent as well.
  const int after = static_cast<int>(table.size()) + 1;
  EXPECT_FALSE(chapters.GetLevel(after).has_value());
  EXPECT_FALSE(chapters.LoadChapter(ChapterOf(after)).has_value());
}

// Plays one build to a win by always taking the first readable remaining word. Returns the number of
// automatic shuffles, or nullopt after reporting a failure.
std::optional<int> PlayToWin(const WSLevelModel& level, const IWordValidator& validator, uint64_t seed) {
  // Seeding comes before the game is made, because building the board already draws from the
  // engine. The same level and seed then repeat the same play, and the failure messages name both.
  Random::SeedAll(seed);
  // Made before the game, so errors logged while the board is built are counted by the check
  // below.
  LogCapture log;
  int shuffles = 0;
  WordStackGameManager game(
      level,
      [&shuffles](std::vector<WSPuzzleActionModel>& actions) {
        for (const auto& action : actions) shuffles += action.Type == WSPuzzleActionType::SHUFFLE ? 1 : 0;
      },
      std::nullopt, &validator, Random::Engine());
  // A reference, so each look at the board sees it as the last move left it.
  const auto& board = game.LetterBoardManager();
  const std::string where = level.Id + " seed " + std::to_string(seed);

  if (board.Width() < 1 || board.Width() > WSLetterBoardManager::MAX_BOARD_WIDTH || board.Height() < 1 ||
      board.Height() > WSLetterBoardManager::MAX_BOARD_HEIGHT) {
    ADD_FAILURE() << where << ": board of " << board.Width() << " x " << board.Height();
    return std::nullopt;
  }
  std::string letters;
  // Walks the letter grid by its own size, not the board's, so that a letter lying beyond the
  // board's edge is met and reported.
  for (int x = 0; x < board.LetterList().Width(); ++x) {
    for (int y = 0; y < board.LetterList().Height(); ++y) {
      if (const auto* letter = board.LetterList().Get(x, y)) {
        if (x >= board.Width() || y >= board.Height()) {
          ADD_FAILURE() << where << ": a letter outside the board at " << x << ", " << y;
          return std::nullopt;
        }
        letters += letter->Letter();
      }
    }
  }
  std::sort(letters.begin(), letters.end());
  // Sorted letters match only if every letter is present as often as the words need it. With cat
  // and dog, a board holding only cat gives act against acdgot.
  if (letters != SortedLetters(level.WordList) || log.Count(LogLevel::Error) > 0) {
    ADD_FAILURE() << where << ": not every word was placed\n" << board.PrintBoard();
    return std::nullopt;
  }

  // One move for each word: the level has to be won in exactly as many moves as it has words.
  for (std::size_t move = 0; move < level.WordList.size(); ++move) {
    const auto found = board.CheatSolveOneWord();
    if (!found) {
      ADD_FAILURE() << where << ": no word can be read after " << move << " words (a failed shuffle)\n"
                    << board.PrintBoard();
      return std::nullopt;
    }
    const auto status = game.ValidateWord(found->Word, found->Positions);
    if (status != ConnectActionStatus::CORRECT_WORD) {
      ADD_FAILURE() << where << ": " << found->Word << " was judged " << static_cast<int>(status);
      return std::nullopt;
    }
  }
  // Reaching WIN is not enough: an error containing the word failed that was logged on the way
  // also rejects the play.
  if (game.State() != WordStackGameManager::GameState::WIN || log.Contains(LogLevel::Error, "failed")) {
    ADD_FAILURE() << where << ": the level did not end in a clean win";
    return std::nullopt;
  }
  return shuffles;
}

// The player above must notice a bad level: a fixed board missing letters, or one wider than a board may be.
void PlayFixedBoard(const std::vector<std::string>& words, const std::string& layout) {
  LogCapture quiet;
  const Resources resources(test::ShippedDataDir());
  const DictionaryManager dictionary(resources);
  const WSLevelModel level(1, "Test", words, "WS_", layout);
  // On a bad board PlayToWin reports one failure and returns nothing, so this line adds none. That
  // matters because EXPECT_NONFATAL_FAILURE accepts exactly one.
  EXPECT_FALSE(PlayToWin(level, dictionary, 1).has_value());
}

TEST(WordStackContentPlayer, ReportsALevelThatCannotBeWonOrDoesNotFit) {
  EXPECT_NONFATAL_FAILURE(PlayFixedBoard({"cat", "dog"}, R"({"Rows":[{"Letters":["c","a","t"]}]})"),
                          "not every word was placed");
  // All 11 letters are present in a single row, so the size check, which runs before the letters
  // are compared, is the one that must speak.
  EXPECT_NONFATAL_FAILURE(
      PlayFixedBoard({"butterflies"}, R"({"Rows":[{"Letters":["b","u","t","t","e","r","f","l","i","e","s"]}]})"),
      "board of 11 x 1");
}

TEST_F(WordStackContentTest, EveryLevelBuildsAndPlaysToAWinWithAnySeed) {
  LogCapture quiet;
  const DictionaryManager dictionary(resources);
  WSChapterManager chapters(resources);
  // Holds shuffles first and plays second, both starting at zero when a chapter is first used.
  std::map<int, std::pair<long, long>> shufflesAndPlays;  // by chapter
  for (int number = 1; number <= static_cast<int>(table.size()); ++number) {
    const auto level = chapters.GetLevel(number);
    ASSERT_TRUE(level.has_value()) << "level " << number;
    for (int build = 0; build < kBuildsPerLevel; ++build) {
      // Seeds of different levels do not meet, since fewer than 1000 are used for each: level 3
      // takes 3000 to 3049.
      const auto shuffles = PlayToWin(*level, dictionary, static_cast<uint64_t>(number) * 1000 + build);
      // True only for a failed play. A win with 0 shuffles is an optional that holds a value and
      // is counted.
      if (!shuffles) break;  // one report per level is enough
      auto& [total, plays] = shufflesAndPlays[ChapterOf(number)];
      total += *shuffles;
      ++plays;
    }
  }
  for (const auto& [chapter, counts] : shufflesAndPlays) {
    // A chapter enters the map only after a won play, so the divisor is at least 1. The average is
    // reported, not judged.
    const double average = static_cast<double>(counts.first) / static_cast<double>(counts.second);
    std::printf("chapter %d: %.3f automatic shuffles per play (%ld plays)\n", chapter, average, counts.second);
    RecordProperty("chapter_" + std::to_string(chapter) + "_shuffles_per_play", std::to_string(average));
  }
}

}  // namespace
}  // namespace wg
