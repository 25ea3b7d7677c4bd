// JSON records: members read onto defaults, wrong types kept, enums by number or name.
#include "engine/platform/json.h"

#include <gtest/gtest.h>

namespace wg {
namespace {

enum class Colour { RED = 0, GREEN = 1 };
}  // namespace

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
  EXPECT_FALSE(ParseJsonObject("[1,2]", &error));
  EXPECT_EQ(error, "not a JSON object");
  EXPECT_TRUE(ParseJsonObject("{}"));
}

}  // namespace
}  // namespace wg
