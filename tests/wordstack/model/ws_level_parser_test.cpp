// Level records, level-table lines and answers pages.
#include "wordstack/model/ws_level_parser.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"

namespace wg {
namespace {

// Checks how level records are built from table lines and answers pages, and how they are written
// back. The constructor parses at once and leaves LevelModel empty when there is no level;
// ParseLevelToJsonString then turns the model's present state, later edits included, into one
// tab-separated line. The number given to the constructor decides the id and the first written
// field, while the parser class decides the id's prefix and the page markup it looks for.
TEST(WSLevelModel, IdsArePaddedToThreeDigitsWithTheSourcePrefix) {
  EXPECT_EQ(WordStackLevelParser(7, "7\t[\"cat\"]\t\tPets", true).LevelModel->Id, "WS_007");
  // Three digits are a minimum width: 1234 keeps all four.
  EXPECT_EQ(WordStackLevelParser(1234, "1234\t[\"cat\"]\t\tPets", true).LevelModel->Id, "WS_1234");
  EXPECT_EQ(WordCrushLevelParser(7, "7\t[\"cat\"]\t\tPets", true).LevelModel->Id, "WC_007");
}

TEST(WSLevelModel, PlainConstructorHoldsTheTwelveDefaultWords) {
  const WSLevelModel level;
  EXPECT_TRUE(level.Id.empty());
  EXPECT_FALSE(level.PrefixLayout.has_value());
  // Stops the test on a wrong size, because front() and back() on an empty list are undefined.
  ASSERT_EQ(level.WordList.size(), 12u);
  EXPECT_EQ(level.WordList.front(), "MONKEY");
  EXPECT_EQ(level.WordList.back(), "TODDLER");
}

TEST(WSLevelParser, TableLineWithoutLayoutIsGeneratedAndWritesBackTheSameFields) {
  const std::string line = "3\t[\"cat\",\"dog\"]\t\tPets";
  WordStackLevelParser parser(3, line, true);
  ASSERT_TRUE(parser.LevelModel);
  EXPECT_EQ(parser.LevelModel->Title, "Pets");
  EXPECT_EQ(parser.LevelModel->WordList, (std::vector<std::string>{"cat", "dog"}));
  EXPECT_FALSE(parser.LevelModel->HasPrefixLayout());
  // The comparison is exact, so the JSON must be written without spaces and the absent layout as
  // an empty field, not as null or {}.
  EXPECT_EQ(parser.ParseLevelToJsonString(), line);
}

TEST(WSLevelParser, LayoutEntriesAreCellsAndTheLevelIdColumnIsRewrittenFromTheId) {
  // The level_id column (99) is never read: the line's place gives the number.
  const std::string line =
      "99\t[\"hi\"]\t{\"Rows\":[{\"Letters\":[\"Hx\",\"\"]},{\"Letters\":[\"I\",\"\"]}]}\tGreeting";
  // The 4 given here wins over the 99 in the line and is what gets written back.
  WordStackLevelParser parser(4, line, true);
  ASSERT_TRUE(parser.LevelModel && parser.LevelModel->HasPrefixLayout());
  const auto& rows = parser.LevelModel->PrefixLayout->Rows;
  ASSERT_EQ(rows.size(), 2u);
  // One entry is one cell however long its text is: "Hx" is not split, and "" stays as an empty
  // cell so that the row keeps its width.
  EXPECT_EQ(rows[0].Letters, (std::vector<std::string>{"Hx", ""}));
  EXPECT_EQ(parser.ParseLevelToJsonString(),
            "4\t[\"hi\"]\t{\"Rows\":[{\"Letters\":[\"Hx\",\"\"]},{\"Letters\":[\"I\",\"\"]}]}\tGreeting");
}

TEST(WSLevelParser, NoLevelWritesTheNumberAndThreeTabs) {
  WordCrushLevelParser parser(12, "<html>nothing here</html>", false);
  EXPECT_FALSE(parser.LevelModel);
  EXPECT_EQ(parser.ParseLevelToJsonString(), "12\t\t\t");
  // And such a line reads back as no level, without an error.
  LogCapture log;
  // This is the placeholder for a level that could not be had, so it must stay distinct from a
  // broken line, which does log an error.
  EXPECT_FALSE(WordStackLevelParser(12, "12\t\t\t", true).LevelModel);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(WSLevelParser, WrittenLineStaysOneLineOfFourFields) {
  WordStackLevelParser parser(5, "5\t[\"cat\"]\t\tx", true);
  ASSERT_TRUE(parser.LevelModel);
  // The title is written as plain text, so a tab or line break in it would split the field or the
  // line. Each becomes a space, and the original characters are lost.
  parser.LevelModel->Title = "two\tparts\nand\rmore";
  // Words are written as JSON, where quotes, backslashes and tabs are escaped, so they come back
  // unchanged. The letters-only rule for page words does not apply to table lines.
  parser.LevelModel->WordList = {"say \"hi\"", "back\\slash", "tab\tword"};
  const std::string line = parser.ParseLevelToJsonString();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(SplitTableFields(line).size(), 4u);
  WordStackLevelParser again(5, line, true);
  ASSERT_TRUE(again.LevelModel);
  EXPECT_EQ(again.LevelModel->Title, "two parts and more");
  EXPECT_EQ(again.LevelModel->WordList, parser.LevelModel->WordList);
}

TEST(WSLevelParser, SecondSourceIdWritesItsOwnNumber) {
  WordCrushLevelParser parser(8, "8\t[\"cat\"]\t\tPets", true);
  EXPECT_EQ(parser.ParseLevelToJsonString(), "8\t[\"cat\"]\t\tPets");
  // An empty word list is still a level: it has a model and writes [] in its second field, unlike
  // the placeholder, where that field is empty.
  WordStackLevelParser empty(9, "9\t[]\t\tNothing", true);
  ASSERT_TRUE(empty.LevelModel);
  EXPECT_EQ(empty.ParseLevelToJsonString(), "9\t[]\t\tNothing");
}

TEST(WSLevelParser, BrokenTableLinesGiveNoLevelAndALoggedError) {
  // A trailing tab opens an empty field, so the third line has three fields and lacks the title.
  // The uneven layout has rows of two cells and one, and a row of no cells is refused as well.
  const std::vector<std::string> lines = {
      "",
      "1",
      "1\t[\"cat\"]\t",                                                                      // three fields
      "1\tcat\t\tPets",                                                                      // not JSON
      "1\t{\"a\":1}\t\tPets",                                                                // not an array
      "1\t[\"cat\",2]\t\tPets",                                                              // not all texts
      "1\t[\"cat\"\t\tPets",                                                                 // cut short
      "1\t[\"cat\"]\t{\"Rows\":[{\"Letters\":[\"a\",\"b\"]},{\"Letters\":[\"c\"]}]}\tPets",  // uneven rows
      "1\t[\"cat\"]\t{\"Rows\":[{\"Letters\":[]}]}\tPets",                                   // no cells
      "1\t[\"cat\"]\t[1,2]\tPets",                                                           // layout not an object
      "1\t[\"cat\"]\t{\"Rows\":5}\tPets",                                                    // rows not an array
      "1\t[\"cat\"]\t{\"Rows\":[\tPets",
      std::string("1\t[\"c\xff\"]\t\tPets"),
  };
  for (const auto& line : lines) {
    LogCapture log;
    WordStackLevelParser parser(1, line, true);
    // This line is checked for the missing model only; the log and the written line are compared
    // for the others.
    if (line.find('\xff') != std::string::npos) {
      // Invalid UTF-8 inside a JSON text is a parse error too.
      EXPECT_FALSE(parser.LevelModel) << line;
      continue;
    }
    EXPECT_FALSE(parser.LevelModel) << line;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "WSLevelParser=ERROR= level: 1")) << line;
    // The number comes from the constructor, so even the empty line is written back as level 1.
    EXPECT_EQ(parser.ParseLevelToJsonString(), "1\t\t\t");
  }
}

TEST(WSLevelParser, WindowsLineEndIsNotPartOfTheTitle) {
  // A table split at '\n' leaves the '\r' of a Windows line end on the last field, which is the
  // title.
  WordStackLevelParser parser(2, "2\t[\"cat\"]\t\tPets\r", true);
  ASSERT_TRUE(parser.LevelModel);
  EXPECT_EQ(parser.LevelModel->Title, "Pets");
}

// The words mix upper and lower case, and the title holds an entity, so that both lowering and
// decoding show in the result.
const std::string kStackPage =
    "<html><h3>Hint: Fish &amp; Chips</h3><div>"
    "<a href=\"#\" class=\"btn btn-outline words\">COD</a>"
    "<a href=\"#\" class=\"btn btn-outline words\">Salt</a>"
    "<a href=\"#\" class=\"btn btn-outline words\">Vinegar</a></div></html>";

TEST(WordStackLevelParser, PageGivesDecodedTitleAndLowerCaseWords) {
  LogCapture log;
  WordStackLevelParser parser(31, kStackPage, false);
  ASSERT_TRUE(parser.LevelModel);
  EXPECT_EQ(parser.LevelModel->Id, "WS_031");
  EXPECT_EQ(parser.LevelModel->Title, "Fish & Chips");
  EXPECT_EQ(parser.LevelModel->WordList, (std::vector<std::string>{"cod", "salt", "vinegar"}));
  EXPECT_FALSE(parser.LevelModel->PrefixLayout);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "WSLevelParser== level: 31 title: Fish & Chips wordCount: 3"));
}

