// Harness numbers are checked as sent: a cell outside the board is refused, never wrapped into another.
#include <gtest/gtest.h>

#include "tests/harness/harness_process.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Seed and clock are fixed so that runs do not depend on chance or on today's date.
std::vector<std::string> Arguments(const std::filesystem::path& store) {
  return {"harness", "--data", test::ShippedDataDir().string(), "--store", store.string(), "--seed",
          "7",       "--utc",  "2026-12-23T10:00:00Z"};
}

// Takes the command as raw text, so that a number reaches the harness digit for digit. The reason
// is matched as a part of the error, and a missing error counts as empty and fails the check.
void ExpectRefused(test::HarnessProcess& harness, const std::string& line, const std::string& why) {
  const auto reply = ParseJson(harness.SendLine(line));
  ASSERT_TRUE(reply) << line;
  EXPECT_FALSE((*reply)["ok"].get<bool>()) << line << " -> " << reply->dump();
  EXPECT_NE((*reply).value("error", "").find(why), std::string::npos) << line << " -> " << reply->dump();
}

TEST(HarnessNumbers, WordSearchCoordinatesOutsideTheBoardAreRefused) {
  test::TempDir dir;
  test::HarnessProcess harness(Arguments(dir / "save.db"));
  const Json level = harness.Send({{"cmd", "ws.start"}});
  ASSERT_TRUE(level["ok"].get<bool>()) << level.dump();
  const Json& word = level["words"][0];
  const int64_t x = word["x"].get<int64_t>(), y = word["y"].get<int64_t>();
  // Direction and length are those of a real word, so only the coordinates can be the cause of a
  // refusal.
  const std::string rest = R"(,"direction":")" + word["direction"].get<std::string>() + R"(","length":)" +
                           std::to_string(word["word"].get<std::string>().size()) + "}";
  auto select = [&](const std::string& sx, const std::string& sy) {
    return R"({"cmd":"ws.select","x":)" + sx + ",\"y\":" + sy + rest;
  };
  // Narrowed to int, x + 2^32 was the word's own x and found it.
  ExpectRefused(harness, select(std::to_string(x + 4294967296LL), std::to_string(y)), "is not on the board");
  ExpectRefused(harness, select(std::to_string(x), std::to_string(y - 4294967296LL)), "is not on the board");
  // 2^63 and 2^64 - 1 do not fit a signed 64-bit integer and are refused as numbers; values that
  // fit get as far as the board check.
  ExpectRefused(harness, select("9223372036854775808", std::to_string(y)), "out of range");
  ExpectRefused(harness, select("18446744073709551615", std::to_string(y)), "out of range");
  ExpectRefused(harness, select("-2147483648", std::to_string(y)), "is not on the board");
  const Json state = harness.Send({{"cmd", "ws.state"}});
  EXPECT_FALSE(state["words"][0]["found"].get<bool>());
  // The same word at its real place is still there to be found.
  const auto found = ParseJson(harness.SendLine(select(std::to_string(x), std::to_string(y))));
  ASSERT_TRUE(found);
  EXPECT_EQ((*found)["result"], "CORRECT_WORD") << found->dump();
  EXPECT_EQ(harness.Finish(), 0);
}

TEST(HarnessNumbers, WordStackCellsOutsideTheBoardAreRefused) {
  test::TempDir dir;
  test::HarnessProcess harness(Arguments(dir / "save.db"));
  const Json level = harness.Send({{"cmd", "stack.start"}});
  ASSERT_TRUE(level["ok"].get<bool>()) << level.dump();
  // The paired extremes are too far apart for their difference to fit the integer type, and 2^32
  // narrowed to 32 bits would become the valid 0. In the last list a good first cell does not save
  // the selection from a bad second one.
  for (const char* cells :
       {"[[-2147483648,0],[2147483647,0]]", "[[2147483647,0],[-2147483648,0]]", "[[4294967296,0]]", "[[0,4294967296]]",
        "[[18446744073709551615,0]]", "[[-9223372036854775808,0],[9223372036854775807,0]]", "[[0,0],[-1,0]]"}) {
    ExpectRefused(harness, std::string(R"({"cmd":"stack.select","cells":)") + cells + "}", "is not on the board");
  }
  const Json state = harness.Send({{"cmd", "stack.state"}});
  // Comparing the whole grid shows that no refused selection took a letter off the board.
  EXPECT_EQ(state["grid"], level["grid"]);
  EXPECT_TRUE(state["found"].empty());
  EXPECT_EQ(harness.Finish(), 0);
}

}  // namespace
}  // namespace wg
