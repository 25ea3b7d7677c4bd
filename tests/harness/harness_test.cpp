// The harness as a separate process: bad input, bots playing many levels, saving across processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/platform/resources.h"
#include "tests/harness/harness_play.h"
#include "tests/harness/harness_process.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

using test::FindOnGrid;
using test::WinWordSearchLevel;
using test::WinWordStackLevel;

// Drives the harness as a child process over JSON lines and checks its replies: refusals of bad
// input, failed starts, levels won by a bot, levels resumed, the day's quest and energy. Tests
// that need a save make their own temporary folder, so they share no state. Where a test looks at
// what was saved, the first process lives in an inner block whose end closes it, and a second one
// then starts on the same file with the same arguments.
std::vector<std::string> Arguments(const std::filesystem::path& store,
                                   const std::string& utc = "2026-12-23T10:00:00Z") {
  // The zone is pinned too: the day's quest starts at a local time of day, whatever the machine's zone.
  return {"harness", "--data", test::ShippedDataDir().string(), "--store", store.string(), "--seed", "7",
          "--utc",   utc,      "--tz-offset-minutes",           "0"};
}

TEST(Harness, BadLinesGetAClearRefusalAndTheHarnessGoesOn) {
  test::TempDir dir;
  test::HarnessProcess harness(Arguments(dir / "save.db"));
  // Each line is paired with a fragment of its refusal, not the whole text. The save is new and no
  // level is running, which is why even well-formed commands such as ws.state and gift are refused
  // here.
  const std::pair<std::string, std::string> cases[] = {
      {"this is not json", "not JSON"},
      {"[1,2,3]", "JSON object"},
      {"{}", "missing field \"cmd\""},
      {R"({"cmd":5})", "must be a text"},
      {R"({"cmd":"dance"})", "unknown command"},
      {R"({"cmd":"ws.select","x":0,"y":0,"direction":"RIGHT","length":3})", "no word-search level"},
      {R"({"cmd":"ws.state"})", "no word-search level"},
      {R"({"cmd":"clock","utc":"tomorrow"})", "is not a time"},
      {R"({"cmd":"clock","utc":"2026-02-31T10:00:00Z"})", "is not a time"},
      {R"({"cmd":"clock"})", "advanceSeconds"},
      {R"({"cmd":"moveTo","game":"chess","level":3})", R"("search" or "stack")"},
      {R"({"cmd":"moveTo","game":"search","level":"three"})", "whole number"},
      {R"({"cmd":"moveTo","game":"search","level":0})", "between 1"},
      {R"({"cmd":"store"})", "missing field \"key\""},
      {R"({"cmd":"gift"})", "not unlocked"},
      {R"({"cmd":"ws.start","mode":"TIME_CHALLENGE"})", "unlocks at level"},
      {R"({"cmd":"ws.start","mode":"BUTTERFLY"})", "only TIME_CHALLENGE"},
      {"", "not JSON"},
  };
  for (const auto& [line, message] : cases) {
    // SendLine takes raw text; Send could not carry a line that is not JSON. The empty line needs
    // a reply too, or this read would wait for ever.
    const auto reply = ParseJson(harness.SendLine(line));
    ASSERT_TRUE(reply) << line;
    EXPECT_FALSE((*reply)["ok"].get<bool>()) << line;
    EXPECT_NE((*reply)["error"].get<std::string>().find(message), std::string::npos) << line << " -> " << reply->dump();
  }
  // With a level running, the selections below can no longer be refused for the lack of one, so
  // their own values must be what is refused.
  const Json level = harness.Send({{"cmd", "ws.start"}});
  ASSERT_TRUE(level["ok"].get<bool>()) << level.dump();
  for (const char* line :
       {R"({"cmd":"ws.select","x":-1,"y":0,"direction":"RIGHT","length":3})",
        R"({"cmd":"ws.select","x":0,"y":0,"direction":"UPWARDS","length":3})",
        R"({"cmd":"ws.select","x":0,"y":0,"direction":"RIGHT","length":0})",
        R"({"cmd":"ws.select","x":0,"y":0,"direction":"RIGHT"})", R"({"cmd":"ws.tick","seconds":-1})"}) {
    const auto reply = ParseJson(harness.SendLine(line));
    ASSERT_TRUE(reply) << line;
    EXPECT_FALSE((*reply)["ok"].get<bool>()) << line;
  }
  // Nothing was changed by the refusals.
  const Json state = harness.Send({{"cmd", "ws.state"}});
  EXPECT_EQ(state["rows"], level["rows"]);
  EXPECT_EQ(harness.Send({{"cmd", "account"}})["level"], 1);
  // A status of 0 shows that the harness ran on to the end of its input despite the refusals.
  EXPECT_EQ(harness.Finish(), 0);
}

