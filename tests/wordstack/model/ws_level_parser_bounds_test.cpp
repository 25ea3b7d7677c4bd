// Hostile level-table lines and answers pages: refused with a short message, never a crash.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "wordstack/model/ws_level_parser.h"

namespace wg {
namespace {

// Passes damaged or oversized input to the level parsers and checks that they refuse it with a
// short log message, or clean it where a title merely holds control characters. Parsing happens in
// the constructor, whose last argument picks a table line (true) or an answers page (false), so a
// LogCapture must exist before the parser it watches. Page cases run through both parser classes,
// since each finds title and words in its own markup.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(WSLevelParserBounds, DeepOrHugeWordListsAreRefusedWithAShortMessage) {
  const std::string big(100000, 'x');
  // Each line comes with a fragment its error must hold. The second nests 60 + 1 = 61 arrays, few
  // enough to pass the depth check, so it fails on the type of the list's entry. The run of '{' is
  // broken JSON too, yet the depth must be what is reported.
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
    // Inputs of 100,000 characters and more would break this bound if a message quoted them whole.
    EXPECT_LT(logged.size(), 400u) << logged.substr(0, 300);
  }
}

TEST(WSLevelParserBounds, PageTitlesLoseTheirControlCharacters) {
  struct Case {
    std::string raw, title;
  };
  // A run of control characters becomes one space, and a leading one is dropped. In the third case
  // &#10; and the escape byte form one run only once entities are decoded, so cleaning must follow
  // decoding. The length 8 keeps the NUL, at which a plain literal would end.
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
      // Tabs separate the four fields, so they are the one control character a table line needs.
      if (ch != '\t') {
        EXPECT_GE(static_cast<unsigned char>(ch), 0x20);
      }
    }
  }
}

// What a page may not bring into a table: a word of anything but letters, a title that is not UTF-8.
TEST(WSLevelParserBounds, PagesWithWordsNotOfLettersOrTitlesNotUtf8GiveNoLevel) {
  struct Case {
    std::string words, title, why;
  };
  // Words are checked as they stand in the page, so &amp; is quoted undecoded. The 500 letters
  // fail on the digit after them, while the message quotes just the first 40.
  const Case cases[] = {
      {"../../x", "Sea", R"(word "../../x" is not letters only)"},
      {"<script>", "Sea", R"(word "<script>" is not letters only)"},
      {"a&amp;b", "Sea", R"(word "a&amp;b" is not letters only)"},
      {"sea bed", "Sea", R"(word "sea bed" is not letters only)"},
      {"caf\xC3\xA9", "Sea", "is not letters only"},
      {std::string(500, 'x') + "1", "Sea", "word \"" + std::string(40, 'x') + "…\" is not letters only"},
      {"cat", "Sea \xC3(", "the title is not valid UTF-8"},
      {"cat", "\xED\xA0\x80", "is not valid UTF-8"},      // a surrogate
      {"cat", "\xC0\xAF", "is not valid UTF-8"},          // an overlong "/"
      {"cat", "\xF4\x90\x80\x80", "is not valid UTF-8"},  // past U+10FFFF
      {"cat", "Tail \xE2\x82", "is not valid UTF-8"},     // cut short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    LogCapture log;
    WordStackLevelParser stack(
        3, "<h3>Hint: " + c.title + "</h3><a class=\"btn btn-outline words\">" + c.words + "</a>", false);
    EXPECT_FALSE(stack.LevelModel);
    EXPECT_EQ(stack.ParseLevelToJsonString(), "3\t\t\t");
    // In the word cases the unfit word follows a good one: one bad entry costs the whole level.
    WordCrushLevelParser crush(3,
                               "<b>Word Crush Level 3 Answers with hint: " + c.title +
                                   "</b><div class=\"soc_panel soc_panel_blue text-center\">Wave, " + c.words +
                                   "</div>",
                               false);
    EXPECT_FALSE(crush.LevelModel);
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    for (const auto& line : log.Lines()) EXPECT_NE(line.text.find(c.why), std::string::npos) << line.text;
  }
  // Letters of either case, and a title in any script.
  const std::string title = "Caf\xC3\xA9 \xE2\x98\x95 \xF0\x9F\x90\x9F";
  WordCrushLevelParser crush(3,
                             "<b>Word Crush Level 3 Answers with hint: " + title +
                                 "</b><div class=\"soc_panel soc_panel_blue text-center\">Wave, SAND, cod</div>",
                             false);
  ASSERT_TRUE(crush.LevelModel);
  EXPECT_EQ(crush.LevelModel->Title, title);
}

}  // namespace
}  // namespace wg
