// Killing the harness with SIGKILL at random moments of play never loses an acknowledged level nor damages a
// record; killed right after a found word, the level comes back with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

#include "tests/harness/harness_process.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Kills in an ordinary run; ./scripts/soak sets WG_SOAK_KILLS for thousands.
int KillCount() {
  const char* soak = std::getenv("WG_SOAK_KILLS");
  const int count = soak ? std::atoi(soak) : 0;
  return count > 0 ? count : 30;
}

bool AnyFileMovedAside(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt") != std::string::npos) return true;
  }
  return false;
}

// The commands of a stretch of play: start the level, then select its unfound words, one after another.
std::vector<Json> Selections(const Json& level) {
  std::vector<Json> commands;
  for (const Json& word : level["words"]) {
    if (word["found"].get<bool>()) continue;
    commands.push_back({{"cmd", "ws.select"},
                        {"x", word["x"]},
                        {"y", word["y"]},
                        {"direction", word["direction"]},
                        {"length", word["word"].get<std::string>().size()}});
  }
  return commands;
}

// Waits for a span of real time without sleeping, so the kill lands anywhere in the command.
void Spin(std::chrono::microseconds span) {
  const auto until = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < until) {
  }
}

TEST(HarnessCrash, KilledAtRandomMomentsItNeverLosesAnAcknowledgedLevelOrMovesARecordAside) {
  test::TempDir dir;
  const auto store = dir / "save.db";
  const std::vector<std::string> arguments = {"harness", "--data",       test::ShippedDataDir().string(),
                                              "--store", store.string(), "--seed",
                                              "16",      "--utc",        "2026-12-23T10:00:00Z"};
  std::mt19937 random(16);  // the outcome depends on nothing else: every check holds at any kill moment
  int acknowledged = 1;
  int levelsWon = 0;
  const int kills = KillCount();
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    test::HarnessProcess harness(arguments);
    const std::string accountLine = harness.SendLine(R"({"cmd":"account"})");
    ASSERT_FALSE(accountLine.empty()) << "the harness did not start after a kill";
    const Json account = *ParseJson(accountLine);
    ASSERT_TRUE(account["ok"].get<bool>()) << accountLine;
    ASSERT_GE(account["level"].get<int>(), acknowledged);
    acknowledged = account["level"].get<int>();
    for (const char* key : {"pd", "in", "dq", "rate", "ngp", "wsgp", "upws"}) {
      const Json side = harness.Send({{"cmd", "store"}, {"key", std::string(key) + ".corrupt"}});
      ASSERT_FALSE(side["exists"].get<bool>()) << key;
    }
    ASSERT_FALSE(AnyFileMovedAside(dir.Path()));

    // Play on, acknowledging what the replies promise, then kill in the middle of one more command.
    const int commandsBeforeKill = static_cast<int>(random() % 14);
    std::vector<Json> pending;
    for (int sent = 0; sent <= commandsBeforeKill; ++sent) {
      Json command;
      if (pending.empty()) {
        command = random() % 6 == 0 ? Json{{"cmd", "save"}} : Json{{"cmd", "ws.start"}};
      } else {
        command = pending.front();
        pending.erase(pending.begin());
      }
      if (sent == commandsBeforeKill) {
        harness.SendOnly(command.dump());
        Spin(std::chrono::microseconds(random() % 3000));
        break;
      }
      const Json reply = harness.Send(command);
      if (command["cmd"] == "ws.start") {
        ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
        pending = Selections(reply);
      } else if (reply.contains("end")) {
        ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
        acknowledged = reply["end"]["level"].get<int>();
        ++levelsWon;
        pending.clear();
      }
    }
    harness.Kill();
  }
  // The kills came during real play, not only between levels.
  EXPECT_GT(levelsWon, kills / 10);
}

// The cells of a listed word readable in a straight line on a word-stack grid (rows from the floor), or empty.
Json StackCells(const Json& state, const std::string& word) {
  const Json& grid = state["grid"];
  const int width = state["width"].get<int>(), height = state["height"].get<int>();
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      for (const auto& step : steps) {
        Json cells = Json::array();
        for (int i = 0; i < static_cast<int>(word.size()); ++i) {
          const int cx = x + step[0] * i, cy = y + step[1] * i;
          if (cx < 0 || cy < 0 || cx >= width || cy >= height) break;
          if (grid[cy].get<std::string>()[cx] != word[i]) break;
          cells.push_back({cx, cy});
        }
        if (cells.size() == word.size()) return cells;
      }
    }
  }
  return Json::array();
}