TEST(Harness, AnErrorQuotesAtMostFortyBytesOfWhatItWasSent) {
  test::TempDir dir;
  test::HarnessProcess harness(Arguments(dir / "save.db"));
  // 1 << 20 is 1,048,576 bytes, far more than the 200 allowed for the whole error.
  const std::string huge(1 << 20, 'x');
  // The ellipsis and the quotation marks come on top of the forty bytes.
  const std::string quoted = "\"" + std::string(40, 'x') + "…\"";
  const Json commands[] = {
      {{"cmd", huge}},
      {{"cmd", "clock"}, {"utc", huge}},
      {{"cmd", "ads.watch"}, {"placement", "REWARD_COIN"}, {"outcome", huge}},
      {{"cmd", "ads.watch"}, {"placement", huge}},
  };
  for (const Json& command : commands) {
    const Json reply = harness.Send(command);
    // The trace is cut as well, so that a reply which quoted the whole text would not flood the
    // test's output.
    SCOPED_TRACE(reply.dump().substr(0, 300));
    EXPECT_FALSE(reply["ok"].get<bool>());
    const std::string error = reply["error"].get<std::string>();
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find(quoted), std::string::npos);
  }
  EXPECT_EQ(harness.Finish(), 0);
}

TEST(Harness, StartUpProblemsEndTheHarnessWithAClearMessage) {
  test::TempDir dir;
  test::HarnessProcess badAds(
      {"harness", "--data", test::ShippedDataDir().string(), "--store", ":memory:", "--ads", "fillRate=lots"});
  // An empty reply is how SendLine shows that the output ended: the process quit without answering
  // the command.
  EXPECT_EQ(badAds.SendLine(R"({"cmd":"account"})"), "");
  EXPECT_EQ(badAds.Finish(), 1);
  test::HarnessProcess badClock({"harness", "--store", ":memory:", "--utc", "noon"});
  EXPECT_EQ(badClock.Finish(), 1);
  // This has the form of a time but names a day that does not exist, and must end the start just
  // as "noon" does.
  test::HarnessProcess noSuchDay({"harness", "--store", ":memory:", "--utc", "2026-02-31T08:00:00Z"});
  EXPECT_EQ(noSuchDay.Finish(), 1);
  // The config is valid JSON but empty, and it is the only file in the folder.
  dir.Write("data/gameConfig.json", "{}");
  test::HarnessProcess badData({"harness", "--data", (dir / "data").string(), "--store", ":memory:"});
  EXPECT_EQ(badData.Finish(), 1);
}

