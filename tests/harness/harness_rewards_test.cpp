// The rewards offered for a rewarded advertisement, played through a harness process: every placement with
// every outcome pays at most once, the amount and the analytics context the window pays.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/resources.h"
#include "tests/harness/harness_play.h"
#include "tests/harness/harness_process.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// The shipped data with short ways to each reward: a chest at every level end, a quest done by one win, a bonus
// meter that pays on one bonus word.
std::filesystem::path QuickRewardsData(const test::TempDir& dir) {
  std::filesystem::path data = dir / "data";
  std::filesystem::copy(test::ShippedDataDir(), data, std::filesystem::copy_options::recursive);
  Json config = Json::parse(*ReadTextFile(data / "gameConfig.json"));
  config["CHAPTER_REWARD_LENGTH"] = {1};
  config["FIRST_CHAPTER_LEVEL_LENGTH"] = 1;
  config["DAILY_QUEST_CONFIG"]["unlockLevel"] = 1;
  config["DAILY_QUEST_CONFIG"]["DAILY_QUEST_LIST"] = {
      {{"type", "WIN_ALL_LEVEL"}, {"requireLevel", 1}, {"requireQuantity", 1}}};
  config["BONUS_WORD_CONFIG"]["WordQuantity"] = 1;
  EXPECT_TRUE(WriteTextFileAtomically(data / "gameConfig.json", config.dump(2)));
  return data;
}

std::vector<std::string> Arguments(const std::filesystem::path& data, const std::string& store = ":memory:") {
  return {"harness",
          "--data",
          data.string(),
          "--store",
          store,
          "--seed",
          "8",
          "--utc",
          "2026-12-23T10:00:00Z",
          "--tz-offset-minutes",
          "0"};
}

// A dictionary word readable on the word-stack board that the level does not list: a bonus word's cells.
Json FindBonusWord(const std::filesystem::path& data, const Json& state) {
  std::set<std::string> listed;
  for (const Json& word : state["words"]) listed.insert(word.get<std::string>());
  for (int length = 3; length <= 6; ++length) {
    const auto words = ReadTextFile(data / "Dictionary" / ("EN_" + std::to_string(length) + ".txt"));
    if (!words) continue;
    std::size_t at = 0;
    while (at < words->size()) {
      std::size_t end = words->find('\n', at);
      if (end == std::string::npos) end = words->size();
      std::string word = words->substr(at, end - at);
      at = end + 1;
      if (!word.empty() && word.back() == '\r') word.pop_back();
      if (word.size() != static_cast<std::size_t>(length) || listed.contains(word)) continue;
      Json cells = test::FindOnGrid(state["grid"], word);
      if (!cells.empty()) return cells;
    }
  }
  return Json::array();
}

struct WatchCase {
  std::string placement;
  std::string offeredBy;  // what brings the offer up: the harness commands a player's moves become
  std::string context;    // the analytics context the window credits the reward under
  std::string outcome;
  bool pays;
};

void PrintTo(const WatchCase& c, std::ostream* out) { *out << c.offeredBy << " " << c.outcome; }

std::string Name(const testing::TestParamInfo<WatchCase>& info) {
  return info.param.offeredBy + "_" + info.param.outcome;
}

class HarnessRewardTest : public testing::TestWithParam<WatchCase> {
 protected:
  // Plays to the offer; the items it promises.
  Json ReachOffer(test::HarnessProcess& harness, const std::filesystem::path& data, const std::string& offeredBy) {
    if (offeredBy == "levelEnd") {
      const Json end = test::WinWordSearchLevel(harness, harness.Send({{"cmd", "ws.start"}}));
      EXPECT_FALSE(end["end"]["rewards"].empty()) << end.dump();
      return end["end"]["rewards"];
    }
    if (offeredBy == "gift") {
      harness.Send({{"cmd", "moveTo"}, {"game", "search"}, {"level", 10}});
      return harness.Send({{"cmd", "gift"}})["rewards"];
    }
    if (offeredBy == "quest") {
      EXPECT_EQ(harness.Send({{"cmd", "quest.start"}})["created"], true);
      test::WinWordSearchLevel(harness, harness.Send({{"cmd", "ws.start"}}));
      return harness.Send({{"cmd", "quest.claim"}})["rewards"];
    }
    if (offeredBy == "bonus") {
      const Json state = harness.Send({{"cmd", "stack.start"}});
      const Json cells = FindBonusWord(data, state);
      EXPECT_FALSE(cells.empty()) << "no bonus word on " << state["grid"].dump();
      const Json found = harness.Send({{"cmd", "stack.select"}, {"cells", cells}});
      EXPECT_EQ(found["result"], "CORRECT_BONUS_WORD") << found.dump();
      return Json::array({found["bonusPayout"]});
    }
    if (offeredBy == "energy") {
      const Json offer = harness.Send({{"cmd", "energy.offer"}});
      EXPECT_EQ(offer["offered"], true) << offer.dump();
      return Json::array({offer["reward"]});
    }
    // The coin advertisement needs no offer: the boost panel's button is always there.
    return Json::array({{{"type", "COIN"}, {"quantity", 50}}});
  }
};

