// Clocks far from today: a time the game wrote is always read back, before 1970 and far ahead, and a sum of clock
// moves never overflows.
#include <gtest/gtest.h>

#include "engine/platform/clock.h"
#include "engine/platform/sqlite_key_value_store.h"
#include "tests/harness/harness_play.h"
#include "tests/harness/harness_process.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

constexpr const char* kRecords[] = {"pd", "in", "dq", "rate", "ngp", "wsgp", "upws"};

std::vector<std::string> Arguments(const std::filesystem::path& store, const std::string& utc, int offsetMinutes) {
  return {"harness",
          "--data",
          test::ShippedDataDir().string(),
          "--store",
          store.string(),
          "--seed",
          "5",
          "--utc",
          utc,
          "--tz-offset-minutes",
          std::to_string(offsetMinutes)};
}

void ExpectNoRecordKeptAside(test::HarnessProcess& harness) {
  for (const char* key : kRecords) {
    EXPECT_FALSE(harness.Send({{"cmd", "store"}, {"key", std::string(key) + ".corrupt"}})["exists"].get<bool>()) << key;
  }
}

// Levels, the inventory's countdown, the day's quest, the gift and a level in progress are written under the clock
// given and read back by the next start under the same clock, none of them thrown away.
TEST(HarnessClockRange, ProgressWrittenUnderAnyClockIsReadBackWhole) {
  struct Case {
    const char* name;
    const char* utc;
    int offsetMinutes;
  };
  const Case cases[] = {
      // East enough that the day's quest has begun (08:00 local) where the clock is read as midnight UTC.
      {"the epoch", "1970-01-01T00:00:00Z", 600},
      {"the epoch, five hours west", "1970-01-01T00:00:00Z", -300},
      {"a day before the epoch", "1969-12-31T00:00:00Z", 600},
      {"1969, five hours west", "1969-07-20T20:17:00Z", -300},
      {"2100", "2100-01-01T12:00:00Z", 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const auto store = dir / "save.db";
    Json level;
    Json inventory;
    {
      test::HarnessProcess harness(Arguments(store, c.utc, c.offsetMinutes));
      ASSERT_TRUE(harness.Send({{"cmd", "moveTo"}, {"game", "search"}, {"level", 12}})["ok"].get<bool>());
      ASSERT_TRUE(harness.Send({{"cmd", "moveTo"}, {"game", "stack"}, {"level", 4}})["ok"].get<bool>());
      const Json gift = harness.Send({{"cmd", "gift"}});
      ASSERT_TRUE(gift["ok"].get<bool>()) << gift.dump();
      const Json quest = harness.Send({{"cmd", "quest.start"}});
      ASSERT_TRUE(quest["ok"].get<bool>()) << quest.dump();
      // The time challenge spends energy, so the inventory's countdown starts under this clock.
      const Json challenge = harness.Send({{"cmd", "ws.start"}, {"mode", "TIME_CHALLENGE"}});
      ASSERT_TRUE(challenge["ok"].get<bool>()) << challenge.dump();
      ASSERT_TRUE(harness.Send({{"cmd", "ws.leave"}})["ok"].get<bool>());
      level = harness.Send({{"cmd", "ws.start"}});
      ASSERT_TRUE(level["ok"].get<bool>()) << level.dump();
      const Json& word = level["words"][0];
      const Json found = harness.Send({{"cmd", "ws.select"},
                                       {"x", word["x"]},
                                       {"y", word["y"]},
                                       {"direction", word["direction"]},
                                       {"length", word["word"].get<std::string>().size()}});
      ASSERT_EQ(found["result"], "CORRECT_WORD") << found.dump();
      level = harness.Send({{"cmd", "ws.state"}});
      inventory = harness.Send({{"cmd", "account"}})["inventory"];
      ASSERT_TRUE(harness.Send({{"cmd", "save"}})["ok"].get<bool>());
      ASSERT_EQ(harness.Finish(), 0);
    }
    test::HarnessProcess harness(Arguments(store, c.utc, c.offsetMinutes));
    const Json account = harness.Send({{"cmd", "account"}});
    EXPECT_EQ(account["level"], 12) << account.dump();
    EXPECT_EQ(account["stackLevel"], 4);
    EXPECT_EQ(account["inventory"], inventory);
    EXPECT_FALSE(account["dailyGift"]["canClaim"].get<bool>()) << "the claim under this clock was forgotten";
    EXPECT_FALSE(account["quest"].is_null()) << account.dump();
    ExpectNoRecordKeptAside(harness);
    const Json resumed = harness.Send({{"cmd", "ws.start"}});
    EXPECT_TRUE(resumed["resumed"].get<bool>()) << resumed.dump();
    EXPECT_EQ(resumed["words"], level["words"]);
  }
}

// What an older build wrote under a clock before 1970 (negative times) is read, not moved aside.
TEST(HarnessClockRange, NegativeTimesAnOlderBuildWroteAreReadNotKeptAside) {
  test::TempDir dir;
  const auto store = dir / "save.db";
  Json records;
  {
    test::HarnessProcess harness(Arguments(store, "2026-12-23T10:00:00Z", 0));
    ASSERT_TRUE(harness.Send({{"cmd", "moveTo"}, {"game", "search"}, {"level", 12}})["ok"].get<bool>());
    ASSERT_TRUE(harness.Send({{"cmd", "quest.start"}})["ok"].get<bool>());
    ASSERT_TRUE(harness.Send({{"cmd", "ws.start"}, {"mode", "TIME_CHALLENGE"}})["ok"].get<bool>());
    ASSERT_TRUE(harness.Send({{"cmd", "ws.leave"}})["ok"].get<bool>());
    for (const char* key : {"pd", "in", "dq", "rate"}) {
      const Json stored = harness.Send({{"cmd", "store"}, {"key", key}});
      ASSERT_TRUE(stored["exists"].get<bool>()) << key;
      records[key] = *ParseJson(stored["value"].get<std::string>());
    }
    ASSERT_EQ(harness.Finish(), 0);
  }
  const int64_t dayBefore1970 = -kMillisPerDay;
  records["pd"]["lastClaimDailyGift"] = dayBefore1970;
  // The energy the challenge spent, counting down since a day before 1970.
  bool countdown = false;
  for (Json& item : records["in"]["items"]) {
    if (item["type"] == 0 && item["quantity"].get<int>() < item["maxQuantity"].get<int>()) {
      item["lastRechargeDateMilli"] = dayBefore1970;
      item["rechargeTimeLeftMilli"] = 60'000;
      countdown = true;
    }
  }
  ASSERT_TRUE(countdown) << records["in"].dump();
  for (const char* member : {"startTime", "endTime", "lastAutoSurface"}) records["dq"][member] = dayBefore1970;
  for (const char* member : {"LastShowedTime", "StartDate"}) records["rate"][member] = dayBefore1970;
  {
    auto saved = SqliteKeyValueStore::Open(store);
    ASSERT_TRUE(saved);
    for (const auto& [key, value] : records.items()) saved->SetText(key, value.dump());
    ASSERT_EQ(saved->WriteToStorage(), StoreResult::OK);
  }
  test::HarnessProcess harness(Arguments(store, "1969-12-31T12:00:00Z", -300));
  const Json account = harness.Send({{"cmd", "account"}});
  EXPECT_EQ(account["level"], 12) << account.dump();
  EXPECT_FALSE(account["quest"].is_null()) << account.dump();
  ExpectNoRecordKeptAside(harness);
  EXPECT_TRUE(harness.Send({{"cmd", "save"}})["ok"].get<bool>());
  ExpectNoRecordKeptAside(harness);
}

TEST(HarnessClockRange, ASumOfClockMovesPastWhatTheClockHoldsIsRefusedAndTheClockKept) {
  test::TempDir dir;
  test::HarnessProcess harness(Arguments(dir / "save.db", "2026-12-23T10:00:00Z", 0));
  std::string last;
  int moves = 0;
  for (; moves < 100; ++moves) {
    const Json moved = harness.Send({{"cmd", "clock"}, {"advanceSeconds", 1.0e10}});
    if (!moved["ok"].get<bool>()) {
      EXPECT_NE(moved["error"].get<std::string>().find("advanceSeconds"), std::string::npos) << moved.dump();
      break;
    }
    last = moved["utc"].get<std::string>();
  }
  EXPECT_LT(moves, 100) << "the clock was never refused";
  EXPECT_GT(moves, 20);  // each move alone is allowed
  // The refused move left the clock where the last allowed one put it, and the game goes on.
  const Json still = harness.Send({{"cmd", "clock"}, {"advanceSeconds", 0}});
  EXPECT_EQ(still["utc"], last);
  EXPECT_TRUE(harness.Send({{"cmd", "ws.start"}})["ok"].get<bool>());
  for (int back = 0; back < 100; ++back) {
    if (!harness.Send({{"cmd", "clock"}, {"advanceSeconds", -1.0e10}})["ok"].get<bool>()) break;
  }
  EXPECT_TRUE(harness.Send({{"cmd", "account"}})["ok"].get<bool>());
}

}  // namespace
}  // namespace wg
