// JSON records: members read onto defaults, wrong types kept, enums by number or name.
#include "engine/platform/json.h"

#include <gtest/gtest.h>

namespace wg {
namespace {

// Checks how JSON text becomes records, enums and numbers. Colour, Inner and Outer are sample
// types registered through the macros; Read parses a text and applies it to a default Outer, so a
// member still at its default shows that its input was missing or refused. The later cases call
// ParseJson and json_detail::ReadMember directly to pin the error texts, the nesting limit and the
// number ranges.
enum class Colour { RED = 0, GREEN = 1 };
}  // namespace

// Closing the unnamed namespace first is required: a template of wg can't be specialised from a
// namespace nested inside wg.
template <>
struct EnumNames<Colour> {
  static constexpr std::array<std::pair<Colour, std::string_view>, 2> values = {{
      {Colour::RED, "RED"},
      {Colour::GREEN, "GREEN"},
  }};
};

namespace {
WG_JSON_ENUM(Colour)

struct Inner {
  int a = 1;
  std::string b = "b";
};
WG_JSON_RECORD(Inner, a, b)

struct Outer {
  int count = 3;
  Colour colour = Colour::RED;
  Inner inner;
  std::vector<Inner> list;
};
WG_JSON_RECORD(Outer, count, colour, inner, list)

Outer Read(const char* text) {
  Outer outer;
  // ASSERT macros return without a value and so don't compile here; a failed parse is recorded
  // with EXPECT and the defaults are returned.
  auto json = ParseJsonObject(text);
  EXPECT_TRUE(json) << text;
  if (json) from_json(*json, outer);
  return outer;
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownOrMistypedOnesAreIgnored) {
  const Outer outer = Read(R"({"count":"many","unknown":1,"inner":{"b":"x"},"list":[{"a":5},7]})");
  EXPECT_EQ(outer.count, 3);
  EXPECT_EQ(outer.inner.a, 1);
  EXPECT_EQ(outer.inner.b, "x");
  ASSERT_EQ(outer.list.size(), 2u);
  EXPECT_EQ(outer.list[0].a, 5);
  EXPECT_EQ(outer.list[1].a, 1);  // a non-object entry becomes a default record
}

TEST(JsonRecord, EnumsReadAsNumberOrNameAndWriteAsNumber) {
  EXPECT_EQ(Read(R"({"colour":1})").colour, Colour::GREEN);
  EXPECT_EQ(Read(R"({"colour":"GREEN"})").colour, Colour::GREEN);
  EXPECT_EQ(Read(R"({"colour":"PURPLE"})").colour, Colour::RED);
  Json written;
  Outer outer;
  outer.colour = Colour::GREEN;
  to_json(written, outer);
  EXPECT_EQ(written["colour"], 1);
  Outer back;
  from_json(written, back);
  EXPECT_EQ(back.colour, Colour::GREEN);
}

TEST(ParseJson, ReportsWhyTextIsNotUsable) {
  std::string error;
  EXPECT_FALSE(ParseJson("{\"a\":", &error));
  EXPECT_FALSE(error.empty());
  // Valid JSON, but an array, so the refusal comes from the object check and its message replaces
  // the earlier parse error.
  EXPECT_FALSE(ParseJsonObject("[1,2]", &error));
  EXPECT_EQ(error, "not a JSON object");
  EXPECT_TRUE(ParseJsonObject("{}"));
}

TEST(ParseJson, NestingBeyondTheLimitIsRefusedBeforeParsing) {
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth)));
  std::string error;
  EXPECT_FALSE(ParseJson(nested(kMaxJsonDepth + 1), &error));
  EXPECT_NE(error.find("nested deeper"), std::string::npos);
  EXPECT_FALSE(ParseJson(nested(100000)));  // would overflow the stack when written back
  // Brackets inside strings, escaped quotes included, are text.
  EXPECT_TRUE(ParseJson("{\"a\":\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}"));
}

TEST(JsonRecord, NumbersAreReadOnlyWhenTheyFitTheirMember) {
  struct Case {
    const char* text;
    int32_t expected;  // 5 is the default, kept when the value does not fit
  };
  const Case cases[] = {
      {R"({"n": 7})", 7},
      {R"({"n": 7.0})", 7},
      {R"({"n": 7.5})", 5},
      {R"({"n": 1e300})", 5},
      {R"({"n": -1e300})", 5},
      {R"({"n": 2147483648})", 5},
      {R"({"n": -2147483648})", INT32_MIN},
      {R"({"n": 18446744073709551615})", 5},
      {R"({"n": true})", 5},
      {R"({"n": "7"})", 5},
  };
  for (const Case& c : cases) {
    // Reset for each case, so a 5 afterwards means this text was refused.
    int32_t n = 5;
    json_detail::ReadMember(*ParseJson(c.text), "n", n);
    EXPECT_EQ(n, c.expected) << c.text;
  }
  int64_t big = 0;
  // The largest int64_t is about 9.22e18: 9.3e18 is refused and big stays 0, while 9.2e18 fits and
  // a double holds it exactly.
  json_detail::ReadMember(*ParseJson(R"({"n": 9.3e18})"), "n", big);
  EXPECT_EQ(big, 0);
  json_detail::ReadMember(*ParseJson(R"({"n": 9.2e18})"), "n", big);
  EXPECT_EQ(big, 9200000000000000000LL);
  float ratio = 1.0f;
  json_detail::ReadMember(*ParseJson(R"({"n": 1e300})"), "n", ratio);
  EXPECT_EQ(ratio, 1.0f);
  std::vector<int32_t> list = {4, 6};
  // One entry that doesn't fit refuses the whole list; the valid 1 must not replace or join the
  // old values.
  json_detail::ReadMember(*ParseJson(R"({"n": [1, 1e300]})"), "n", list);
  EXPECT_EQ(list, (std::vector<int32_t>{4, 6}));
}

}  // namespace
}  // namespace wg
