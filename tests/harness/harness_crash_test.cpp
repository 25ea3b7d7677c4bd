// Killing the harness with SIGKILL at random moments of play never loses an acknowledged level nor damages a record.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace wg
