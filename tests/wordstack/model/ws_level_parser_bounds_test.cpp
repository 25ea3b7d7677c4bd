// Hostile level-table lines and answers pages: refused with a short message, never a crash.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "wordstack/model/ws_level_parser.h"

namespace wg {
namespace {

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(WSLevelParserBounds, DeepOrHugeWordListsAreRefusedWithAShortMessage) {
  const std::string big(100000, 'x');
  const std::pair<std::string, std::string> cases[] = {
      {"1\t" + Nested(100000) + "\t\tT", "nested deeper than"},
      {"1\t[" + Nested(60) + "]\t\tT", "not a text but a array"},
      {"1\t[{\"a\":\"" + big + "\"}]\t\tT", "not a text but a object"},
      {"1\t[\"" + big + "\t\tT", "word_list is not a JSON array"},
      {"1\t[\"cat\"]\t" + std::string(100000, '{') + "\tT", "nested deeper than"},
  };
  for (const auto& [line, why] : cases) {
    LogCapture log;
    WordStackLevelParser parser(1, line, true);
    EXPECT_FALSE(parser.LevelModel) << line.substr(0, 60);
    ASSERT_EQ(log.Lines().size(), 1u) << line.substr(0, 60);
    const std::string logged = log.Lines()[0].text;
    EXPECT_NE(logged.find(why), std::string::npos) << logged.substr(0, 300);
    EXPECT_LT(logged.size(), 400u) << logged.substr(0, 300);
  }
}

TEST(WSLevelParserBounds, PageTitlesLoseTheirControlCharacters) {
  struct Case {
    std::string raw, title;
  };
  const Case cases[] = {
      {"Sea\r\nLife", "Sea Life"},
      {std::string("Sea\0Life", 8), "Sea Life"},
      {"\tSea&#10;\x1b[31m", "Sea [31m"},
      {"Plain title", "Plain title"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    WordStackLevelParser stack(3, "<h3>Hint: " + c.raw + "</h3><a class=\"btn btn-outline words\">Cat</a>", false);
    ASSERT_TRUE(stack.LevelModel);
    EXPECT_EQ(stack.LevelModel->Title, c.title);
    WordCrushLevelParser crush(3,
                               "<b>Word Crush Level 3 Answers with hint: " + c.raw +
                                   "</b><div class=\"soc_panel soc_panel_blue text-center\">a</div>",
                               false);
    ASSERT_TRUE(crush.LevelModel);
    EXPECT_EQ(crush.LevelModel->Title, c.title);
    // Neither the log line nor the table line carries a raw control character.
    for (const auto& line : log.Lines()) {
      for (const char ch : line.text) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << line.text;
    }
    for (const char ch : stack.ParseLevelToJsonString()) {
      if (ch != '\t') {
        EXPECT_GE(static_cast<unsigned char>(ch), 0x20);
      }
    }
  }
}

}  // namespace
}  // namespace wg
