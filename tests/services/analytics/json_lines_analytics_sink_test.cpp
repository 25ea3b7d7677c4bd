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

// Events go in through the manager's Track calls and are judged by what is read back from disk.
// ReadLines turns a file into one Json per line, and LevelsIn reduces that to level numbers, which
// show at once what was kept, lost or reordered. When no text can be read the list is empty, so
// the tests check its size before indexing. A line that does not parse fails the test and is left
// out. The last test skips manager and file and looks at the line's text alone.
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
  // Nothing here creates "sub", so the sink has to make the folder itself.
  const auto file = dir / "sub" / "events.jsonl";
  // The last field is milliseconds: 8 has to be written as .008, padded to three digits.
  ScopedFixedClock clock(FromCalendar({2026, 3, 4, 5, 6, 7, 8}));
  {
    JsonLinesAnalyticsSink sink(file);
    AnalyticManager analytics(sink, Clock::Global());
    analytics.TrackResourceSink(CommodityType::COIN, 100, 50, "use_shuffle");
  }
  {
    // The first sink is already destroyed, so this one meets an existing file and must add to it;
    // truncating would leave one line instead of two.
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
  // Set before the manager is built, because this constructor is given no sink and no path.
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
  // The capture starts before the sink exists, so a warning given on construction would be counted
  // too.
  LogCapture log;
  JsonLinesAnalyticsSink sink(dir.Path());  // a folder cannot be opened as a file
  AnalyticManager analytics(sink, Clock::Global());
  analytics.TrackRateUsShow(1, 1);
  analytics.TrackRateUsShow(1, 2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, dir.Path().string()));
}

// Only for files whose events all carry a whole-number level, such as those of
// TrackGameTypeComplete.
std::vector<int> LevelsIn(const std::filesystem::path& file) {
  std::vector<int> levels;
  for (const Json& line : ReadLines(file)) levels.push_back(line["parameters"]["level"].get<int>());
  return levels;
}

TEST(JsonLinesAnalyticsSink, TheFileMovesAsideAtItsSizeAndOnlyTheLastFewStay) {
  test::TempDir dir;
  const auto file = dir / "events.jsonl";
  // A file from before the cap, already past it.
  dir.Write("events.jsonl", std::string(1000, ' ') + "\n");
  // The old file is 1001 bytes, over the cap of 300, so it must move aside before the first event
  // joins it. Its blank line is no JSON object and would fail ReadLines if it were among the files
  // read below. The reserve of 0 keeps the machine's own disk space out of the result.
  JsonLinesAnalyticsSink sink(file, {.rotateAtBytes = 300, .keptFiles = 2, .reservedFreeBytes = 0});
  AnalyticManager analytics(sink, Clock::Global());
  for (int level = 1; level <= 40; ++level) analytics.TrackGameTypeComplete(level, GameType::WORD_STACK);

  // With two files kept, number 3 is the first that must not exist.
  EXPECT_FALSE(std::filesystem::exists(sink.RotatedFile(3)));
  std::vector<int> kept;
  // Oldest first: a higher number is an older file, and the live file comes last, so the levels
  // join up in ascending order.
  for (const auto& part : {sink.RotatedFile(2), sink.RotatedFile(1), file}) {
    SCOPED_TRACE(part.string());
    // The cap holds for the live file as well, so the move has to come before the line that would
    // pass it.
    EXPECT_LE(std::filesystem::file_size(part), 300u);
    const auto levels = LevelsIn(part);
    EXPECT_FALSE(levels.empty());
    kept.insert(kept.end(), levels.begin(), levels.end());
  }
  // The newest events, in order, with none missing between the files.
  ASSERT_GE(kept.size(), 6u);
  EXPECT_EQ(kept.back(), 40);
  // The first kept level is left open, since older ones were dropped; if it were 33, the rest
  // would have to run 34, 35 and on to 40.
  for (std::size_t n = 1; n < kept.size(); ++n) EXPECT_EQ(kept[n], kept[n - 1] + 1) << n;
}

TEST(JsonLinesAnalyticsSink, ANearlyFullDiskTakesNoEventsSoTheSavesKeepTheirRoom) {
  test::TempDir dir;
  const auto file = dir / "events.jsonl";
  LogCapture log;
  constexpr std::uintmax_t kReserved = 1'000'000;
  std::optional<std::uintmax_t> free = 10'000;
  // The probe captures free by reference, so each later assignment changes what the sink is told.
  // It is asked about the folder, as the file may not exist yet.
  JsonLinesAnalyticsSink sink(file, {.reservedFreeBytes = kReserved}, [&](const std::filesystem::path& folder) {
    EXPECT_EQ(folder, dir.Path());
    return free;
  });
  AnalyticManager analytics(sink, Clock::Global());
  analytics.TrackGameTypeComplete(1, GameType::WORD_STACK);
  analytics.TrackGameTypeComplete(2, GameType::WORD_STACK);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one warning for the spell, not one per event";
  // 10,000 bytes are 9.77 units of 1024, shown rounded down.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "9 KB free"));

  // Ample room ends the first spell, so event 3 is written and the next shortage counts as a new
  // one.
  free = kReserved * 10;
  analytics.TrackGameTypeComplete(3, GameType::WORD_STACK);
  // Room for the reserve but not for the line as well.
  free = kReserved + 10;
  analytics.TrackGameTypeComplete(4, GameType::WORD_STACK);
  // A system that cannot say how much is free does not stop the events.
  free = std::nullopt;
  analytics.TrackGameTypeComplete(5, GameType::WORD_STACK);
  // Events 1, 2 and 4 are dropped for good, not held back and written once there is room.
  EXPECT_EQ(LevelsIn(file), (std::vector<int>{3, 5}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "a second spell warns again";
}

TEST(JsonLinesAnalyticsSink, TextThatIsNotUtf8IsReplacedNotThrown) {
  AnalyticsEvent event;
  event.name = "item_spent";
  // The byte 0xFF occurs in no valid UTF-8 text. Only the three letters before it are compared
  // below, which leaves the form of the replacement open.
  event.parameters = {{"transaction_context", std::string("bad\xff")}};
  const auto json = ParseJsonObject(JsonLinesAnalyticsSink::ToJsonLine(event));
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["parameters"]["transaction_context"].get<std::string>().substr(0, 3), "bad");
}

}  // namespace
}  // namespace wg
