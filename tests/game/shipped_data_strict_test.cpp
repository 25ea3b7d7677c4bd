// Shipped data that would let a player down is refused at start-up: levels that cannot be won, members of
// the wrong type, chapter lengths that make no sense, chapter files that a gap would hide.
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/json.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"
#include "game/shipped_data_check.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Damages one shipped file at a time in a temporary copy and expects CheckShippedData to name that
// file with the right problem. LastChapterWith, ConfigWith and ManyWords build the damaged text,
// which a row then writes over the shipped file, or removes the file when it has no text. A second
// test takes the opposite side: a sound fixed board must bring no problem, and the check must
// leave the shared random engine where it was. Describe lists the reported problems when an
// expectation fails.
std::string Describe(const std::vector<DataProblem>& problems) {
  std::string text;
  for (const auto& p : problems) text += p.file + ": " + p.problem + "\n";
  return text;
}

// The last shipped chapter holding only level 181, with these members.
std::string LastChapterWith(const std::string& levelMembers) {
  // The members follow a comma and end at the closing brace, so they must be non-empty and carry
  // no trailing comma.
  return R"({"Chapter":10,"LevelModels":[{"Id":"WS_181","Title":"T",)" + levelMembers + "}]}";
}

// Starts from the shipped configuration and replaces the one member that the dotted path leads to,
// so the rest stays as shipped and the problem can be traced to that value.
std::string ConfigWith(const char* member, const Json& value) {
  Json config = *ParseJsonObject(*ReadTextFile(test::ShippedDataDir() / "gameConfig.json"));
  Json* target = &config;
  std::string path = member;
  // Each round steps into the part before the first dot and keeps the rest; the last part is left
  // for the assignment below. "NEW_PLAYER_INVENTORY_LIST.0.quantity" steps into the list, then its
  // element 0, and sets quantity there. A path without a dot skips the loop and sets a top-level
  // member.
  for (std::size_t dot; (dot = path.find('.')) != std::string::npos; path = path.substr(dot + 1)) {
    const std::string key = path.substr(0, dot);
    // A part made of digits alone is an array index, anything else an object key.
    target = key.find_first_not_of("0123456789") == std::string::npos ? &(*target)[std::stoul(key)] : &(*target)[key];
  }
  (*target)[path] = value;
  return config.dump();
}

// The words must differ, or the level would also break the rule against listing a word twice. The
// first letter runs through a-z and the last moves on after 26 words: 0 gives "aaa", 25 "zaa", 26
// "aab" and 29 "dab".
std::string ManyWords(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    list += std::string(i ? "," : "") + "\"" + std::string(1, static_cast<char>('a' + i % 26)) + "a" +
            std::string(1, static_cast<char>('a' + i / 26)) + "\"";
  }
  return list;
}