TEST_P(HarnessRewardTest, PaysAtMostOnceTheOfferedItemsUnderTheWindowsContext) {
  const WatchCase& c = GetParam();
  test::TempDir dir;
  const auto data = QuickRewardsData(dir);
  const std::string store = (dir / "save.db").string();
  test::HarnessProcess harness(Arguments(data, store));
  const Json offered = ReachOffer(harness, data, c.offeredBy);
  ASSERT_FALSE(offered.empty());
  const Json before = harness.Send({{"cmd", "account"}})["inventory"];
  harness.Send({{"cmd", "analytics"}});  // what came before the watch

  const Json watched = harness.Send({{"cmd", "ads.watch"}, {"placement", c.placement}, {"outcome", c.outcome}});
  ASSERT_TRUE(watched["ok"].get<bool>()) << watched.dump();
  EXPECT_EQ(watched["paid"], c.pays) << watched.dump();
  EXPECT_EQ(watched["context"], c.context);
  EXPECT_EQ(watched["state"] == "REWARD_ADDED", c.pays) << watched.dump();
  // Every refusal is told: a cancel or a failure has its toast, a payment none.
  EXPECT_EQ(watched["toast"].is_null(), c.pays) << watched.dump();

  // The inventory moved by exactly the offered items, once, or not at all.
  Json expected = before;
  if (c.pays) {
    EXPECT_EQ(watched["rewards"], offered);
    for (const Json& item : offered) {
      const std::string type = item["type"];
      expected[type] = expected[type].get<int>() + item["quantity"].get<int>();
    }
  } else {
    EXPECT_TRUE(watched["rewards"].empty());
  }
  EXPECT_EQ(watched["inventory"], expected);

  // One item event per offered item, under the window's context; nothing else gained or spent.
  std::vector<std::pair<std::string, int>> credited;
  const Json events = harness.Send({{"cmd", "analytics"}})["events"];
  for (const Json& event : events) {
    if (event["name"] != "item_acquired" && event["name"] != "item_spent") continue;
    EXPECT_EQ(event["params"]["transaction_context"], c.context) << event.dump();
    credited.emplace_back(event["params"]["item_id"], event["params"]["amount"]);
  }
  std::vector<std::pair<std::string, int>> wanted;
  if (c.pays) {
    for (const Json& item : offered) wanted.emplace_back(item["type"], item["quantity"]);
  }
  EXPECT_EQ(credited, wanted);

  // Watched once, the offer is gone; the energy offer stays until it pays (after a cancel the next
  // advertisement pays, after a failure to show the network has none loaded); a coin advertisement is a new one.
  if (c.placement != "REWARD_COIN") {
    const Json again = harness.Send({{"cmd", "ads.watch"}, {"placement", c.placement}, {"outcome", "completed"}});
    if (c.pays || c.placement != "REWARD_ENERGY") {
      EXPECT_FALSE(again["ok"].get<bool>()) << again.dump();
    } else {
      ASSERT_TRUE(again["ok"].get<bool>()) << again.dump();
      EXPECT_EQ(again["paid"], c.outcome == "cancelled") << again.dump();
      if (again["paid"] == true) {
        for (const Json& item : offered) {
          const std::string type = item["type"];
          expected[type] = expected[type].get<int>() + item["quantity"].get<int>();
        }
      }
    }
    EXPECT_EQ(harness.Send({{"cmd", "account"}})["inventory"], expected);
  }
  // What was paid was saved with it: a killed process leaves it in the save file.
  harness.Kill();
  test::HarnessProcess restarted(Arguments(data, store));
  EXPECT_EQ(restarted.Send({{"cmd", "account"}})["inventory"], expected);
}

