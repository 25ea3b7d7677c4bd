// Outside JSON text that nests too deep is refused before the recursive parts of the library see it,
// and error messages quote only a short prefix of the text.
#include "engine/platform/json_limits.h"

#include <gtest/gtest.h>

#include "engine/platform/json.h"

namespace wg {
namespace {

std::string Nested(int depth, char open = '[', char close = ']') {
  return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

TEST(JsonLimits, NestingDepthCountsBracketsOutsideStringsOnly) {
  const std::pair<std::string, int> cases[] = {
      {"", 0},
      {"42", 0},
      {"[]", 1},
      {R"({"a":[{"b":[1]}]})", 4},
      {R"(["[[[[", "\"[[["])", 1},  // brackets inside strings, also after an escaped quote
      {R"(["\\", [[]]])", 3},       // an escaped backslash ends before the closing quote
      {"]]]][[", 2},                // stray closers do not go below zero
  };
  for (const auto& [text, depth] : cases) EXPECT_EQ(JsonNestingDepth(text), depth) << text;
  // Past the limit it stops counting: the text is too deep, however deep.
  EXPECT_EQ(JsonNestingDepth(Nested(100000), 64), 65);
}

TEST(JsonLimits, ParseRefusesTextNestedPastTheLimitAndAcceptsItAtTheLimit) {
  std::string error;
  EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth), &error).has_value()) << error;
  for (const std::string& deep :
       {Nested(kMaxJsonDepth + 1), Nested(100000), Nested(100000, '{', '}'), "{\"a\":" + Nested(100000)}) {
    error.clear();
    EXPECT_FALSE(ParseJson(deep, &error).has_value());
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
  }
}

TEST(JsonLimits, ParseErrorsQuoteAShortPrefixOfALongToken) {
  // An unterminated string of a megabyte: the library's message would quote all of it.
  const std::string text = "[\"" + std::string(1 << 20, 'x');
  std::string error;
  EXPECT_FALSE(ParseJson(text, &error).has_value());
  EXPECT_LT(error.size(), 300u) << error.substr(0, 400);
  EXPECT_NE(error.find("xxxx"), std::string::npos) << error;
}

TEST(JsonLimits, QuotedPrefixIsShortAndShowsControlCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"cat", "\"cat\""},
      {std::string("a\0b\r\n", 5), R"("a\x00b\x0D\x0A")"},
      {std::string(100, 'z'), "\"" + std::string(40, 'z') + "…\""},
      // Not cut inside the two bytes of "é" (40th and 41st bytes).
      {std::string(39, 'e') + "\xC3\xA9" + "tail", "\"" + std::string(39, 'e') + "…\""},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(QuotedPrefix(text), quoted);
}

}  // namespace
}  // namespace wg