TEST(ShippedDataStrict, BrokenContentStopsStartUpNamingFileAndProblem) {
  LogCapture quiet;
  // The problem is a fragment of the expected message. In the first row the board has c, a and t
  // for "cat" and "dog", so d, g and o are lacking and are named in alphabetical order.
  const struct {
    std::string file;
    std::optional<std::string> text;
    std::string problem;
  } cases[] = {
      {"WordStackLevels/WS_Chapter_10.json",
       LastChapterWith(R"("WordList":["cat","dog"],"PrefixLayout":{"Rows":[{"Letters":["c","a","t"]}]})"),
       "WS_181: the fixed board lacks the letters \"dgo\" of its words"},
      {"WordStackLevels/WS_Chapter_10.json",
       LastChapterWith(R"("WordList":["cat"],"PrefixLayout":{"Rows":[{"Letters":["","",""]}]})"),
       "WS_181: the fixed board holds no letters"},
      {"WordStackLevels/WS_Chapter_10.json",
       LastChapterWith(R"("WordList":["cat"],"PrefixLayout":{"Rows":[{"Letters":["c","t","a"]}]})"),
       "WS_181: cannot be won"},
      {"WordStackLevels/WS_Chapter_10.json", LastChapterWith(R"("WordList":[")" + std::string(40, 'a') + "\"]"),
       "is longer than a board is tall"},
      {"WordStackLevels/WS_Chapter_10.json", LastChapterWith("\"WordList\":[" + ManyWords(30) + "]"),
       "WS_181: has 30 words, more than 12"},
      {"WordStackLevels/WS_Chapter_10.json", LastChapterWith(R"("WordList":["cat","dog","cat"])"),
       "WS_181: lists \"cat\" twice"},
      {"WordStackLevels/WS_Chapter_5.json", std::nullopt,
       "file is missing, so chapter 6 and those after it are never played"},
      {"gameConfig.json", ConfigWith("LEVEL_REWARD_CONSTANT", "ten"),
       "LEVEL_REWARD_CONSTANT is a string, not a 32-bit integer"},
      {"gameConfig.json", ConfigWith("LEVEL_REWARD_CONSTANT", 1e10), "not a 32-bit integer"},
      {"gameConfig.json", ConfigWith("RATE_US_ENABLE", 1), "RATE_US_ENABLE is the number 1, not true or false"},
      {"gameConfig.json", ConfigWith("NEW_PLAYER_INVENTORY_LIST.0.quantity", "5"),
       "NEW_PLAYER_INVENTORY_LIST[0].quantity is a string"},
      {"gameConfig.json", ConfigWith("TIME_CHALLENGE_CONFIG.timeSeconds", Json::array()),
       "TIME_CHALLENGE_CONFIG.timeSeconds is a array"},
      {"gameConfig.json", ConfigWith("BOOST_COST_GOLD.BOOST_HINT", "a lot"), "BOOST_COST_GOLD.BOOST_HINT is a string"},
      {"gameConfig.json", ConfigWith("CHAPTER_REWARD_LENGTH", Json::array({0, 0})),
       "CHAPTER_REWARD_LENGTH holds 0; a chapter needs a level"},
      {"gameConfig.json", ConfigWith("CHAPTER_REWARD_LENGTH", Json::array({4, -6})), "CHAPTER_REWARD_LENGTH holds -6"},
      {"gameConfig.json", ConfigWith("FIRST_CHAPTER_LEVEL_LENGTH", 0), "FIRST_CHAPTER_LEVEL_LENGTH is 0"},
  };
  for (const auto& c : cases) {
    // A new copy for each row keeps one row's damage out of the next.
    test::TempDir fresh;
    std::filesystem::copy(test::ShippedDataDir(), fresh.Path(), std::filesystem::copy_options::recursive);
    if (c.text) {
      fresh.Write(c.file, *c.text);
    } else {
      std::filesystem::remove(fresh / c.file);
    }
    const auto problems = CheckShippedData(Resources(fresh.Path()));
    bool named = false;
    for (const auto& p : problems) {
      // File and fragment must match in the same entry; further problems caused by the same damage
      // are allowed.
      named |= p.file.find(c.file) != std::string::npos && p.problem.find(c.problem) != std::string::npos;
    }
    EXPECT_TRUE(named) << c.file << " expected \"" << c.problem << "\", got:\n" << Describe(problems);
  }
}

TEST(ShippedDataStrict, AFixedBoardThatCanBeWonPassesAndTheCheckLeavesTheRandomSequenceAlone) {
  LogCapture quiet;
  test::TempDir fresh;
  std::filesystem::copy(test::ShippedDataDir(), fresh.Path(), std::filesystem::copy_options::recursive);
  // The h and i in the middle column part a from b, so "ab" does not lie side by side on the board
  // as given.
  fresh.Write("WordStackLevels/WS_Chapter_10.json",
              LastChapterWith(R"("WordList":["hi","ab"],"PrefixLayout":{"Rows":[{"Letters":["a","h","b"]},)"
                              R"({"Letters":["","i",""]}]})"));
  Random::SeedAll(99);
  const uint64_t expected = Random::Engine().NextU64();
  // Seeding again rewinds the engine, so the draw after the check must repeat the number kept
  // above; a draw left behind by the check would shift it.
  Random::SeedAll(99);
  const auto problems = CheckShippedData(Resources(fresh.Path()));
  EXPECT_TRUE(problems.empty()) << Describe(problems);
  // The check plays every chapter level; a seeded run must draw the same numbers after it as without it.
  EXPECT_EQ(Random::Engine().NextU64(), expected);
}

}  // namespace
}  // namespace wg
