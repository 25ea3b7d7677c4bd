// Configuration: defaults, key-by-key overrides, the new-player inventory map.
#include "core/game_config_manager.h"

#include <gtest/gtest.h>

#include "core/commodity_model.h"
#include "tests/support/test_paths.h"

namespace wg {
namespace {

// Loads GameConfigManager from JSON text or from a data folder and checks the ConfigDataModel it
// hands out. Values named in the JSON replace defaults, and records such as BOOST_COST_GOLD are
// merged entry by entry. A failed load does not stop construction: the reason is kept in LoadError
// and the model stays readable with its defaults. That is why these tests read the error and the
// values side by side.
TEST(GameConfigManager, AnEmptyObjectGivesEveryDefaultAndTheThreeAbsentRecords) {
  auto manager = GameConfigManager::FromJsonText("{}");
  const ConfigDataModel& c = manager->ConfigDataModel();
  EXPECT_EQ(c.MAX_POINT_PER_LEVEL, 65);
  EXPECT_EQ(c.EPISODE_REWARD_PRIZEBOX_ID, "EpisodePrizeBox");
  EXPECT_EQ(c.REWARD_ADS_DOUBLE_DOUBLELEVELEND_CAP_PER_DAY, -1);
  EXPECT_EQ(c.CHAPTER_REWARD_LENGTH, (std::vector<int32_t>{4, 6, 10}));
  EXPECT_EQ(c.BoostCost(CommodityType::BOOST_SHUFFLE), 50);
  EXPECT_EQ(c.BoostCost(CommodityType::BOOST_HINT), 100);
  EXPECT_EQ(c.BoostCost(CommodityType::BOOST_CLEAR), 150);
  EXPECT_EQ(c.BONUS_WORD_CONFIG.WordQuantity, 20);
  EXPECT_TRUE(c.RATE_US_ENABLE);
  EXPECT_FALSE(c.NEW_PLAYER_INVENTORY_LIST);
  EXPECT_FALSE(c.DAILY_QUEST_CONFIG);
  EXPECT_FALSE(c.TIME_CHALLENGE_CONFIG);
  // With the list absent, the map built from it is empty, so callers need no check for the missing
  // record first.
  EXPECT_TRUE(c.NEW_PLAYER_INVENTORY().empty());
  // The game cannot run without those three; the manager says so.
  ASSERT_TRUE(manager->LoadError());
  EXPECT_NE(manager->LoadError()->find("TIME_CHALLENGE_CONFIG"), std::string::npos);
}

TEST(GameConfigManager, PartialRecordsReplaceOnlyTheEntriesTheyName) {
  // SOMETHING_NEW stands for a key the model does not have; it must not keep the known keys beside
  // it from being read.
  auto manager = GameConfigManager::FromJsonText(
      R"({"BOOST_COST_GOLD":{"BOOST_HINT":120},"BONUS_WORD_CONFIG":{"WordQuantity":10},"UNLOCK_BOOST_CLEAR":9,
          "RATE_US_ENABLE":false,"SOMETHING_NEW":1})");
  const ConfigDataModel& c = manager->ConfigDataModel();
  // BOOST_HINT alone is named, so its cost goes from 100 to 120 while shuffle and clear keep 50
  // and 150.
  EXPECT_EQ(c.BoostCost(CommodityType::BOOST_SHUFFLE), 50);
  EXPECT_EQ(c.BoostCost(CommodityType::BOOST_HINT), 120);
  EXPECT_EQ(c.BoostCost(CommodityType::BOOST_CLEAR), 150);
  EXPECT_EQ(c.BONUS_WORD_CONFIG.WordQuantity, 10);
  EXPECT_EQ(c.BONUS_WORD_CONFIG.RewardType, CommodityType::COIN);
  EXPECT_EQ(c.BONUS_WORD_CONFIG.RewardQuantity, 25);
  EXPECT_EQ(c.UNLOCK_BOOST_CLEAR, 9);
  EXPECT_FALSE(c.RATE_US_ENABLE);
}

TEST(GameConfigManager, NewPlayerInventoryIsBuiltOnceAndALaterEntryOfATypeWins) {
  // A type may be given as a number or as a name. The three entries come down to two types,
  // because the number 4 repeats a type that is named later, and the later entry stands.
  auto manager = GameConfigManager::FromJsonText(R"({"NEW_PLAYER_INVENTORY_LIST":[
      {"type":4,"quantity":100},
      {"type":"ENERGY","quantity":5,"maxQuantity":5,"isRechargeable":true,"rechargeTimeForOneItemMilli":600000},
      {"type":"COIN","quantity":300}]})");
  const ConfigDataModel& c = manager->ConfigDataModel();
  const auto& first = c.NEW_PLAYER_INVENTORY();
  // Equal addresses show that the second call returns the same map and does not build a new one.
  EXPECT_EQ(&first, &c.NEW_PLAYER_INVENTORY());
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first.at(CommodityType::COIN).StoredQuantity(), 300);
  EXPECT_EQ(first.at(CommodityType::ENERGY).maxQuantity, 5);
  EXPECT_TRUE(first.at(CommodityType::ENERGY).isRechargeable);
}

TEST(GameConfigManager, MalformedOrMissingFilesAreReportedWithTheFileName) {
  test::TempDir dir;
  // The text breaks off after a comma. The 70 in it must not reach the model: the check below
  // still finds the default of 65.
  dir.Write("gameConfig.json", "{\"MAX_POINT_PER_LEVEL\": 70,");
  const Resources resources(dir.Path());
  GameConfigManager broken(resources);
  ASSERT_TRUE(broken.LoadError());
  EXPECT_NE(broken.LoadError()->find("gameConfig.json"), std::string::npos);
  EXPECT_EQ(broken.ConfigDataModel().MAX_POINT_PER_LEVEL, 65);

  test::TempDir empty;
  const Resources nothing(empty.Path());
  GameConfigManager missing(nothing);
  ASSERT_TRUE(missing.LoadError());
  EXPECT_NE(missing.LoadError()->find("missing"), std::string::npos);
}

TEST(GameConfigManager, TheShippedFileLoadsCompletely) {
  const Resources resources(test::ShippedDataDir());
  GameConfigManager manager(resources);
  // The error text is dereferenced only when the check fails, which is just when there is an error
  // to print.
  EXPECT_FALSE(manager.LoadError()) << *manager.LoadError();
  EXPECT_EQ(GameConfigManager::Instance(), &manager);
  EXPECT_EQ(manager.ConfigDataModel().NEW_PLAYER_INVENTORY().size(), 5u);
  // The path is checked from its end upwards, RemoteData/2.0.5/gameConfig.txt; the folder above
  // that is left open.
  const auto path = GameConfigManager::GetGameConfigFilePath();
  EXPECT_EQ(path.filename(), "gameConfig.txt");
  EXPECT_EQ(path.parent_path().filename(), "2.0.5");
  EXPECT_EQ(path.parent_path().parent_path().filename(), "RemoteData");
}

}  // namespace
}  // namespace wg