std::vector<WatchCase> EveryPlacementAndOutcome() {
  const WatchCase offers[] = {
      {"REWARD_DOUBLE_LEVEL_END", "levelEnd", "episode_ads", "", false},
      {"REWARD_DOUBLE_DAILY_GIFT", "gift", "dailygift_ads", "", false},
      {"REWARD_DOUBLE_DAILY_QUEST", "quest", "dailyquest_ads", "", false},
      {"REWARD_DOUBLE_DAILY_QUEST", "bonus", "dailyquest_ads", "", false},
      {"REWARD_ENERGY", "energy", "ads_energy", "", false},
      {"REWARD_COIN", "coin", "ads_coin", "", false},
  };
  const std::pair<const char*, bool> outcomes[] = {
      {"completed", true}, {"late", true}, {"cancelled", false}, {"failed", false}};
  std::vector<WatchCase> cases;
  for (const WatchCase& offer : offers) {
    for (const auto& [outcome, pays] : outcomes) {
      WatchCase c = offer;
      c.outcome = outcome;
      c.pays = pays;
      cases.push_back(c);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPlacement, HarnessRewardTest, testing::ValuesIn(EveryPlacementAndOutcome()), Name);

TEST(HarnessRewards, NothingOfferedIsRefusedWithTheWayToTheOffer) {
  test::HarnessProcess harness(Arguments(test::ShippedDataDir()));
  const std::pair<Json, std::string> cases[] = {
      {{{"cmd", "ads.watch"}, {"placement", "REWARD_DOUBLE_LEVEL_END"}, {"outcome", "completed"}}, "level-end chest"},
      {{{"cmd", "ads.watch"}, {"placement", "REWARD_ENERGY"}, {"outcome", "completed"}}, "energy.offer"},
      {{{"cmd", "ads.watch"}, {"placement", "REWARD_DOUBLE_DAILY_GIFT"}, {"outcome", "late"}}, "send gift"},
      {{{"cmd", "ads.watch"}, {"placement", "REWARD_DOUBLE_DAILY_QUEST"}, {"outcome", "late"}}, "quest.claim"},
      {{{"cmd", "ads.watch"}, {"placement", "REWARD_COIN"}, {"outcome", "sometimes"}}, "unknown outcome"},
      {{{"cmd", "ads.watch"}, {"placement", "REWARD_GOLD"}, {"outcome", "completed"}}, "unknown placement"},
      {{{"cmd", "levelEnd.collect"}}, "level-end chest"},
  };
  const Json inventory = harness.Send({{"cmd", "account"}})["inventory"];
  for (const auto& [command, expected] : cases) {
    const Json reply = harness.Send(command);
    EXPECT_FALSE(reply["ok"].get<bool>()) << command.dump();
    EXPECT_NE(reply["error"].get<std::string>().find(expected), std::string::npos) << reply.dump();
  }
  EXPECT_EQ(harness.Send({{"cmd", "account"}})["inventory"], inventory);
}

TEST(HarnessRewards, TheLevelEndsChestIsCollectedOnceAndThenCannotBeDoubled) {
  test::TempDir dir;
  const auto data = QuickRewardsData(dir);
  test::HarnessProcess harness(Arguments(data));
  const Json end = test::WinWordSearchLevel(harness, harness.Send({{"cmd", "ws.start"}}));
  const Json inventory = harness.Send({{"cmd", "account"}})["inventory"];
  const Json collected = harness.Send({{"cmd", "levelEnd.collect"}});
  ASSERT_TRUE(collected["ok"].get<bool>()) << collected.dump();
  EXPECT_EQ(collected["rewards"], end["end"]["rewards"]);
  // Credited when the chapter completed: collecting adds nothing, and the chance to double is gone.
  EXPECT_EQ(harness.Send({{"cmd", "account"}})["inventory"], inventory);
  EXPECT_FALSE(
      harness.Send({{"cmd", "ads.watch"}, {"placement", "REWARD_DOUBLE_LEVEL_END"}, {"outcome", "completed"}})["ok"]
          .get<bool>());
  EXPECT_FALSE(harness.Send({{"cmd", "levelEnd.collect"}})["ok"].get<bool>());
}

}  // namespace
}  // namespace wg