// A found word's reply promises the word and the boost used before it: killed right after it, the level
// comes back with both, and the boost stays spent. Each game on its own, so no other level's save helps.
TEST(HarnessCrash, KilledRightAfterAFoundWordsReplyTheLevelResumesWithThatWordAndTheBoostUsed) {
  test::TempDir dir;
  const std::vector<std::string> arguments = {
      "harness", "--data", test::ShippedDataDir().string(), "--store", (dir / "save.db").string(), "--seed", "6"};
  {
    // Both hints unlock at level 3.
    test::HarnessProcess harness(arguments);
    ASSERT_TRUE(harness.Send({{"cmd", "moveTo"}, {"game", "search"}, {"level", 3}})["ok"].get<bool>());
    ASSERT_TRUE(harness.Send({{"cmd", "moveTo"}, {"game", "stack"}, {"level", 3}})["ok"].get<bool>());
  }

  SCOPED_TRACE("word search");
  Json state, inventory;
  std::string word;
  {
    test::HarnessProcess harness(arguments);
    const Json level = harness.Send({{"cmd", "ws.start"}});
    ASSERT_TRUE(level["ok"].get<bool>()) << level.dump();
    const Json hint = harness.Send({{"cmd", "ws.hint"}});
    ASSERT_TRUE(hint["ok"].get<bool>()) << hint.dump();
    ASSERT_EQ(hint["result"], "SUCCESS");
    inventory = hint["inventory"];
    // The last word: the hint marked the first.
    const Json& last = level["words"].back();
    word = last["word"].get<std::string>();
    const Json found = harness.Send({{"cmd", "ws.select"},
                                     {"x", last["x"]},
                                     {"y", last["y"]},
                                     {"direction", last["direction"]},
                                     {"length", word.size()}});
    ASSERT_TRUE(found["ok"].get<bool>()) << found.dump();
    ASSERT_EQ(found["result"], "CORRECT_WORD");
    state = harness.Send({{"cmd", "ws.state"}});
    harness.Kill();
  }
  {
    test::HarnessProcess harness(arguments);
    const Json again = harness.Send({{"cmd", "ws.start"}});
    ASSERT_TRUE(again["ok"].get<bool>()) << again.dump();
    EXPECT_TRUE(again["resumed"].get<bool>());
    for (const char* member : {"letters", "rows", "words"}) EXPECT_EQ(again[member], state[member]) << member;
    int hinted = 0;
    for (const Json& listed : again["words"]) {
      if (listed["word"] == word) {
        EXPECT_TRUE(listed["found"].get<bool>());
      }
      if (listed["hinted"].get<bool>()) ++hinted;
    }
    EXPECT_EQ(hinted, 1);
    EXPECT_EQ(harness.Send({{"cmd", "account"}})["inventory"], inventory) << "the hint stays paid for, once";
    harness.Kill();
  }

  SCOPED_TRACE("word stack");
  {
    test::HarnessProcess harness(arguments);
    ASSERT_TRUE(harness.Send({{"cmd", "stack.start"}})["ok"].get<bool>());
    const Json hint = harness.Send({{"cmd", "stack.hint"}});
    ASSERT_TRUE(hint["ok"].get<bool>()) << hint.dump();
    ASSERT_EQ(hint["result"], "SUCCESS");
    inventory = hint["inventory"];
    const Json before = harness.Send({{"cmd", "stack.state"}});
    // A word clear of the hint's mark, so that the mark stays on the board.
    Json cells = Json::array();
    for (const Json& listed : before["words"]) {
      cells = StackCells(before, listed.get<std::string>());
      for (const Json& mark : before["hinted"]) {
        if (std::find(cells.begin(), cells.end(), mark) != cells.end()) cells = Json::array();
      }
      if (!cells.empty()) break;
    }
    ASSERT_FALSE(cells.empty()) << "no listed word is readable clear of the hint: " << before.dump();
    const Json found = harness.Send({{"cmd", "stack.select"}, {"cells", cells}});
    ASSERT_TRUE(found["ok"].get<bool>()) << found.dump();
    ASSERT_EQ(found["result"], "CORRECT_WORD");
    word = found["word"].get<std::string>();
    state = harness.Send({{"cmd", "stack.state"}});
    harness.Kill();
  }
  test::HarnessProcess harness(arguments);
  const Json again = harness.Send({{"cmd", "stack.start"}});
  ASSERT_TRUE(again["ok"].get<bool>()) << again.dump();
  EXPECT_TRUE(again["resumed"].get<bool>());
  for (const char* member : {"grid", "found", "hinted", "bonus", "revealed"}) {
    EXPECT_EQ(again[member], state[member]) << member;
  }
  EXPECT_EQ(again["found"], Json::array({word}));
  EXPECT_FALSE(again["hinted"].empty()) << "the hint's mark came back";
  EXPECT_EQ(harness.Send({{"cmd", "account"}})["inventory"], inventory) << "the hint stays paid for, once";
}

}  // namespace
}  // namespace wg