TEST(Harness, AWordSearchLevelLeftForHomeResumesInANewProcess) {
  test::TempDir dir;
  Json before;
  {
    test::HarnessProcess harness(Arguments(dir / "save.db"));
    before = harness.Send({{"cmd", "ws.start"}});
    ASSERT_TRUE(before["ok"].get<bool>());
    // This refers into before, so it must not be used once before is assigned again below.
    const Json& word = before["words"][0];
    const Json found = harness.Send({{"cmd", "ws.select"},
                                     {"x", word["x"]},
                                     {"y", word["y"]},
                                     {"direction", word["direction"]},
                                     {"length", word["word"].get<std::string>().size()}});
    EXPECT_EQ(found["result"], "CORRECT_WORD") << found.dump();
    // Taken after the find, so that the comparison with the resumed level includes the found mark.
    before = harness.Send({{"cmd", "ws.state"}});
    EXPECT_TRUE(harness.Send({{"cmd", "ws.leave"}})["ok"].get<bool>());
  }
  test::HarnessProcess harness(Arguments(dir / "save.db"));
  const Json after = harness.Send({{"cmd", "ws.start"}});
  EXPECT_TRUE(after["resumed"].get<bool>());
  EXPECT_EQ(after["rows"], before["rows"]);
  EXPECT_EQ(after["words"], before["words"]);
  // Two equal lists could both lack the mark, so the found word is checked on its own.
  EXPECT_TRUE(after["words"][0]["found"].get<bool>());
}

TEST(Harness, ABotWinsSixtyWordSearchLevelsWithEpisodeRewardsAtTheCountedLevels) {
  test::TempDir dir;
  Json account;
  std::vector<int> rewardedAt;
  std::set<std::string> modes;
  {
    test::HarnessProcess harness(Arguments(dir / "save.db"));
    // A new save starts at level 1, so round i plays level i + 1 and the sixtieth win leads to 61.
    for (int i = 0; i < 60; ++i) {
      const Json level = harness.Send({{"cmd", "ws.start"}});
      ASSERT_TRUE(level["ok"].get<bool>()) << level.dump();
      modes.insert(level["mode"].get<std::string>());
      const Json last = WinWordSearchLevel(harness, level);
      ASSERT_TRUE(last.contains("end")) << "level " << level["level"] << ": " << last.dump();
      EXPECT_EQ(last["end"]["status"], "WIN");
      EXPECT_EQ(last["end"]["level"], level["level"].get<int>() + 1);
      // Records the level just played, not the next one that the end names. With chapters of 4, 6
      // and then 10 levels this gives 4, 4 + 6 = 10, 10 + 10 = 20 and so on up to 60.
      if (!last["end"]["rewards"].empty()) rewardedAt.push_back(level["level"].get<int>());
    }
    // Stack levels have their own count: the first is 1 even after sixty word-search wins, and
    // forty wins lead to 41 while the other count stays at 61.
    for (int i = 0; i < 40; ++i) {
      const Json level = harness.Send({{"cmd", "stack.start"}});
      ASSERT_TRUE(level["ok"].get<bool>()) << level.dump();
      EXPECT_EQ(level["level"], i + 1);
      const Json last = WinWordStackLevel(harness, level);
      ASSERT_TRUE(last.contains("end")) << "stack level " << i + 1 << ": " << last.dump();
      EXPECT_EQ(last["end"]["status"], "WIN");
      EXPECT_EQ(last["end"]["stackLevel"], i + 2);
    }
    account = harness.Send({{"cmd", "account"}});
    EXPECT_EQ(account["level"], 61);
    EXPECT_EQ(account["stackLevel"], 41);
    EXPECT_EQ(harness.Send({{"cmd", "store"}, {"key", "ngp"}})["exists"], false);
  }
  // The set drops repeats, so sixty levels must show these five modes and no other. TIME_CHALLENGE
  // is not among them because the bot never asks for it by name.
  EXPECT_EQ(modes, (std::set<std::string>{"NORMAL", "BUTTERFLY", "TIME_PER_WORD", "TIME_PER_LEVEL", "HIDDEN_LETTER"}));
  // The first chapter has 4 levels, the second 6, every later one 10.
  EXPECT_EQ(rewardedAt, (std::vector<int>{4, 10, 20, 30, 40, 50, 60}));
  // The first process has ended with its block, so these values can only come from the save file.
  test::HarnessProcess again(Arguments(dir / "save.db"));
  const Json reloaded = again.Send({{"cmd", "account"}});
  EXPECT_EQ(reloaded["level"], account["level"]);
  EXPECT_EQ(reloaded["inventory"], account["inventory"]);
  EXPECT_EQ(reloaded["chapter"], account["chapter"]);
  EXPECT_EQ(reloaded["chapterProgress"], account["chapterProgress"]);
}