TEST(WordStackLevelParser, PageWithoutWordButtonsHasNoWords) {
  LogCapture log;
  WordStackLevelParser parser(2, "<h3>Hint: Empty &#39;room&#x27;</h3>", false);
  // The title alone makes a level here; missing word buttons just leave the list empty. The
  // decimal &#39; and the hexadecimal &#x27; both decode to an apostrophe.
  ASSERT_TRUE(parser.LevelModel);
  EXPECT_EQ(parser.LevelModel->Title, "Empty 'room'");
  EXPECT_TRUE(parser.LevelModel->WordList.empty());
  EXPECT_TRUE(log.Contains("wordCount: 0"));
}

TEST(WordCrushLevelParser, BothTitleFormsAndTrimmedWordsKeepingCase) {
  // Splitting at commas gives five pieces: " Cat", " MOUSE ", "cheese", "" and " ". Trimming
  // leaves the last two empty, and they are dropped, so three words remain.
  const std::string first =
      "<b>Word Crush Level 7 Answers with hint: Tom &amp; Jerry</b>"
      "<div class=\"soc_panel soc_panel_blue text-center\"> Cat, MOUSE ,cheese,, </div>";
  WordCrushLevelParser parser(7, first, false);
  ASSERT_TRUE(parser.LevelModel);
  EXPECT_EQ(parser.LevelModel->Id, "WC_007");
  EXPECT_EQ(parser.LevelModel->Title, "Tom & Jerry");
  EXPECT_EQ(parser.LevelModel->WordList, (std::vector<std::string>{"Cat", "MOUSE", "cheese"}));

  // Here the title follows a different phrase, and the parser must accept either one.
  const std::string second =
      "<b>Word Crush Level 8 Answers. Hint for this level is: Sea</b>"
      "<div class=\"soc_panel soc_panel_blue text-center\">wave</div>";
  WordCrushLevelParser other(8, second, false);
  ASSERT_TRUE(other.LevelModel);
  EXPECT_EQ(other.LevelModel->Title, "Sea");
  EXPECT_EQ(other.LevelModel->WordList, (std::vector<std::string>{"wave"}));
}

