// The game's analytics file: one JSON object per line, appended, in the user data folder by default.
#include "services/analytics/json_lines_analytics_sink.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "engine/platform/user_folder.h"
#include "services/analytics/analytic_manager.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

std::vector<Json> ReadLines(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::istringstream in(ReadTextFile(file).value_or(""));
  for (std::string line; std::getline(in, line);) {
    auto json = ParseJsonObject(line);
    EXPECT_TRUE(json) << line;
    if (json) lines.push_back(*json);
  }
  return lines;
}

TEST(JsonLinesAnalyticsSink, AppendsOneObjectPerEventAcrossSinks) {
  test::TempDir dir;
  const auto file = dir / "sub" / "events.jsonl";
  ScopedFixedClock clock(FromCalendar({2026, 3, 4, 5, 6, 7, 8}));
  {
    JsonLinesAnalyticsSink sink(file);
    AnalyticManager analytics(sink, Clock::Global());
    analytics.TrackResourceSink(CommodityType::COIN, 100, 50, "use_shuffle");
  }
  {
    JsonLinesAnalyticsSink sink(file);
    AnalyticManager analytics(sink, Clock::Global());
    analytics.TrackGameTypeComplete(8, GameType::WORD_STACK);
  }
  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "item_spent");
  EXPECT_EQ(lines[0]["parameters"]["item_id"], "COIN");
  EXPECT_EQ(lines[0]["parameters"]["amount"], 100);
  EXPECT_EQ(lines[0]["parameters"]["transaction_context"], "use_shuffle");
  EXPECT_EQ(lines[0]["time"], "2026-03-04T05:06:07.008Z");
  EXPECT_EQ(lines[1]["name"], "word_stack");
  EXPECT_EQ(lines[1]["parameters"]["level"], 8);
}

TEST(JsonLinesAnalyticsSink, DefaultManagerWritesToTheUserDataFolder) {
  test::TempDir dir;
  SetUserDataFolder(dir.Path());
  {
    AnalyticManager analytics(Clock::Global());
    analytics.TrackRateUsShow(20, 1);
  }
  const auto lines = ReadLines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "rateus_show");
}

TEST(JsonLinesAnalyticsSink, UnwritableFileWarnsOnceAndCarriesOn) {
  test::TempDir dir;
  LogCapture log;
  JsonLinesAnalyticsSink sink(dir.Path());  // a folder cannot be opened as a file
  AnalyticManager analytics(sink, Clock::Global());
  analytics.TrackRateUsShow(1, 1);
  analytics.TrackRateUsShow(1, 2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, dir.Path().string()));
}

TEST(JsonLinesAnalyticsSink, TextThatIsNotUtf8IsReplacedNotThrown) {
  AnalyticsEvent event;
  event.name = "item_spent";
  event.parameters = {{"transaction_context", std::string("bad\xff")}};
  const auto json = ParseJsonObject(JsonLinesAnalyticsSink::ToJsonLine(event));
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["parameters"]["transaction_context"].get<std::string>().substr(0, 3), "bad");
}

}  // namespace
}  // namespace wg