TEST(Harness, AWordStackLevelLeftForHomeResumesInANewProcess) {
  test::TempDir dir;
  Json before;
  {
    test::HarnessProcess harness(Arguments(dir / "save.db"));
    ASSERT_TRUE(harness.Send({{"cmd", "moveTo"}, {"game", "stack"}, {"level", 30}})["ok"].get<bool>());
    const Json level = harness.Send({{"cmd", "stack.start"}});
    ASSERT_TRUE(level["ok"].get<bool>()) << level.dump();
    Json cells;
    // A listed word need not be readable in a straight line yet, so the first one that is gets
    // played. If none is, cells stays empty and the assertion below stops the test.
    for (const Json& word : level["words"]) {
      cells = FindOnGrid(level["grid"], word.get<std::string>());
      if (!cells.empty()) break;
    }
    ASSERT_FALSE(cells.empty()) << level.dump();
    const Json found = harness.Send({{"cmd", "stack.select"}, {"cells", cells}});
    ASSERT_EQ(found["result"], "CORRECT_WORD") << found.dump();
    // The find removes letters, so the grid to be resumed differs from the one first dealt, and
    // dealing the level afresh would not pass the comparison.
    EXPECT_EQ(found["actions"][0]["type"], "DESTROY_LETTER");
    const Json hint = harness.Send({{"cmd", "stack.hint"}});
    EXPECT_EQ(hint["result"], "SUCCESS") << hint.dump();
    before = harness.Send({{"cmd", "stack.state"}});
    EXPECT_EQ(before["hinted"].size(), 1u);
    EXPECT_TRUE(harness.Send({{"cmd", "stack.leave"}})["ok"].get<bool>());
  }
  test::HarnessProcess harness(Arguments(dir / "save.db"));
  const Json after = harness.Send({{"cmd", "stack.start"}});
  EXPECT_TRUE(after["resumed"].get<bool>());
  // Compared field by field, since the two replies come from different commands and only the
  // resumed one is asked for its resumed flag.
  for (const char* field : {"id", "grid", "found", "hinted", "width", "height"}) {
    EXPECT_EQ(after[field], before[field]) << field;
  }
  // In turn: cells with a gap, a diagonal pair, no cells, a cell far off the board, and a text
  // where a list belongs. None of them may change the grid.
  for (const char* bad : {R"({"cmd":"stack.select","cells":[[0,0],[2,0]]})",
                          R"({"cmd":"stack.select","cells":[[0,0],[1,1]]})", R"({"cmd":"stack.select","cells":[]})",
                          R"({"cmd":"stack.select","cells":[[99,0]]})", R"({"cmd":"stack.select","cells":"0,0"})"}) {
    const auto reply = ParseJson(harness.SendLine(bad));
    ASSERT_TRUE(reply);
    EXPECT_FALSE((*reply)["ok"].get<bool>()) << bad;
  }
  EXPECT_EQ(harness.Send({{"cmd", "stack.state"}})["grid"], after["grid"]);
}