TEST(WSLevelParser, BrokenPagesNeverCrashAndGiveNoLevel) {
  // None of these has a usable title: it is absent, not closed or empty. In the last page a
  // complete word button does not make up for that.
  const std::vector<std::string> stackPages = {
      "",
      "<h3>Hint: no end",
      "<h3>Hint:</h3>",
      "class=\"btn btn-outline words\">cat</a><h3>Hint: x",
  };
  for (const auto& page : stackPages) {
    LogCapture log;
    WordStackLevelParser parser(3, page, false);
    EXPECT_FALSE(parser.LevelModel) << page;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "WSLevelParser=ERROR= level: 3")) << page;
  }
  // A word button without its end is not a word.
  WordStackLevelParser cut(3, "<h3>Hint: T</h3><a class=\"btn btn-outline words\">cat", false);
  // The title is complete, so the level stands and only the cut-off word is lost.
  ASSERT_TRUE(cut.LevelModel);
  EXPECT_TRUE(cut.LevelModel->WordList.empty());

  // This source is stricter than the other: the page must name the requested level, and a missing
  // or unclosed word panel means no level rather than an empty list.
  const std::vector<std::string> crushPages = {
      "",
      "<b>Word Crush Level 9 Answers with hint: Sea</b>",  // wrong level number
      "<b>Word Crush Level 3 Answers with hint: no end",
      "<b>Word Crush Level 3 Answers with hint: Sea</b>",  // no word panel
      "<b>Word Crush Level 3 Answers with hint: Sea</b><div class=\"soc_panel soc_panel_blue text-center\">a,b",
  };
  for (const auto& page : crushPages) {
    LogCapture log;
    WordCrushLevelParser parser(3, page, false);
    EXPECT_FALSE(parser.LevelModel) << page;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "WSLevelParser=ERROR= level: 3")) << page;
  }
}

}  // namespace
}  // namespace wg