TEST(Harness, TheDaysQuestStartsOnceAndIsClaimedAfterPlay) {
  test::TempDir dir;
  test::HarnessProcess harness(Arguments(dir / "save.db"));
  const auto config = ReadTextFile(test::ShippedDataDir() / "gameConfig.json");
  ASSERT_TRUE(config.has_value());
  // Read from the shipped config, so the two moves below stay on either side of the unlock level
  // when that value changes.
  const int unlock = Json::parse(*config)["DAILY_QUEST_CONFIG"]["unlockLevel"].get<int>();
  // Locked below its unlock level.
  harness.Send({{"cmd", "moveTo"}, {"game", "search"}, {"level", unlock - 1}});
  EXPECT_EQ(harness.Send({{"cmd", "quest.start"}})["created"], false);
  harness.Send({{"cmd", "moveTo"}, {"game", "search"}, {"level", unlock}});
  const Json started = harness.Send({{"cmd", "quest.start"}});
  ASSERT_EQ(started["created"], true) << started.dump();
  // The status is 0 while the quest is open, 1 once it is complete and 2 after the claim; a claim
  // is accepted only at 1.
  EXPECT_EQ(started["quest"]["status"], 0);
  EXPECT_EQ(harness.Send({{"cmd", "quest.start"}})["created"], false);  // once a day
  EXPECT_FALSE(harness.Send({{"cmd", "quest.claim"}})["ok"].get<bool>());
  // Play both game types until the quest completes (every quest of the unlock level counts one of them).
  Json quest = started["quest"];
  // The limit of 12 rounds makes a quest that never completes fail at the assertion below, not
  // keep the test running.
  for (int i = 0; i < 12 && quest["status"] == 0; ++i) {
    const Json level = harness.Send({{"cmd", "ws.start"}});
    WinWordSearchLevel(harness, level);
    WinWordStackLevel(harness, harness.Send({{"cmd", "stack.start"}}));
    // The quest is read afresh each round, because the loop's condition looks at this copy.
    quest = harness.Send({{"cmd", "account"}})["quest"];
  }
  ASSERT_EQ(quest["status"], 1) << quest.dump();
  // Read after the last level and before the claim, so that coins won in play are not counted as
  // part of the quest's reward.
  const int coins = harness.Send({{"cmd", "account"}})["inventory"]["COIN"];
  const Json claimed = harness.Send({{"cmd", "quest.claim"}});
  ASSERT_TRUE(claimed["ok"].get<bool>()) << claimed.dump();
  EXPECT_FALSE(claimed["rewards"].empty());
  EXPECT_EQ(claimed["quest"]["status"], 2);
  EXPECT_FALSE(harness.Send({{"cmd", "quest.claim"}})["ok"].get<bool>());
  // The quest may pay several items, so the coins are summed and other types are left out.
  int credited = 0;
  for (const Json& item : claimed["rewards"]) {
    if (item["type"] == "COIN") credited += item["quantity"].get<int>();
  }
  EXPECT_EQ(harness.Send({{"cmd", "account"}})["inventory"]["COIN"].get<int>(), coins + credited);
}

TEST(Harness, ATimeChallengeSpendsEnergyWhichRechargesAsTheClockMoves) {
  test::TempDir dir;
  test::HarnessProcess harness(Arguments(dir / "save.db"));
  // TIME_CHALLENGE is refused on a new save until its unlock level, so the account is moved up
  // first.
  ASSERT_TRUE(harness.Send({{"cmd", "moveTo"}, {"game", "search"}, {"level", 12}})["ok"].get<bool>());
  const int energy = harness.Send({{"cmd", "account"}})["inventory"]["ENERGY"];
  const Json challenge = harness.Send({{"cmd", "ws.start"}, {"mode", "TIME_CHALLENGE"}});
  ASSERT_TRUE(challenge["ok"].get<bool>()) << challenge.dump();
  EXPECT_EQ(challenge["mode"], "TIME_CHALLENGE");
  EXPECT_EQ(challenge["words"].size(), 1u);
  // The unit is spent at the start, before the challenge is won or lost.
  EXPECT_EQ(harness.Send({{"cmd", "account"}})["inventory"]["ENERGY"], energy - 1);
  // The challenge's clock runs out: a loss, and the level number stays.
  const Json lost = harness.Send({{"cmd", "ws.tick"}, {"seconds", 120}});
  ASSERT_TRUE(lost.contains("end")) << lost.dump();
  EXPECT_EQ(lost["end"]["status"], "LOSE");
  EXPECT_EQ(lost["end"]["level"], 12);
  // 31 * 60 is 1,860 seconds, which must bring back the one unit spent: the balance goes from
  // energy - 1 to energy.
  harness.Send({{"cmd", "clock"}, {"advanceSeconds", 31 * 60}});
  EXPECT_EQ(harness.Send({{"cmd", "account"}})["inventory"]["ENERGY"], energy);
}

}  // namespace
}  // namespace wg
